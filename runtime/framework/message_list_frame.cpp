/*
 * Accumulates message groups over any number of calls and renders them as indented text on
 * request.
 */
#include "runtime/framework/message_list_frame.h"

namespace trct {

void MessageListFrame::Mostrar(const std::vector<TvelGrupoMensagem>& grupos) {
  grupos_.insert(grupos_.end(), grupos.begin(), grupos.end());
}

std::string MessageListFrame::Texto() const {
  std::string out;
  for (const auto& grupo : grupos_) {
    // A heading that never received a line is left out of the text, though Grupos still returns
    // it.
    if (grupo.linhas.empty()) continue;
    out += (grupo.titulo.empty() ? std::string("Mensagens") : grupo.titulo) + "\n";
    for (const auto& linha : grupo.linhas) {
      out += "  Empresa " + std::to_string(linha.empresa) + ", contrato " + std::to_string(linha.contrato);
      if (!linha.texto.empty()) out += ": " + linha.texto;
      out += "\n";
    }
  }
  return out;
}

}  // namespace trct
