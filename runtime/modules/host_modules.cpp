/*
 * Gathers the registration of the statement and the terms into one call.
 */
#include "runtime/modules/host_modules.h"

#include "runtime/modules/statement_module.h"
#include "runtime/modules/termination_terms.h"

namespace trct {

void RegisterHostModules() {
  RegisterStatementModule();
  RegisterTermModules();
}

}  // namespace trct
