// The report definition's own operations.
#include "runtime/definition/report_definition.h"

namespace trct {

DefinitionError::~DefinitionError() = default;

const SectionDef* ReportDefinition::FindSection(int number) const {
  const auto it = sections.find(number);
  return it == sections.end() ? nullptr : &it->second;
}

}  // namespace trct
