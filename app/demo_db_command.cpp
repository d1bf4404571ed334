#include "app/demo_db_command.h"

#include "runtime/demo/demo_database.h"
#include "runtime/demo/synthetic_database.h"

namespace trct {

void AddDemoDbOptions(CLI::App& command, DemoDbOptions& options) {
  options.seed = kDefaultSyntheticSeed;
  command.add_option("FILE", options.path, "SQLite file to write, or postgresql:// URI of a database to fill")
      ->required();
  CLI::Option* contracts =
      command.add_option("--contracts", options.contracts,
                         "instead of the demo, N synthetic simulated terminations (the demo's registry and events)")
          ->check(CLI::Range(1, 1000000));
  command.add_option("--seed", options.seed, "seed of the synthetic terminations (default: 20240601)")
      ->needs(contracts);
}

int RunDemoDb(const DemoDbOptions& options) {
  if (options.contracts == 0) {
    CreateDemoDatabase(options.path);
  } else {
    CreateSyntheticDatabase(options.path, options.contracts, options.seed);
  }
  return 0;
}

}  // namespace trct
