/*
 * Declares the arguments of demo-db and carries the command out: it first asks whether the target
 * may be replaced, then writes either the fixed demonstration or a synthetic database. A contract
 * count of 0 chooses the demonstration.
 */
#include "app/demo_db_command.h"

#include "app/usage_error.h"
#include "runtime/demo/demo_database.h"
#include "runtime/demo/demo_marker.h"
#include "runtime/demo/synthetic_database.h"

namespace trct {

void AddDemoDbOptions(CLI::App& command, DemoDbOptions& options) {
  // Set before the parse, which overwrites it only when --seed is given.
  options.seed = kDefaultSyntheticSeed;
  command.add_option("ARQUIVO", options.path, "arquivo SQLite a gravar, ou URI postgresql:// de um banco a preencher")
      ->required();
  // The range starts at 1, so the 0 that stands for the demonstration comes only from leaving the
  // option out. The handle is kept for --seed, which is refused without --contracts.
  CLI::Option* contracts =
      command
          .add_option("--contracts", options.contracts,
                      "em vez da demonstração, N rescisões simuladas sintéticas (com o cadastro e os eventos da "
                      "demonstração)")
          ->type_name("N")
          ->check(CLI::Range(1, 1000000).description(""));
  command.add_option("--seed", options.seed, "semente das rescisões sintéticas (padrão: 20240601)")
      ->type_name("S")
      ->needs(contracts);
  command.add_flag("--force", options.force,
                   "substitui também um arquivo ou as tabelas de um banco que não sejam de demonstração");
}

int RunDemoDb(const DemoDbOptions& options) {
  // This comes before anything is written, so a refusal can promise that nothing was changed.
  if (!options.force) {
    const std::string problem = DemoReplacementProblem(options.path);
    if (!problem.empty()) throw UsageError("demo-db: " + problem + "; nada foi mudado (--force o substitui)");
  }
  if (options.contracts == 0) {
    CreateDemoDatabase(options.path);
  } else {
    CreateSyntheticDatabase(options.path, options.contracts, options.seed);
  }
  return 0;
}

}  // namespace trct
