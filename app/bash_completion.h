// The bash completion of trct, written from the command table: the
// commands, each command's options, and file names where an option takes a
// file.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace trct {

std::string BashCompletion(const CLI::App& app);

}  // namespace trct
