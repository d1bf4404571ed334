// `trct params [--definition FILE]`: every parameter of the report, with
// its type, initial value, the values it takes (choices, items, bounds) and
// its label, in the definition's order; hidden ones are marked so.
#pragma once

#include <string>

#include "runtime/definition/report_definition.h"

namespace trct {

struct ParamsOptions {
  std::string definition;  // definition file; empty: the built-in TRCT definition
};

// The listing, one block per parameter.
std::string ParameterListing(const ReportDefinition& definition);

int RunParams(const ParamsOptions& options);

}  // namespace trct
