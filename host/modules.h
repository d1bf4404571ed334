// Named modules of the host. A module is created by name, lives with the
// host (a second CriarDM of the same name returns the same module) and is
// destroyed by name.
#pragma once

#include <string>

#include "host/api.h"
#include "host/object_registry.h"
#include "host/params.h"

class TRCT_HOST_API TvelDataModule : public TObject {
 public:
  ~TvelDataModule() override;
  virtual const std::string& Nome() const = 0;
};

// A module that carries a report of its own, with its own parameters.
class TRCT_HOST_API TvelDMReport : public TvelDataModule {
 public:
  ~TvelDMReport() override;
  virtual TvelpqPowerQuery& PowerQuery() = 0;
};

// Something to run on a module right after it is created; CriarDM callers
// that need nothing pass nullptr.
using TvelAcaoDM = void (*)(TvelDataModule&);

// The module of a name, created on first use with the given tag; an unknown
// name raises Exception naming it.
TRCT_HOST_API TvelDataModule& CriarDM(const std::string& nome, TvelAcaoDM acao, const std::string& tag);
// Destroys the module of a name if it exists.
TRCT_HOST_API void DestruirDM(const std::string& nome, const std::string& tag);

// The module as a report module; any other kind raises Exception
// ("Invalid class typecast").
TRCT_HOST_API TvelDMReport& ComoDMReport(TvelDataModule& modulo);
