/*
 * Turns the report's text parameters into one settings value, or into nullopt when the print has
 * no terms. ReadTermSettings first tests whether terms apply, then has ReadReports set the choice
 * flags, and only then reads the copy counts, because the flags decide which counts are required.
 * A missing parameter reads as empty text, so it counts as unticked or blank, but it raises where
 * a count is needed.
 */
#include "runtime/modules/term_settings.h"

#include "host/sysutils.h"
#include "runtime/definition/parameter_value.h"

namespace trct {

namespace {

// The display mode of the official form, the only one the terms go with.
constexpr int kOfficialForm = 4;
// The TRCT's own default display mode, taken when the text is not a number.
constexpr int kDefaultDisplayMode = 4;

std::string Text(TvelpqPowerParam& params, const char* name) {
  TvelpqParamItem* item = params.ParamUnCheck(name);
  return item != nullptr ? item->GetAsString() : std::string();
}

// Text that ParameterBoolean cannot read counts as unticked, where a bad copy count raises.
bool Ticked(TvelpqPowerParam& params, const char* name) { return ParameterBoolean(Text(params, name)).value_or(false); }

int Copies(TvelpqPowerParam& params, const char* name, const char* what) {
  const std::string text = Trim(Text(params, name));
  const std::optional<int32_t> copies = ParameterInteger(text);
  if (!copies || *copies < 1 || *copies > kMaxTermCopies || text.empty()) {
    throw Exception("O número de cópias do " + std::string(what) + " (" + name +
                    ") deve ser um número inteiro de 1 a " + std::to_string(kMaxTermCopies) + ", não \"" + text +
                    "\".");
  }
  return *copies;
}

// Each character is one choice, so "23" asks for both terms, a repeated digit changes nothing, and
// a separator as in "2,3" raises.
void ReadReports(const std::string& reports, TermSettings& settings) {
  for (const char item : reports) {
    switch (item) {
      case '1':
        settings.automatic = true;
        break;
      case '2':
        settings.ratification = true;
        break;
      case '3':
        settings.settlement = true;
        break;
      default:
        throw Exception("O parâmetro pRelatorios tem \"" + reports +
                        "\": cada relatório é 1 (automático), 2 (termo de homologação) ou 3 (termo de quitação).");
    }
  }
  // Done after the loop so that the order of the digits does not matter: "12" and "21" both leave
  // only the automatic choice.
  if (settings.automatic) settings.ratification = settings.settlement = false;
}

}  // namespace

std::optional<TermSettings> ReadTermSettings(TvelpqPowerParam& params) {
  if (params.ParamUnCheck("pRelatorios") == nullptr || params.ParamUnCheck("pExibir") == nullptr) return std::nullopt;
  // A missing or non-numeric display mode falls back to 4 and so still gets terms, while "3" gets
  // none.
  if (StrToIntDef(Trim(Text(params, "pExibir")), kDefaultDisplayMode) != kOfficialForm) return std::nullopt;
  const std::string reports = Trim(Text(params, "pRelatorios"));
  if (reports.empty()) return std::nullopt;

  TermSettings settings;
  ReadReports(reports, settings);
  // The automatic choice needs both counts, since the kind is known only contract by contract. The
  // count of a term not asked for stays 0 and its parameter is never read, so a bad value there
  // raises nothing.
  if (settings.automatic || settings.ratification) {
    settings.ratificationCopies = Copies(params, "pCopiasHomologacao", "termo de homologação");
  }
  if (settings.automatic || settings.settlement) {
    settings.settlementCopies = Copies(params, "pCopiasQuitacao", "termo de quitação");
  }
  settings.netValueOnRatification = Ticked(params, "pListarLiquidoHomolog");
  settings.netValueOnSettlement = Ticked(params, "pListarLiquidoQuit");
  settings.blankForm = Trim(Text(params, "pListarEmBranco")) == "1";
  settings.workerNameUnderSignature = Trim(Text(params, "pPreencherNomeFunc")) == "1";
  settings.place = Trim(Text(params, "pLocal"));
  settings.date = Trim(Text(params, "pData"));
  settings.homologatingBody = Trim(Text(params, "pOrgaoHomolog"));
  settings.caixaInformation = Trim(Text(params, "pInfoCaixa"));
  return settings;
}

}  // namespace trct
