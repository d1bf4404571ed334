// The man page of trct (section 1, roff), written from the command table so
// that it lists exactly the commands and options the program parses.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace trct {

std::string ManPage(const CLI::App& app);

}  // namespace trct
