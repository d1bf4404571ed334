// The command line of trct: every command with its options, in one table
// (CLI11 apps) that parses the arguments and from which the help, the man
// page and the bash completion are written, so that the three never differ
// from what is parsed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/check_db_command.h"
#include "app/demo_db_command.h"
#include "app/params_command.h"
#include "app/print_command.h"
#include "app/serve_command.h"

namespace trct {

inline constexpr const char* kProgramName = "trct";

// The options of every command, filled by the parse.
struct CommandOptions {
  PrintOptions print;
  ServeOptions serve;
  ParamsOptions params;
  CheckDbOptions checkDb;
  DemoDbOptions demo;
  std::string helpTopic;  // `trct help COMMAND`
};

struct CommandLine {
  CLI::App app;
  CommandOptions options;
  explicit CommandLine(const std::string& description) : app(description, kProgramName) {}
};

// The program's command line, each command with its options and texts.
std::unique_ptr<CommandLine> BuildCommandLine();

// The commands a user can give, in the order the help lists them (the
// program's own helpers for packaging are left out of the help).
std::vector<const CLI::App*> ListedCommands(const CLI::App& app);

// The names of every command, listed or not.
std::vector<std::string> CommandNames(const CLI::App& app);

// The program's version, "1.1.0".
const char* ProgramVersion();

}  // namespace trct
