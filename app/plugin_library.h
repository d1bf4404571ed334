// A report plug-in loaded with dlopen: its class reference (ClassDll) and
// its print entry (Imprimir). The library stays loaded while the object
// lives.
#pragma once

#include <cstdint>
#include <string>

#include "host/base_dll.h"
#include "runtime/framework/print_session.h"

namespace trct {

class PluginLibrary {
 public:
  // Loads the library; a missing file or a missing entry point raises an
  // Exception naming the path and the loader's reason.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const TvelrwBaseDllClass* ClassDll() const { return classDll_(); }
  void Imprimir(int32_t handle) const { imprimir_(handle); }
  // The plug-in as a print session calls it.
  PrintPlugin PrintEntry() const;

  // The plug-in beside the program, where a build tree has it (an installed
  // program finds it through ShippedPluginPath, program_files.h).
  static std::string DefaultPath();

 private:
  void* handle_ = nullptr;
  const TvelrwBaseDllClass* (*classDll_)() = nullptr;
  void (*imprimir_)(int32_t) = nullptr;
};

// The folder of the running program.
std::string ProgramDirectory();

}  // namespace trct
