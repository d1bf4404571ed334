// A small, complete payroll database for tests: the schema and one company
// whose contracts have every registry value the form needs. Tests add their
// own rows or UPDATEs after it to show one case at a time.
#pragma once

#include <string>

namespace trct::testing {

// The schema script of the payroll database (db/schema.sql).
std::string SchemaSql();

// Schema plus company 1 (establishment 1, union 1, contract type 1, cause 1)
// and `contracts` simulated terminations of contracts 10, 20, 30, ... on
// 2026-11-30, with no events.
std::string CompletePayrollSql(int contracts);

}  // namespace trct::testing
