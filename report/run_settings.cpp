// Run settings: the report parameters that steer a print, read once at the
// start of the run. Integer settings typed as text fall back to a fixed
// default when the text is not a number; copies are at least one and at
// most kCopiasMaximo (the built-in definition bounds pCopias the same way),
// more is an error: a print of millions of copies would not end.
#include "host/sysutils.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

constexpr int32_t kCopiasPadrao = 1;
constexpr int32_t kCopiasMaximo = 99;

// The integer's low eight bits, as an 8-bit setting.
int8_t OitoBits(int32_t value) {
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu));
}

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::LerConfiguracoes() {
  TvelpqPowerParam& params = FRep->GetParams();
  FEmBranco = RepParam("pListarEmBranco") == "1";
  FListarZerados = RepParam("pListarZerados") == "1";
  FGerarLog = params.Param("pGerarLog").GetAsBoolean();
  FExibir = StrToIntDef(params.Param("pExibir").GetAsString(), trct::exibir::kPadrao);
  FCopias = StrToIntDef(params.Param("pCopias").GetAsString(), kCopiasPadrao);
  FSepararEvHoraExtra = OitoBits(params.Param("pSepararEvHorasExtras").GetAsInteger());
  if (FCopias < 1) FCopias = 1;
  if (FCopias > kCopiasMaximo) {
    throw Exception("O parâmetro pCopias pede " + std::to_string(FCopias) + " cópias; o máximo é " +
                    std::to_string(kCopiasMaximo) + " cópias por contrato.");
  }
  FSepararEv64_66_67 = params.Param("pSepararEv64_66_67").GetAsBoolean();
  FCampo27Origem = StrToIntDef(params.Param("pCampo27").GetAsString(), trct::campo27::kPadrao);
  try {
    FImpRazaoSocial = params.Param("pImpRazaoSocial").GetAsInteger();
  } catch (const std::exception&) {
    // Reports without this parameter leave the employer variables alone.
    FImpRazaoSocial = -1;
  }
}

// A blank form shows every item, left-aligned and balanced, and has no
// amounts to trace: it is displayed in mode 3 at least and writes no log.
void TvelhrORTermoRescisaoCtroTrabSimul::AjustarFormularioEmBranco() {
  if (!FEmBranco) return;
  if (FExibir < trct::exibir::kTodosAlinhadoEsquerda) FExibir = trct::exibir::kTodosAlinhadoEsquerda;
  FGerarLog = false;
}
