// `trct demo-db FILE [--contracts N [--seed S]]`: the demo database, or a
// synthetic one of N simulated terminations made up from the seed.
#pragma once

#include <cstdint>
#include <string>

#include <CLI/CLI.hpp>

namespace trct {

struct DemoDbOptions {
  std::string path;
  int contracts = 0;  // 0: the hand-made demo
  std::uint64_t seed = 0;  // set to the default seed by AddDemoDbOptions
};

// Adds the command's arguments to `command`.
void AddDemoDbOptions(CLI::App& command, DemoDbOptions& options);

// Writes the database (exit status 0); raises Exception when it cannot.
int RunDemoDb(const DemoDbOptions& options);

}  // namespace trct
