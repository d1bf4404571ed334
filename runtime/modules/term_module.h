// The host's two terms signed with the TRCT since its 2012 revision, each a
// report of its own printed through the same page engine as the form:
// - the ratification term ("TERMO DE HOMOLOGAÇÃO DE RESCISÃO DO CONTRATO DE
//   TRABALHO", definitions/termo_homologacao.json), for a termination
//   assisted by the union or the labour authority;
// - the settlement term ("TERMO DE QUITAÇÃO DE RESCISÃO DO CONTRATO DE
//   TRABALHO", definitions/termo_quitacao.json), where no assistance was due.
//
// Use: Fill() from the contract and the print's settings, then PrintReport()
// once per copy; each copy is one page. A label of the definition may carry
// a variable's text inside it as "{NAME}" (the net value inside the fixed
// sentence of art. 477).
#pragma once

#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/modules/report_module.h"
#include "runtime/modules/term_contract.h"
#include "runtime/modules/term_settings.h"
#include "runtime/params/param_collection.h"

namespace trct {

inline constexpr const char* kRatificationTermModuleName = "velHrRRTermoHomologacao";
inline constexpr const char* kSettlementTermModuleName = "velHrRRTermoQuitacao";

const char* TermModuleName(TermKind kind);

class TermModule final : public ReportModule {
 public:
  explicit TermModule(TermKind kind);
  const std::string& Nome() const override { return name_; }
  TvelpqPowerQuery& PowerQuery() override { return query_; }
  TermKind Kind() const { return kind_; }

  // Sets every field of the term for `contract`; `netValue` is the net
  // value the contract's TRCT printed (empty when it printed none).
  void Fill(const TermContract& contract, const TermSettings& settings, const std::string& netValue);
  // Prints one copy of the term, on a page of its own.
  void PrintReport(PageEngine& engine) override;

 private:
  void Set(const char* variable, const std::string& text);
  std::string LabelText(const std::string& text);
  void FillLabels();

  TermKind kind_;
  std::string name_;
  ReportDefinition definition_;
  ParamCollection params_;
  ModuleQuery query_;
  SectionDef page_;    // the term's page as defined
  SectionDef filled_;  // the same, its labels' variables filled in for the contract
};

}  // namespace trct
