// The report class opened up for tests of its per-contract steps: prepare
// the run, load a contract's header, validate it.
#pragma once

#include <vector>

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

  // Form output and the calculation log.
  void BindTerminationEvents() { VincularEventoAtual(*curRescisaoEvento, false); }
  TDataSet& TerminationEvents() { return *curRescisaoEvento; }
  bool GoToOfficialItem(int officialCode) { return CDS(*curEventoHomolog).FindKey({Variant(officialCode)}); }
  using Base::AvancarColuna;
  using Base::CalcularLinhasEmBranco;
  using Base::FColuna;
  using Base::FEmBranco;
  using Base::FImpRazaoSocial;
  using Base::FLinhasDeducoes;
  using Base::FLinhasVerbas;
  using Base::FListarZerados;
  using Base::FQtdeLinhasDeducoes;
  using Base::FQtdeLinhasVerbas;
  using Base::FRubricasDeducoes;
  using Base::FRubricasVerbas;
  using Base::FTotal;
  using Base::FTotalVerbas;
  using Base::FUltimaRubrica;
  using Base::GravarLogEvento;
  using Base::GravarLogTotal;
  using Base::ImprimirAssinatura;
  using Base::ImprimirDeducoes;
  using Base::ImprimirIdentificacao;
  using Base::ImprimirLinha;
  using Base::ImprimirLinhasEmBranco;
  using Base::ImprimirLiquido;
  using Base::ImprimirRubricas;
  using Base::ImprimirRubricasDeducoes;
  using Base::ImprimirRubricasVerbas;
  using Base::ImprimirTotal;
  using Base::ImprimirVerbas;
  using Base::LimparColunas;
  using Base::TextoLinhaRubrica;

  // Line items: the termination event of an event code made the current
  // event, as the group builder binds it; false when the contract has none.
  bool AtEvent(int codigoEvento) {
    TDataSet& eventos = *curRescisaoEvento;
    for (eventos.First(); !eventos.Eof(); eventos.Next()) {
      if (eventos.Fields(ixRescisaoEventoCodigoEvento).AsInteger() == codigoEvento) {
        VincularEventoAtual(eventos, false);
        return true;
      }
    }
    return false;
  }
  // The contract's vacation-receipt event at a position (from 0) made the
  // current event; false past the last one.
  bool AtReceiptEvent(int position) {
    TDataSet& recibos = *curFeriasEventoVenc;
    recibos.First();
    for (int i = 0; i < position && !recibos.Eof(); ++i) recibos.Next();
    if (recibos.Eof()) return false;
    VincularEventoAtual(recibos, true);
    return true;
  }
  // The contract's termination events, by event code, in the cursor's order.
  std::vector<int> EventCodes() const {
    std::vector<int> codes;
    TDataSet& eventos = *curRescisaoEvento;
    for (eventos.First(); !eventos.Eof(); eventos.Next()) {
      codes.push_back(eventos.Fields(ixRescisaoEventoCodigoEvento).AsInteger());
    }
    return codes;
  }
  int EventHomolognetCode() const { return curRescisaoEvento->Fields(ixRescisaoEventoCodigoEventoHomolog).AsInteger(); }
  double EventValue() const { return FldValorEvento->AsFloat(); }

  using Base::AvosFeriasPeriodo;
  using Base::curSindicato;
  using Base::curTipoContrato;
  using Base::DefinirTipoReferencia55;
  using Base::DescricaoRubrica;
  using Base::FRubricaDeducoes;
  using Base::FSepararEv64_66_67;
  using Base::PrepararRubrica13Salario;
  using Base::ReferenciaRubrica;
  using Base::RubricaDescartadaSeVazia;
  using Base::RubricaSempreListada;
  using Base::SinalEventoRubrica;
};

}  // namespace trct::testing
