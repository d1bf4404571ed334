/*
 * Connects to the chosen payroll database, has its schema checked against what the print reads,
 * and turns the result into a Portuguese report and an exit status.
 */
#include "app/check_db_command.h"

#include <cstdio>
#include <iostream>

#include "runtime/data/postgres/postgres_uri.h"
#include "runtime/demo/payroll_schema_check.h"

namespace trct {

int RunCheckDb(const CheckDbOptions& options) {
  const std::unique_ptr<Database> db = ConnectDatabase(options.database, options.dbTimeoutSeconds);
  const bool postgres = postgres::IsPostgresUri(options.database);
  const SchemaCheck check = CheckPayrollSchema(*db, postgres);
  // Worded once because both outcomes use it: as what is present, or as where the problems lie.
  const std::string scope =
      std::to_string(check.tables) + " tabelas e " + std::to_string(check.columns) + " colunas que a impressão lê";
  if (check.problems.empty()) {
    std::cout << "banco de dados " << db->Describe() << ": as " << scope << " estão presentes, com tipos que ela lê.\n";
    // The flush brings out a failed write while the status can still tell of it: a good schema
    // whose report could not be written gives 1.
    return std::cout.flush() ? 0 : 1;
  }
  std::cout << "banco de dados " << db->Describe() << ": " << check.problems.size()
            << (check.problems.size() == 1 ? " problema" : " problemas") << " nas " << scope << ":\n";
  for (const SchemaProblem& problem : check.problems) {
    std::cout << "  tabela " << problem.table << ": " << problem.text << "\n";
  }
  std::cout << "O banco de dados de outro sistema pode ser lido por visões com esses nomes "
               "(docs/own-database.md).\n";
  std::cout.flush();
  return 1;
}

}  // namespace trct
