// The report's message-list frame: keeps the messages a run handed over, so
// the host can show them when the run ends.
#pragma once

#include <string>
#include <vector>

#include "host/messages.h"

namespace trct {

class MessageListFrame final : public TvelFraListaMensagem {
 public:
  void Configurar(std::vector<std::string> titulos) { titulos_ = std::move(titulos); }
  void Mostrar(const std::vector<TvelGrupoMensagem>& grupos) override;

  const std::vector<TvelGrupoMensagem>& Grupos() const { return grupos_; }
  const std::vector<std::string>& Titulos() const { return titulos_; }
  // The messages in a readable form: each heading, then its lines with the
  // company and contract they concern.
  std::string Texto() const;

 private:
  std::vector<std::string> titulos_;
  std::vector<TvelGrupoMensagem> grupos_;
};

}  // namespace trct
