#include "app/program_files.h"

#include <filesystem>

#include "app/plugin_library.h"

namespace trct {

namespace {

// `beside` (the file beside the program) when it is there, as in a build
// tree, else the file in the installed folder; the installed path also names
// the file in messages when neither exists.
std::string Shipped(const std::filesystem::path& beside, const std::string& installedFolder) {
  std::error_code error;
  if (std::filesystem::exists(beside, error)) return beside.string();
  return (beside.parent_path() / installedFolder / beside.filename()).lexically_normal().string();
}

}  // namespace

std::string ShippedPluginPath() { return Shipped(PluginLibrary::DefaultPath(), TRCT_PLUGIN_DIR_FROM_BIN); }

std::string ShippedDemoDatabasePath() {
  return Shipped(std::filesystem::path(ProgramDirectory()) / "trct-demo.sqlite", TRCT_DATA_DIR_FROM_BIN);
}

}  // namespace trct
