// The host's termination-simulation statement ("DEMONSTRATIVO RESUMO
// ANALÍTICO DA RESCISÃO SIMULADA"): for the company and contract in its
// parameters it prints every event of the simulated termination — code,
// description, reference, base and value — earnings and deductions apart,
// with their totals and the net value, through the same page engine as the
// form it follows. Its continuation pages carry its running head (title,
// company, contract, worker, page), and a group heading and the column
// captions go to the next page with the group's first row.
#pragma once

#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/modules/host_modules.h"
#include "runtime/modules/report_module.h"
#include "runtime/params/param_collection.h"

namespace trct {

inline constexpr const char* kStatementModuleName = "velHrRRDemonstResumoAnaliticoRescisaoSimul";

class StatementModule final : public ReportModule {
 public:
  StatementModule();
  const std::string& Nome() const override { return name_; }
  TvelpqPowerQuery& PowerQuery() override { return query_; }
  void PrintReport(PageEngine& engine) override;

 private:
  class HeadScope;
  const SectionDef& Section(int section) const;
  std::string ObjectText(const ObjectDef& object);
  void Print(int section, PageEngine& engine);

  std::string name_ = kStatementModuleName;
  ReportDefinition definition_;
  ParamCollection params_;
  ModuleQuery query_;
};

// Makes the statement module known by name (CriarDM).
void RegisterStatementModule();

}  // namespace trct
