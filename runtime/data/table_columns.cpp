#include "runtime/data/table_columns.h"

#include <cctype>
#include <map>

namespace trct {

namespace {

constexpr const char* kSqliteColumns =
    "SELECT m.name, p.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p "
    "WHERE m.type IN ('table', 'view') ORDER BY m.rowid, p.cid";

// The schema first in the search_path comes first, so that the first
// schema seen for a table name is the one a query finds.
constexpr const char* kPostgresColumns =
    "SELECT c.table_name, c.column_name, c.data_type, c.table_schema FROM information_schema.columns c "
    "WHERE c.table_schema = ANY (current_schemas(false)) "
    "ORDER BY array_position(current_schemas(false), c.table_schema::name), c.table_name, c.ordinal_position";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::vector<TableColumn> ReadTableColumns(Database& db, bool postgres) {
  const QueryResult result = db.Query(postgres ? kPostgresColumns : kSqliteColumns, {});
  std::vector<TableColumn> columns;
  std::map<std::string, std::string> schemaOfTable;  // upper-case table name -> the schema that holds it
  for (const auto& row : result.rows) {
    TableColumn column{row[0].AsString(), row[1].AsString(), row[2].AsString()};
    if (postgres) {
      const std::string schema = row[3].AsString();
      const auto [it, added] = schemaOfTable.emplace(Upper(column.table), schema);
      if (!added && it->second != schema) continue;  // hidden by an earlier schema
    }
    columns.push_back(std::move(column));
  }
  return columns;
}

}  // namespace trct
