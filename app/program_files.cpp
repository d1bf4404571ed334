#include "app/program_files.h"

#include <filesystem>

#include "app/plugin_library.h"

namespace trct {

namespace {

// Beside the program when the file is there (a build tree), else in the
// installed folder; the installed path also names the file in messages when
// neither exists.
std::string Shipped(const std::string& installedFolder, const std::string& name) {
  const std::filesystem::path program = ProgramDirectory();
  std::error_code error;
  const std::filesystem::path beside = program / name;
  if (std::filesystem::exists(beside, error)) return beside.string();
  return (program / installedFolder / name).lexically_normal().string();
}

}  // namespace

std::string ShippedPluginPath() { return Shipped(TRCT_PLUGIN_DIR_FROM_BIN, "velhrORTermoRescisaoCtroTrabSimul.so"); }

std::string ShippedDemoDatabasePath() { return Shipped(TRCT_DATA_DIR_FROM_BIN, "trct-demo.sqlite"); }

}  // namespace trct
