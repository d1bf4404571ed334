// The run's message list: lines grouped under headings, shown to the user
// at the end of a run.
//
// AddTituloMensagem opens the heading under which the next lines go, or
// selects it again when a heading of the same text and kind exists; lines
// are kept in the order added and repeated lines are kept (a contract
// printed in n copies reports its problems n times). Listar hands every
// group to the report's message-list frame.
#pragma once

#include <string>
#include <vector>

#include "host/api.h"

enum class TvelTipoMensagem : int {
  Inconsistencia = 1,  // data the form needs is missing
  Pendencia = 2,       // a calculation the user still has to run
};

struct TvelLinhaMensagem {
  enum class Tipo { Aviso, Inconsistencia };
  Tipo tipo;
  std::string texto;
  int empresa;
  int contrato;
};

struct TvelGrupoMensagem {
  std::string titulo;
  TvelTipoMensagem tipo;
  std::vector<TvelLinhaMensagem> linhas;
};

// Where the messages of a run are shown.
class TRCT_HOST_API TvelFraListaMensagem {
 public:
  virtual ~TvelFraListaMensagem();
  virtual void Mostrar(const std::vector<TvelGrupoMensagem>& grupos) = 0;
};

class TRCT_HOST_API TvelAviso {
 public:
  TvelAviso() = default;
  void AddTituloMensagem(const std::string& titulo, TvelTipoMensagem tipo);
  void AddAviso(const std::string& texto, int empresa, int contrato);
  void AddInconsistencia(const std::string& texto, int empresa, int contrato);
  void Listar(TvelFraListaMensagem& frame) const;

  const std::vector<TvelGrupoMensagem>& Grupos() const { return grupos_; }
  int QuantidadeLinhas() const;

 private:
  TvelGrupoMensagem& GrupoAtual();
  std::vector<TvelGrupoMensagem> grupos_;
  int atual_ = -1;
};
