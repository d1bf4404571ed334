// The identification block: the first section of every form copy, and the
// heading of the copy's block in the calculation log.
//
// The employer is named by its federal registration (R0) and by a code and
// a name (R1): the company's, or the establishment's, as the report's
// "pImpRazaoSocial" setting says; codes are written with four digits. A
// report without that setting leaves both variables as the definition has
// them.
#include "host/velutil.h"
#include "report/form_template.h"
#include "report/log_format.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

namespace {

constexpr int kNomeEmpregadorIndefinido = -1;  // the report has no "pImpRazaoSocial"
constexpr int kNomeEmpresa = 0;                // the company; any other value: the establishment
constexpr int kDigitosCodigo = 4;

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirIdentificacao() {
  const TDataSet& contrato = *FRepDataSet;
  if (FImpRazaoSocial != kNomeEmpregadorIndefinido) {
    TvelpqPowerParam& params = FRep->GetParams();
    params.SetValues(trct::form::kInscricaoEmpregador, contrato.FieldByName("INSCRFEDERAL").AsString());
    if (FImpRazaoSocial == kNomeEmpresa) {
      params.SetValues(trct::form::kNomeEmpregador,
                       PreencherEsquerda(contrato.FieldByName("Codigoempresa_1").AsString(), kDigitosCodigo, "0") +
                           "-" + contrato.FieldByName("NOMEEMPRESA").AsString());
    } else {
      params.SetValues(trct::form::kNomeEmpregador,
                       PreencherEsquerda(contrato.FieldByName("CODIGOESTAB").AsString(), kDigitosCodigo, "0") + "-" +
                           contrato.Fields(ixNomeEstab).AsString());
    }
  }
  RepPrintSection(trct::form::kSecaoIdentificacao);

  if (FGerarLog) {
    FArquivoLog->Add("Empresa .....: " + contrato.Fields(ixCodigoEmpresa).AsString());
    FArquivoLog->Add("Filial ......: " + contrato.Fields(ixNomeEstab).AsString());
    FArquivoLog->Add("Contrato .: " + contrato.Fields(ixCodigoFunc).AsString() + " - " +
                     contrato.Fields(ixNomeFunc).AsString());
    FArquivoLog->Add(trct::registro::kLinhaSeparadora);
  }
}
