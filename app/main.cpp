// trct: prints the TRCT (termination statement form) of the terminations a
// payroll system has simulated.
//
//   trct print [--db DB] [--db-timeout SECONDS] [--definition FILE] [--param NAME=VALUE]... [--out FILE]
//              [--split DIR] [--jobs N] [--trace FILE] [--timings]
//   trct serve [--db DB] [--port N] [--definition FILE] [--plugin PATH]
//                            the parameter panel in the browser, on 127.0.0.1
//   trct definition          prints the built-in report definition
//   trct demo-db FILE|URI [--contracts N [--seed S]]
//                            (re)creates the demo payroll database (SQLite file or PostgreSQL database),
//                            or a synthetic one of N simulated terminations
#include <csignal>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/demo_db_command.h"
#include "app/print_command.h"
#include "app/serve_command.h"
#include "app/usage_error.h"
#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"

namespace {

int Usage(const std::string& reason) {
  std::fprintf(stderr, "trct: %s\n", reason.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Past the file-size limit a write fails with EFBIG, which the writers
  // report and clean up after, instead of the process being killed with a
  // temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{"trct: prints the TRCT of simulated terminations from a payroll database"};
  app.require_subcommand(1);

  trct::PrintOptions print;
  CLI::App* printCmd = app.add_subcommand("print", "print the TRCT forms");
  printCmd->add_option("--db", print.database,
                       "SQLite payroll database file or postgresql:// URI (default: the demo database)");
  printCmd->add_option("--db-timeout", print.dbTimeoutSeconds,
                       "seconds a PostgreSQL server has to connect and to answer each query, a SQLite query has "
                       "to run, or a query waits for another process writing a SQLite file (default: 60)")
      ->check(CLI::Range(0.001, 86400.0));
  printCmd->add_option("--definition", print.definition, "report definition file (default: the built-in TRCT)");
  printCmd->add_option("--param", print.params, "NAME=VALUE: sets a report parameter; may be repeated")
      ->take_all()->allow_extra_args(false);
  printCmd->add_option("--out", print.out, "output file: .pdf for a PDF, .txt for plain text");
  printCmd->add_option("--trace", print.trace, "trace file, - for standard output");
  printCmd->add_option("--plugin", print.plugin, "plug-in library (default: the one beside trct)");
  printCmd->add_option("--split", print.split, "folder for one PDF per contract, instead of --out");
  printCmd->add_option("--jobs", print.jobs, "threads that draw the PDF pages beside the run (default: 1)")
      ->check(CLI::Range(1, 256));
  printCmd->add_flag("--timings", print.timings,
                     "print on standard error the time of the contract list, the plug-in's run and the output");

  trct::ServeOptions serve;
  CLI::App* serveCmd = app.add_subcommand("serve", "the parameter panel in the browser, on 127.0.0.1");
  serveCmd->add_option("--db", serve.database,
                       "SQLite payroll database file or postgresql:// URI (default: the demo database)");
  serveCmd->add_option("--port", serve.port, "port on 127.0.0.1 (default: 8765; 0: any free port)")
      ->check(CLI::Range(0, 65535));
  serveCmd->add_option("--definition", serve.definition, "report definition file (default: the built-in TRCT)");
  serveCmd->add_option("--plugin", serve.plugin, "plug-in library (default: the one beside trct)");

  CLI::App* definitionCmd = app.add_subcommand("definition", "print the built-in report definition");

  trct::DemoDbOptions demo;
  CLI::App* demoCmd = app.add_subcommand("demo-db", "(re)create the demo payroll database");
  trct::AddDemoDbOptions(*demoCmd, demo);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }

  try {
    if (*printCmd) return trct::RunPrint(print);
    if (*serveCmd) return trct::RunServe(serve);
    if (*definitionCmd) {
      std::cout << trct::BuiltinTrctDefinitionText();
      return std::cout.flush() ? 0 : 1;
    }
    if (*demoCmd) return trct::RunDemoDb(demo);
  } catch (const trct::UsageError& e) {
    return Usage(e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "trct: %s\n", e.what());
    return 1;
  }
  return 2;
}
