// The user-facing services of the host shell: a modal message box and the
// opening of a saved file with the user's viewer.
#pragma once

#include <string>

#include "host/api.h"

// Shows a message and waits until the user has seen it.
TRCT_HOST_API void ShowMessage(const std::string& texto);
// Hands a saved file to the user's viewer. A failure to open is not an
// error: the host tells the user where the file is instead.
TRCT_HOST_API void AbrirArquivo(const std::string& caminho);
