// `trct serve`: the report's parameter panel in the browser, served on
// 127.0.0.1. The page edits a live panel session (see panel_session.h) and
// prints with the panel's values on the same database; one print runs at a
// time.
#pragma once

#include <string>

namespace trct {

struct ServeOptions {
  std::string database;    // SQLite file or PostgreSQL URI; empty: the demo database
  int port = 8765;         // 0: any free port
  std::string definition;  // definition file; empty: the built-in TRCT definition
  std::string plugin;      // plug-in library; empty: the one beside the program
};

// Serves until SIGINT or SIGTERM; prints "trct: panel at http://127.0.0.1:PORT/"
// on standard output once it listens. Exit status 0 after a signal, 1 when
// the port cannot be bound; a usage error is raised as UsageError.
int RunServe(const ServeOptions& options);

}  // namespace trct
