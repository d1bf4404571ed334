// The tables and views a connection sees, with their columns and declared
// types, read from the database's own catalogue.
#pragma once

#include <string>
#include <vector>

#include "runtime/data/database.h"

namespace trct {

struct TableColumn {
  std::string table;   // as the database spells it
  std::string column;  // as the database spells it
  std::string type;    // the declared type ("INTEGER", "character varying"); empty when none
};

// Every column of every table and view that a query names without a schema
// finds: on SQLite, those of the main database; on PostgreSQL, those of the
// schemas of the search_path, a name in an earlier schema hiding the same
// name in a later one. Table by table: on SQLite in the order they were
// created, on PostgreSQL by schema and name.
std::vector<TableColumn> ReadTableColumns(Database& db, bool postgres);

}  // namespace trct
