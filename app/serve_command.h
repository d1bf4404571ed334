// `trct serve`: the report's parameter panel in the browser, served on
// 127.0.0.1 (or the --listen address). Each browser tab edits a panel
// session of its own (see panel_server.h) and prints with its values on
// the same database; one print runs at a time. Only requests that carry
// the start-up secret, from the server's own address, are taken (see
// panel_guard.h).
#pragma once

#include <string>

namespace trct {

struct ServeOptions {
  std::string database;    // SQLite file or PostgreSQL URI; empty: the demo database
  int port = 8765;         // 0: any free port
  std::string listen;      // ADDR:PORT to bind instead of 127.0.0.1:port
  std::string publicHost;  // the name (and port) clerks reach the server by through a proxy; empty: none
  std::string definition;  // definition file; empty: the built-in TRCT definition
  std::string plugin;      // plug-in library; empty: the one beside the program
};

// Serves until SIGINT or SIGTERM; prints "trct: painel em
// http://127.0.0.1:PORT/?chave=SECRET" on standard output once it listens.
// A signal cancels a running print (it stops after the form being
// printed) and the server's temporary folder is removed. Exit status 0
// after a signal, 1 when the address cannot be bound; a usage error is
// raised as UsageError.
int RunServe(const ServeOptions& options);

}  // namespace trct
