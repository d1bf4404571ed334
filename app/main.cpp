// trct: prints the TRCT (termination statement form) of the terminations a
// payroll system has simulated. The commands and their options are in
// command_line.cpp; `trct help` lists them.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/bash_completion.h"
#include "app/command_line.h"
#include "app/help_text.h"
#include "app/man_page.h"
#include "app/nearest_name.h"
#include "app/parse_error_text.h"
#include "app/print_worker.h"
#include "app/usage_error.h"
#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"

namespace {

// Given for a wrong command line and for a UsageError raised by a command; other failures give 1.
constexpr int kUsageStatus = 2;

int Usage(const std::string& reason) {
  std::fprintf(stderr, "trct: %s\n", reason.c_str());
  return kUsageStatus;
}

// Output is buffered, so a full disk may show only at the flush. Checking it here gives status 1
// instead of a success with the text cut short.
int Show(const std::string& text) {
  std::cout << text;
  return std::cout.flush() ? 0 : 1;
}

// "trct: 'prnt' não é um comando; quis dizer 'print'?"
int NotACommand(const CLI::App& app, const std::string& word) {
  // The hidden commands are among the candidates too. With no name near enough, the message points
  // to the help instead of making a suggestion.
  const std::string nearest = trct::NearestName(word, trct::CommandNames(app));
  std::string reason = "'" + word + "' não é um comando";
  reason += nearest.empty() ? "; veja 'trct help'" : "; quis dizer '" + nearest + "'?";
  return Usage(reason);
}

const CLI::App* ParsedCommand(const CLI::App& app) {
  // The table allows at most one command per call, so the first one counted is the one given. This
  // is also asked after the parse has thrown, to find which command the help or the error
  // concerns.
  for (const CLI::App* command : app.get_subcommands([](const CLI::App* c) { return c->count() > 0; })) {
    return command;
  }
  return nullptr;
}

int RunHelp(const CLI::App& app, const std::string& topic) {
  if (topic.empty()) return Show(trct::ProgramHelp(app));
  for (const CLI::App* command : trct::ListedCommands(app)) {
    if (command->get_name() == topic) return Show(trct::CommandHelp(*command));
  }
  return NotACommand(app, topic);
}

// The names repeat those registered in BuildCommandLine. The last line is reached only by a
// command that is in the table but has no branch here.
int Run(const CLI::App& app, const std::string& name, trct::CommandOptions& o) {
  if (name == "print") return trct::RunPrint(o.print);
  if (name == "serve") return trct::RunServe(o.serve);
  if (name == "params") return trct::RunParams(o.params);
  if (name == "check-db") return trct::RunCheckDb(o.checkDb);
  if (name == "definition") return Show(trct::BuiltinTrctDefinitionText());
  if (name == "demo-db") return trct::RunDemoDb(o.demo);
  if (name == "help") return RunHelp(app, o.helpTopic);
  if (name == "version") return Show(std::string(trct::kProgramName) + " " + trct::ProgramVersion() + "\n");
  if (name == "man") return Show(trct::ManPage(app));
  if (name == "completion") return Show(trct::BashCompletion(app));
  return NotACommand(app, name);
}

}  // namespace

int main(int argc, char** argv) {
  // Past the file-size limit a write fails with EFBIG, which the writers
  // report and clean up after, instead of the process being killed with a
  // temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  // Tested before the command table is built: a worker's arguments go to RunPrintWorker as they
  // are, without passing through CLI11.
  if (argc >= 2 && std::string_view(argv[1]) == trct::kWorkerCommand) {
    return trct::RunPrintWorker(std::vector<std::string>(argv + 2, argv + argc));
  }
  const std::unique_ptr<trct::CommandLine> line = trct::BuildCommandLine();
  CLI::App& app = line->app;
  if (argc < 2) {
    std::fprintf(stderr, "uso: trct COMANDO [opções]; 'trct help' lista os comandos\n");
    return kUsageStatus;
  }
  const std::string first = argv[1];
  // An unknown first word is caught before the parse so that the answer can suggest a near name.
  // Testing for empty first keeps front() off an empty string, which is then looked up and refused
  // like any other word.
  if (first.empty() || first.front() != '-') {
    const auto names = trct::CommandNames(app);
    if (std::find(names.begin(), names.end(), first) == names.end()) return NotACommand(app, first);
  }

  try {
    // CLI11 reports help and version requests as exceptions derived from ParseError, so their
    // handlers must stay ahead of the general one, or `--help` would end as a usage error.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    const CLI::App* command = ParsedCommand(app);
    return Show(command != nullptr ? trct::CommandHelp(*command) : trct::ProgramHelp(app));
  } catch (const CLI::CallForVersion& e) {
    return Show(std::string(e.what()) + "\n");
  } catch (const CLI::ParseError& e) {
    const CLI::App* command = ParsedCommand(app);
    // The hint names the command once the parse has got as far as one; an error before that stands
    // alone.
    const std::string hint = command != nullptr ? " (veja 'trct help " + command->get_name() + "')" : "";
    return Usage(trct::ParseErrorText(e) + hint);
  }

  const CLI::App* command = ParsedCommand(app);
  // Reached when the arguments parse but hold no command, which the table permits.
  if (command == nullptr) return Usage("falta o comando; 'trct help' lista os comandos");
  // Commands report failure by throwing: a UsageError becomes status 2 and any other standard
  // exception status 1, both with the message on the error stream.
  try {
    return Run(app, command->get_name(), line->options);
  } catch (const trct::UsageError& e) {
    return Usage(e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trct: %s\n", e.what());
    return 1;
  }
}
