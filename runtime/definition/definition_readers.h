// The readers of the parts of a definition file, used by LoadDefinition in
// this order: page, parameters and variables, dataset, sections. Each reads
// one JSON value strictly (see strict_json.h) and raises DefinitionError at
// the path at fault. References between parts (a filter's parameter, a
// field's variable) are checked against the names read before.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/definition/report_definition.h"
#include "runtime/definition/strict_json.h"

namespace trct {

// Names of parameters, variables and objects: ASCII letters, digits and
// "_", not starting with a digit, at most kMaxNameLength characters (the
// host passes them as short strings).
inline constexpr size_t kMaxNameLength = 128;
// The name at `value`, or DefinitionError saying what is wrong with it.
std::string ReadName(const JsonValue& value);
// ASCII upper case, the key under which names are compared.
std::string NameKey(std::string_view name);

// Names declared so far, by NameKey, with the path where each was declared.
struct DeclaredNames {
  std::map<std::string, std::string> parameters;
  std::map<std::string, std::string> variables;
  bool Has(std::string_view name) const;
};

PageDef ReadPage(const JsonValue& value);
std::vector<ParameterDef> ReadParameters(const JsonValue& value, DeclaredNames& names);
std::vector<VariableDef> ReadVariables(const JsonValue& value, DeclaredNames& names);
DatasetDef ReadDataset(const JsonValue& value, const DeclaredNames& names);
// `minFontSize` is the definition's default legible minimum (points).
std::map<int, SectionDef> ReadSections(const JsonValue& value, const PageDef& page, const DeclaredNames& names,
                                       bool hasDataset, double minFontSize);

}  // namespace trct
