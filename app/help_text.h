// The help that `trct help`, `trct --help` and `trct COMMAND --help` print,
// in Portuguese, written from the command table (command_line.h).
#pragma once

#include <string>

#include <CLI/CLI.hpp>

namespace trct {

// The program's help: its usage and its commands.
std::string ProgramHelp(const CLI::App& app);

// A command's help: its usage, what it does and its options.
std::string CommandHelp(const CLI::App& command);

// The usage line of a command: "uso: trct print [opções]".
std::string CommandUsage(const CLI::App& command);

// An option as the help shows it: "--db BANCO", "--timings", "ARQUIVO".
std::string OptionSynopsis(const CLI::Option& option);

}  // namespace trct
