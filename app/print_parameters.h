// The report parameters given on the command line (--param NAME=VALUE), set
// on a report as the parameter panel sets them: the name found without
// regard to case, the value checked against the parameter's kind. A wrong
// name or value is a usage error naming it.
#pragma once

#include <string>
#include <vector>

#include "runtime/framework/report_object.h"

namespace trct {

void ApplyParameters(ReportObject& report, const std::vector<std::string>& assignments);

}  // namespace trct
