// The termination-simulation statement: the host's module that prints the
// analytic summary of a simulated termination. It is prepared once per run
// with fixed parameters and the report's selection, and after the last copy
// of each printed contract it is pointed at that contract and printed into
// the same output.
#include <utility>

#include "host/data_model.h"
#include "host/dialogs.h"
#include "host/modules.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace {

const char* const kModuloDemonstrativo = "velHrRRDemonstResumoAnaliticoRescisaoSimul";

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::PrepararDemonstrativo() {
  if (FDMRepDemonst == nullptr) FDMRepDemonst = &ComoDMReport(CriarDM(kModuloDemonstrativo, nullptr, "TRCT"));
  try {
    TvelpqPowerParam& modulo = FDMRepDemonst->PowerQuery().GetParams();
    TvelpqPowerParam& relatorio = FRep->GetParams();
    modulo.SetValues("pEmpresaAtiva", velDMDBXDataModel().ValoresGlobais.Values("gCodigoEmpresaAtiva"));
    modulo.SetValues("pComLote", "0");
    modulo.SetValues("pLote", "");
    modulo.SetValues("pDataInicial", "");
    modulo.SetValues("pDataFinal", "");
    modulo.SetValues("pComplementarCheck", "");
    modulo.SetValues("pDemonstMed", "1");
    modulo.SetValues("pDetalharFaltas", "1");
    modulo.SetValues("pTipoEvento", "");
    modulo.SetValues("pCopias", "1");
    modulo.SetValues("pCodigoGrupoProc", "");
    modulo.SetValues("pCodigoEmpresa", relatorio.GetValues("pCodigoEmpresa"));
    modulo.SetValues("pCodigoEstab", "");
    modulo.SetValues("pCodigoFuncContr", relatorio.GetValues("pCodigoFuncContr"));
    modulo.SetValues("pCodigoSind", "");
    modulo.SetValues("pCodigoTipoContr", "");
    modulo.SetValues("pDetalharEventosProfessores", "0");
    modulo.SetValues("pDetalharValorHora", "0");
    modulo.SetValues("pSepararEv64_66_67", "0");
    modulo.SetValues("pPlanoSaude", "1");
    modulo.SetValues("pPensaoJudicial", "0");
    modulo.SetValues("pMediasNaoUtilizadas", "0");
    modulo.SetValues("oStep_1", "0");
  } catch (const std::exception& e) {
    // Without its parameters the statement cannot print; the forms still do.
    ShowMessage(e.what());
    FDMRepDemonst = nullptr;
  }
}

void TvelhrORTermoRescisaoCtroTrabSimul::DefinirContratoDemonstrativo() {
  TvelpqPowerParam& modulo = FDMRepDemonst->PowerQuery().GetParams();
  const std::string empresa = FRepDataSet->FieldByName("CodigoEmpresa").AsString();
  modulo.SetValues("pEmpresaAtiva", empresa);
  modulo.SetValues("pCodigoEmpresa", empresa);
  modulo.SetValues("pCodigoFuncContr", FRepDataSet->FieldByName("CodigoFuncContr").AsString());
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirDemonstrativo() {
  if (FDMRepDemonst == nullptr) return;
  DefinirContratoDemonstrativo();
  RepInterno(*FDMRepDemonst);
}
