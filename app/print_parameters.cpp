/*
 * Turns each NAME=VALUE text into a parameter set on the report, in the order given. Each one is
 * split, looked up in the definition, checked and set before the next is read, so an error leaves
 * the earlier ones already set on the report.
 */
#include "app/print_parameters.h"

#include "app/usage_error.h"
#include "host/sysutils.h"
#include "runtime/definition/parameter_value_check.h"

namespace trct {

namespace {

std::string KnownParameterNames(const ReportDefinition& definition) {
  std::string names;
  for (const auto& p : definition.parameters) names += (names.empty() ? "" : ", ") + p.name;
  return names;
}

}  // namespace

void ApplyParameters(ReportObject& report, const std::vector<std::string>& assignments) {
  const ReportDefinition& definition = report.Definition();
  for (const auto& assignment : assignments) {
    // Only the first equals sign separates, so a value may contain others: "FILTRO=A=B" gives the
    // name FILTRO and the value A=B.
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) throw UsageError("--param " + assignment + ": esperado NOME=VALOR");
    const std::string name = assignment.substr(0, eq);
    std::string value = assignment.substr(eq + 1);
    const ParameterDef* found = nullptr;
    for (const auto& p : definition.parameters) {
      if (SameText(p.name, name)) found = &p;
    }
    if (found == nullptr) {
      throw UsageError("--param " + name +
                       ": parâmetro desconhecido; os parâmetros são (trct params): " + KnownParameterNames(definition));
    }
    try {
      // The checked form replaces the text as typed, and it is this form that the selection check
      // and SetValues receive.
      value = CheckedParameterValue(*found, value);
      CheckSelectionValue(definition, *found, value);
    } catch (const ParameterValueError& e) {
      throw UsageError("--param " + found->name + ": " + e.what());
    }
    // Uses the name as the definition spells it, not as the user typed it.
    report.Params().SetValues(found->name, value);
  }
}

}  // namespace trct
