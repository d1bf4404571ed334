// The Portuguese text of a command-line error that CLI11 raises in English.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace trct {

std::string ParseErrorText(const CLI::ParseError& error);

}  // namespace trct
