// One copy of the TRCT form for the current contract: the identification
// block, the earnings and deductions lists rebuilt for this copy, the two
// item tables with their blank-row balancing, the net value and the
// signature block.
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirFormulario() {
  ImprimirIdentificacao();
  MontarVerbas();
  MontarDeducoes();
  CalcularLinhasEmBranco();
  ImprimirVerbas();
  ImprimirDeducoes();
  ImprimirLiquido();
  ImprimirAssinatura();
}
