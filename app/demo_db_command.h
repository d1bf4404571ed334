// `trct demo-db FILE [--contracts N [--seed S]] [--force]`: the demo
// database, or a synthetic one of N simulated terminations made up from the
// seed. An existing file or database that is not a demo database (see
// runtime/demo/demo_marker.h) is left alone unless --force is given.
#pragma once

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

namespace trct {

struct DemoDbOptions {
  std::string path;
  int contracts = 0;       // 0: the hand-made demo
  std::uint64_t seed = 0;  // set to the default seed by AddDemoDbOptions
  bool force = false;      // replace what is there even when it is not a demo database
};

// Adds the command's arguments to `command`.
void AddDemoDbOptions(CLI::App& command, DemoDbOptions& options);

// Writes the database (exit status 0); raises UsageError when the target
// may not be replaced, Exception when it cannot be written.
int RunDemoDb(const DemoDbOptions& options);

}  // namespace trct
