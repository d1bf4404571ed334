// The report's vocabulary: the display modes of "pExibir", the TRCT items
// and their official codes, and the kinds of payroll event and of event
// quantity. Every file of the report names these through this header, so
// that a number of the form means one thing in one place.
#pragma once

#include <cstdint>

namespace trct {

// "pExibir": how the form is displayed.
namespace exibir {

inline constexpr int32_t kItensPrincipais = 1;          // only the main items are always listed
inline constexpr int32_t kTodosOsItens = 2;             // every item of the official list is always listed
inline constexpr int32_t kTodosAlinhadoEsquerda = 3;    // the same, heading left-aligned, tables balanced
inline constexpr int32_t kFormularioOficial = 4;        // the official form: no signature block of its own
inline constexpr int32_t kOficialCentralizado = 5;      // the official form with a centred heading
inline constexpr int32_t kPadrao = kFormularioOficial;  // taken when the parameter is not a number

// Display modes 3 and 4 left-align the form's heading and fill the item
// tables with blank rows up to the balanced count; the others centre it and
// print only the rows the items need.
inline constexpr bool AlinhaCabecalhoAEsquerda(int32_t modo) {
  return modo == kTodosAlinhadoEsquerda || modo == kFormularioOficial;
}
inline constexpr bool CompletaComLinhasEmBranco(int32_t modo) { return AlinhaCabecalhoAEsquerda(modo); }
// From the official form on, the signatures belong to the term that goes
// with the TRCT, not to the form.
inline constexpr bool ImprimeAssinatura(int32_t modo) { return modo < kFormularioOficial; }

}  // namespace exibir

// "pCampo27": where form field 27 (Cód. afastamento) comes from.
namespace campo27 {

inline constexpr int32_t kCausaAfastamento = 1;  // the termination cause's Homolognet code
inline constexpr int32_t kCodigoSaque = 2;       // the FGTS withdrawal code of the termination cause
inline constexpr int32_t kPadrao = kCodigoSaque;

}  // namespace campo27

// TRCT items: the item number printed on the form, and its official code
// (EVENTOHOMOLOGNET.CODIGOEVENTOHOMOLOGNET), the item plus 30000.
namespace item {

inline constexpr int kDeslocamentoCodigoOficial = 30000;
inline constexpr int32_t CodigoOficial(int numero) { return kDeslocamentoCodigoOficial + numero; }

inline constexpr int kSaldoSalario = 50;
inline constexpr int kInsalubridade = 53;
inline constexpr int kPericulosidade = 54;
inline constexpr int kAdicionalNoturno = 55;
inline constexpr int kHorasExtras = 56;
inline constexpr int k13SalarioProporcional = 63;
inline constexpr int k13SalarioExercicio = 64;
inline constexpr int kFeriasProporcionais = 65;
inline constexpr int kFeriasVencidas = 66;
inline constexpr int k67 = 67;  // no official title
inline constexpr int kAvisoPrevioIndenizado = 69;
inline constexpr int kOutrasVerbas = 95;
inline constexpr int kAjusteSaldoDevedor = 99;  // printed on its own, beside the gross total
inline constexpr int kPrevidenciaSocial = 112;
inline constexpr int kIrrf = 114;
inline constexpr int kOutrasDeducoes = 115;

// The official codes of the two lists; item 99 belongs to neither.
inline constexpr int32_t kPrimeiraVerba = CodigoOficial(50);
inline constexpr int32_t kUltimaVerba = CodigoOficial(98);
inline constexpr int32_t kPrimeiraDeducao = CodigoOficial(100);
inline constexpr int32_t kUltimaDeducao = CodigoOficial(150);

}  // namespace item

// Payroll events (EVENTO).
namespace evento {

// TIPOEVENTO: an earning, an earning that only feeds bases, a deduction.
inline constexpr int32_t kTipoProvento = 1;
inline constexpr int32_t kTipoProventoBase = 2;
inline constexpr int32_t kTipoDesconto = 3;

// REFEREVENTO: what an event's quantity counts (hours are kept in minutes).
inline constexpr int32_t kReferenciaHoras = 1;
inline constexpr int32_t kReferenciaPercentual = 3;

}  // namespace evento

}  // namespace trct
