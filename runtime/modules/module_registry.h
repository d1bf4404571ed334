// The named modules of the host: a factory per module name; CriarDM creates
// a module on first use and keeps it until DestruirDM or the end of the
// process.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/modules.h"

namespace trct {

using ModuleFactory = std::function<std::unique_ptr<TvelDataModule>(const std::string& tag)>;

// Makes a module name known; a second registration of a name replaces it.
void RegisterModuleFactory(const std::string& name, ModuleFactory factory);
// Destroys every module created so far (the end of a host session).
void DestroyAllModules();
// Whether a module of that name exists now.
bool ModuleExists(const std::string& name);

}  // namespace trct
