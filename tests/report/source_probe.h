// The report class opened up for tests of its per-contract steps: prepare
// the run, load a contract's header, validate it.
#pragma once

#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace trct::testing {

class ReportProbe : public TvelhrORTermoRescisaoCtroTrabSimul {
 public:
  using TvelhrORTermoRescisaoCtroTrabSimul::TvelhrORTermoRescisaoCtroTrabSimul;
  using Base = TvelhrORTermoRescisaoCtroTrabSimul;

  // The start of a run: messages, settings and queries.
  void Prepare() {
    FAvisos = std::make_unique<TvelAviso>();
    LerConfiguracoes();
    PrepararConsultas();
  }
  void Load() { CarregarContrato(); }
  bool Validate() { return ValidarContrato(); }
  std::string Var(const char* name) const { return RepParam(name); }

  using Base::FArquivoLog;
  using Base::FAvisos;
  using Base::FExibir;
  using Base::FFaltas;
  using Base::FGerarLog;
  using Base::FPercentualIsalubridade;
  using Base::FPercentualPericulosidade;
};

}  // namespace trct::testing
