/*
 * Builds the plain-text parameter listing in Portuguese and prints it. RunParams reads the
 * definition, ParameterListing joins one Block per parameter, and Block chooses how the accepted
 * values are described.
 */
#include "app/params_command.h"

#include <iostream>

#include "app/run_inputs.h"
#include "host/sysutils.h"
#include "runtime/definition/parameter_value_check.h"

namespace trct {

namespace {

const char* TypeWord(ParameterType type) {
  switch (type) {
    case ParameterType::Text:
      return "texto";
    case ParameterType::Integer:
      return "inteiro";
    case ParameterType::Boolean:
      return "lógico";
    case ParameterType::List:
      return "lista";
    case ParameterType::Date:
      return "data";
  }
  return "texto";
}

// A parameter counts as a selection when a filter of the dataset names it; its own type plays no
// part, and a definition without a dataset has no selections.
bool IsSelection(const ReportDefinition& definition, const ParameterDef& p) {
  if (!definition.dataset) return false;
  for (const auto& filter : definition.dataset->filters) {
    if (SameText(filter.parameter, p.name)) return true;
  }
  return false;
}

std::string Block(const ReportDefinition& definition, const ParameterDef& p) {
  std::string text =
      p.name + "  (" + TypeWord(p.type) + (p.editor == EditorKind::Hidden ? ", oculto" : "") + ")  " + p.label + "\n";
  text += "    valor inicial: \"" + p.defaultValue + "\"\n";
  // The selection test comes first, so a filter parameter shows the interval notation instead of
  // its ParameterValueRule text, even when its type is List.
  if (IsSelection(definition, p)) {
    text += "    aceita: códigos e intervalos separados por ; ou , (\"1-5;8\", \"1,2\"); vazio: todos\n";
  } else {
    text += "    aceita: " + ParameterValueRule(p) + "\n";
  }
  // Combo items are printed as written, while list items get their number from 1, so the first
  // item "A" appears as "1 - A".
  if (p.editor == EditorKind::Combo) {
    for (const auto& item : p.items) text += "      " + item + "\n";
  } else if (p.type == ParameterType::List) {
    for (size_t i = 0; i < p.items.size(); ++i) text += "      " + std::to_string(i + 1) + " - " + p.items[i] + "\n";
  }
  return text;
}

}  // namespace

std::string ParameterListing(const ReportDefinition& definition) {
  std::string text;
  for (const auto& p : definition.parameters) text += Block(definition, p);
  text += "\nUse: trct print --param NOME=VALOR (uma vez por parâmetro).\n";
  return text;
}

int RunParams(const ParamsOptions& options) {
  std::cout << ParameterListing(ReadDefinition(options.definition));
  // The flush forces out buffered text, so a failed write to standard output gives exit code 1.
  return std::cout.flush() ? 0 : 1;
}

}  // namespace trct
