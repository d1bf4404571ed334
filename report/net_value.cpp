// The end of a form copy: the net value (gross earnings less deductions) as
// a third totals row, which also closes the copy's block in the calculation
// log, and the signature block.
//
// The net value is a difference of whole-cent totals, taken exactly in
// cents. The signature block is left out in display mode 4 and above; the
// employee's signature label is switched on by "pPreencherNomeFunc".
#include "host/velutil.h"
#include "report/exact_total.h"
#include "report/form_template.h"
#include "report/log_format.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

const char* const kRotuloLiquido = "VALOR LÍQUIDO";

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirLiquido() {
  // On entry FTotal is the deductions total the deductions table left.
  FTotal = SomarValores(FTotalVerbas, -FTotal);
  trct::form::RequireExactTotal(FTotal, EmpresaAtual(), ContratoAtual(), "o valor líquido");
  ImprimirTotal(kRotuloLiquido);
  if (FGerarLog) FArquivoLog->Add(trct::registro::kLinhaSeparadora);
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirAssinatura() {
  if (!trct::exibir::ImprimeAssinatura(FExibir)) return;
  const bool preencherNome = RepParam("pPreencherNomeFunc") == "1";
  RepObjProperty(trct::form::kEtiquetaAssinaturaFunc, trct::form::kPropriedadeHabilitado, Variant(preencherNome));
  RepPrintSection(trct::form::kSecaoAssinatura);
}
