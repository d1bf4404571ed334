// The print run: settings, statement module, queries, the walk over the
// contracts (one pass per copy), the calculation log, and the teardown.
//
// Every pass over a contract reloads its header and validates it; a pass
// that validates prints one whole form. The statement follows the last copy
// of a contract. After every pass the run reports progress (the host may ask
// it to stop; the form in progress is always completed) and marks the page
// end, so each copy starts on a new page. Once the walk has begun the
// teardown runs on every exit, and an error then goes on to the host.
#include "host/dialogs.h"
#include "host/velutildb.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

TvelhrORTermoRescisaoCtroTrabSimul::TvelhrORTermoRescisaoCtroTrabSimul(TvelrwReport& rep) : TvelrwBaseDll(rep) {
  // The batch flag is set by the panel rules only: never shown, never required.
  if (TvelpqParamItem* comLote = FRep->GetParams().ParamUnCheck("pComLote")) {
    comLote->SetVisivel(false);
    comLote->SetObrigatorio(false);
  }
}

std::string TvelhrORTermoRescisaoCtroTrabSimul::Versao() { return "[versao: 1.1.0.0]"; }

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirInterno() {
  // The whole run, teardown included, reads one state of the payroll
  // database, which is locked once for it rather than once per query.
  const TLeituraSQL leitura;
  FAvisos = std::make_unique<TvelAviso>();
  FRep->MsgConfigurar({"Mensagem"});
  LerConfiguracoes();
  PrepararDemonstrativo();
  PrepararConsultas();
  try {
    // The log goes to its file line by line while the walk writes it, so a
    // batch's millions of lines are never held.
    if (FGerarLog) FArquivoLog->SaveToFileAsAdded(kArquivoLog);
    PercorrerContratos();
    if (FGerarLog) SalvarLog();
  } catch (...) {
    try {
      Finalizar();
    } catch (...) {
      // The run's own error is the one the host must see.
    }
    throw;
  }
  Finalizar();
}

void TvelhrORTermoRescisaoCtroTrabSimul::PercorrerContratos() {
  int posicao = 0;
  FRepDataSet->First();
  bool continuar = !FRepDataSet->IsEmpty();
  const int total = FRepDataSet->RecordCount();
  int copiasRestantes = FCopias;
  while (continuar) {
    --copiasRestantes;
    CarregarContrato();
    if (ValidarContrato()) {
      ImprimirFormulario();
      if (copiasRestantes == 0) ImprimirDemonstrativo();
    }
    continuar = ProximaCopia(copiasRestantes, posicao, total);
  }
}

bool TvelhrORTermoRescisaoCtroTrabSimul::ProximaCopia(int& copiasRestantes, int& posicao, int total) {
  if (copiasRestantes == 0) {
    FRepDataSet->Next();
    copiasRestantes = FCopias;
    ++posicao;
  }
  bool continuar = !FRepDataSet->Eof();
  if (RepShowProgress(posicao, total)) continuar = false;
  FRep->SetCSLIsPageEnd(true);
  return continuar;
}

void TvelhrORTermoRescisaoCtroTrabSimul::SalvarLog() {
  FArquivoLog->SaveToFile(kArquivoLog);
  AbrirArquivo(kArquivoLog);
}

void TvelhrORTermoRescisaoCtroTrabSimul::Finalizar() {
  FAvisos->Listar(FRep->FraListaMensagem());
  FArquivoLog.reset();
  FAvisos.reset();
  DestruirConsultas();
  FRubricasVerbas.reset();
  FRubricasDeducoes.reset();
}

void TvelhrORTermoRescisaoCtroTrabSimul::DestruirConsultas() {
  DestruirSQL(curRescisaoEvento);
  DestruirSQL(curEventoHomolog);
  DestruirSQL(curPeriodoAquis);
  DestruirSQL(curTipoContrato);
  DestruirSQL(curSindicato);
  DestruirSQL(curFeriasEventoVenc);
  DestruirDM("velHrRRTermoQuitacao", "");
  DestruirDM("velHrRRTermoHomologacao", "");
}
