// Whether a payroll database has what the print reads: every table (or
// view) and column of the payroll schema (db/schema.sql, the contract a
// database of one's own meets, see docs/own-database.md), each column of a
// kind the print can read. All that is missing or mistyped is reported at
// once, table by table.
#pragma once

#include <string>
#include <vector>

#include "runtime/data/database.h"

namespace trct {

struct SchemaProblem {
  std::string table;   // the table of the schema, as db/schema.sql spells it
  std::string column;  // empty: the whole table (or view) is missing
  std::string text;    // in Portuguese: "falta a coluna VALOREVENTO (NUMERIC(15,2))"
};

struct SchemaCheck {
  std::vector<SchemaProblem> problems;
  size_t tables = 0;   // of the schema
  size_t columns = 0;  // of the schema
};

// Reads the catalogue of `db` (see table_columns.h) and compares it with the
// schema. A column without a declared type (an expression of a SQLite
// view) is taken as it comes; its values are checked when they are read.
SchemaCheck CheckPayrollSchema(Database& db, bool postgres);

}  // namespace trct
