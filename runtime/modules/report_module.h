// A host module that carries a report of its own and prints it into the
// output of the report being printed (the plug-in base class's RepInterno).
#pragma once

#include <string>

#include "host/modules.h"
#include "runtime/engine/page_engine.h"
#include "runtime/params/param_collection.h"

namespace trct {

// A module's query as the report framework hands it to its callers: the
// way to the module's parameters (GetParams).
class ModuleQuery final : public TvelpqPowerQuery {
 public:
  explicit ModuleQuery(ParamCollection& params) : params_(params) {}
  TvelpqPowerParam& GetParams() override { return params_; }

 private:
  ParamCollection& params_;
};

class ReportModule : public TvelDMReport {
 public:
  // Prints the module's report, for its current parameters, into the engine
  // after what is already there, starting on a new page.
  virtual void PrintReport(PageEngine& engine) = 0;
};

}  // namespace trct
