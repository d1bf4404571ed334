/*
 * Chooses the terms for one contract, fills each from the report that has just printed it, and
 * prints the copies. PrintTerminationTerms reads the settings anew on each call, takes the kinds
 * from TermsFor, and fetches each module by name, so RegisterTermModules must have run first. It
 * must be called while the report's variables still hold the contract's last totals row, because
 * the net value is read back from them.
 */
#include "runtime/modules/termination_terms.h"

#include <vector>

#include "host/modules.h"
#include "host/sysutils.h"
#include "runtime/modules/length_of_service.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/term_module.h"
#include "runtime/trace/trace.h"

namespace trct {

namespace {

// The TRCT prints its net value as the last totals row: the label in C3,
// the amount in C6, still there when the contract's last copy is done.
constexpr const char* kNetValueLabel = "VALOR LÍQUIDO";

// C3 is compared first because C6 alone does not tell which row it belongs to. With any other
// label the result is empty, and the term then prints a blank for the pen.
std::string PrintedNetValue(const TermContract& contract) {
  return contract.VariableText("C3") == kNetValueLabel ? contract.VariableText("C6") : std::string();
}

std::string ContractName(const TermContract& contract) {
  return "contrato " + contract.ColumnText("CodigoFuncContr", "") + " da empresa " +
         contract.ColumnText("CODIGOEMPRESA", "");
}

// A null date raises instead of taking a default, which could silently pick the wrong term. Only
// the automatic choice gets here, so contracts without these dates still print terms ticked by
// hand.
TDateTime RequiredDate(const TermContract& contract, const char* column, const char* what) {
  const std::optional<TDateTime> date = contract.ColumnDate(column);
  if (!date) {
    throw Exception("O " + ContractName(contract) + " não tem " + what + " (" + column +
                    "), de que depende a escolha entre o termo de homologação e o de quitação.");
  }
  return *date;
}

bool MoreThanOneYear(const TermContract& contract) {
  const TDateTime admission = RequiredDate(contract, "DATAADM", "data de admissão");
  const TDateTime lastDay = RequiredDate(contract, "DataResc", "data de afastamento");
  // No indemnified notice is the normal case, so null counts as 0 days; a negative number would
  // shorten the service and is refused.
  const int64_t noticeDays = contract.ColumnInteger("DiasAvInden").value_or(0);
  if (noticeDays < 0) {
    throw Exception("O " + ContractName(contract) + " tem " + std::to_string(noticeDays) +
                    " dias de aviso prévio indenizado (DiasAvInden).");
  }
  return MoreThanOneYearOfService(admission, lastDay, noticeDays);
}

// The automatic choice always gives exactly one kind. Otherwise both ticks give both terms,
// ratification first, and that is the order of the printed pages.
std::vector<TermKind> TermsFor(const TermSettings& settings, const TermContract& contract) {
  if (settings.automatic) return {MoreThanOneYear(contract) ? TermKind::Ratification : TermKind::Settlement};
  std::vector<TermKind> kinds;
  if (settings.ratification) kinds.push_back(TermKind::Ratification);
  if (settings.settlement) kinds.push_back(TermKind::Settlement);
  return kinds;
}

TermModule& Module(TermKind kind) {
  // The cast is made on a pointer so that a module of another type under this name gives null, and
  // then an exception naming it. The caller gets a reference and does not own the module.
  auto* module = dynamic_cast<TermModule*>(&ComoDMReport(CriarDM(TermModuleName(kind), nullptr, "TRCT")));
  if (module == nullptr) throw Exception("O módulo \"" + std::string(TermModuleName(kind)) + "\" não é um termo.");
  return *module;
}

// A null column is traced as null, so it cannot be mistaken for code 0.
TraceRecord Key(const TermContract& contract, const char* column) {
  const std::optional<int64_t> value = contract.ColumnInteger(column);
  if (!value) return nullptr;
  return *value;
}

}  // namespace

void PrintTerminationTerms(TvelpqPowerParam& reportParams, const TermContract& contract, PageEngine& engine) {
  const std::optional<TermSettings> settings = ReadTermSettings(reportParams);
  if (!settings) return;
  for (const TermKind kind : TermsFor(*settings, contract)) {
    TermModule& term = Module(kind);
    const int copies = settings->Copies(kind);
    Trace("term", {{"module", term.Nome()},
                   {"copies", copies},
                   {"company", Key(contract, "CODIGOEMPRESA")},
                   {"contract", Key(contract, "CodigoFuncContr")}});
    // One fill serves all the copies. It must come before them, since the module may still hold
    // the previous contract's texts.
    term.Fill(contract, *settings, PrintedNetValue(contract));
    for (int copy = 0; copy < copies; ++copy) term.PrintReport(engine);
  }
}

void RegisterTermModules() {
  for (const TermKind kind : {TermKind::Ratification, TermKind::Settlement}) {
    // The kind is captured by value because the factory runs after this loop has ended.
    RegisterModuleFactory(TermModuleName(kind),
                          [kind](const std::string&) { return std::make_unique<TermModule>(kind); });
  }
}

}  // namespace trct
