// The run's message list. Every call is traced as the host receives it.
#include "host/messages.h"

#include "runtime/trace/trace.h"

TvelFraListaMensagem::~TvelFraListaMensagem() = default;

// Keeps one group per pair of heading and kind: a known pair is only selected again, a new one is
// appended and selected.
void TvelAviso::AddTituloMensagem(const std::string& titulo, TvelTipoMensagem tipo) {
  trct::Trace("heading", {{"text", titulo}, {"kind", static_cast<int>(tipo)}});
  for (size_t i = 0; i < grupos_.size(); ++i) {
    if (grupos_[i].titulo == titulo && grupos_[i].tipo == tipo) {
      atual_ = static_cast<int>(i);
      return;
    }
  }
  grupos_.push_back({titulo, tipo, {}});
  // An index rather than a pointer, so the selection stays valid when grupos_ grows and moves its
  // elements.
  atual_ = static_cast<int>(grupos_.size()) - 1;
}

TvelGrupoMensagem& TvelAviso::GrupoAtual() {
  // Lines added before any heading go under an untitled group.
  if (atual_ < 0) AddTituloMensagem("", TvelTipoMensagem::Inconsistencia);
  // The reference holds only until the next new heading, which may reallocate grupos_; use it at
  // once, as the callers here do.
  return grupos_[static_cast<size_t>(atual_)];
}

void TvelAviso::AddAviso(const std::string& texto, int empresa, int contrato) {
  trct::Trace("warning", {{"text", texto}, {"company", empresa}, {"contract", contrato}});
  GrupoAtual().linhas.push_back({TvelLinhaMensagem::Tipo::Aviso, texto, empresa, contrato});
}

void TvelAviso::AddInconsistencia(const std::string& texto, int empresa, int contrato) {
  trct::Trace("inconsistency", {{"text", texto}, {"company", empresa}, {"contract", contrato}});
  GrupoAtual().linhas.push_back({TvelLinhaMensagem::Tipo::Inconsistencia, texto, empresa, contrato});
}

int TvelAviso::QuantidadeLinhas() const {
  int count = 0;
  for (const auto& grupo : grupos_) count += static_cast<int>(grupo.linhas.size());
  return count;
}

// The list is not cleared, so listing it twice into a frame that appends shows the groups twice.
void TvelAviso::Listar(TvelFraListaMensagem& frame) const {
  trct::Trace("listed", {{"count", QuantidadeLinhas()}});
  frame.Mostrar(grupos_);
}
