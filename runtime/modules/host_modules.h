// The host's named report modules: the termination-simulation statement and
// the two terms signed with the TRCT.
#pragma once

namespace trct {

// Makes every host module known by name (CriarDM); called once before a
// print or a panel session.
void RegisterHostModules();

}  // namespace trct
