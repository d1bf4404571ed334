// `trct print`: prints a report definition over a payroll database through
// the TRCT plug-in, as the host application would.
#pragma once

#include <string>
#include <vector>

#include "app/run_inputs.h"

namespace trct {

struct PrintOptions {
  std::string database;  // SQLite file or PostgreSQL URI; empty: the demo database beside the program
  double dbTimeoutSeconds =
      kDefaultDbTimeoutSeconds;     // a PostgreSQL server's time to connect, and to answer each query in full;
                                    // on a SQLite file, the wait for another process writing it
  std::string definition;           // definition file; empty: the built-in TRCT definition
  std::vector<std::string> params;  // NAME=VALUE, in order
  std::string out;                  // .pdf or .txt output, "-" for standard output; empty: nothing rendered
  std::string format;               // with out "-": "pdf" (when empty) or "txt"
  std::string trace;                // trace file, "-" for standard output; empty: none
  std::string plugin;               // plug-in library; empty: the one beside the program
  bool timings = false;             // prints on standard error how long the parts of the run took
  std::string split;                // folder for one PDF per contract; empty: none
  int jobs = 1;                     // threads that draw the PDF pages beside the run
};

// Exit status: 0 when the print ran (whatever messages it collected), 1 when
// the print raised an error, 2 for a usage error.
int RunPrint(const PrintOptions& options);

}  // namespace trct
