#include "runtime/demo/payroll_schema_check.h"

#include <cctype>
#include <map>
#include <memory>

#include "runtime/data/table_columns.h"
#include "runtime/demo/demo_database.h"

namespace trct {

namespace {

// How the print reads a column's values.
enum class ValueKind { Integer, Number, Text, Date, Unknown };

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The kind of a declared type of SQLite or PostgreSQL, by its first word
// ("NUMERIC(15,2)", "character varying", "timestamp without time zone").
ValueKind KindOf(const std::string& declared) {
  std::string word;
  for (char c : declared) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) break;
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (word.empty()) return ValueKind::Unknown;
  for (const char* w : {"INTEGER", "INT", "INT2", "INT4", "INT8", "BIGINT", "SMALLINT"}) {
    if (word == w) return ValueKind::Integer;
  }
  for (const char* w : {"NUMERIC", "DECIMAL", "REAL", "FLOAT", "FLOAT4", "FLOAT8", "DOUBLE", "MONEY"}) {
    if (word == w) return ValueKind::Number;
  }
  for (const char* w : {"DATE", "DATETIME", "TIMESTAMP"}) {
    if (word == w) return ValueKind::Date;
  }
  return ValueKind::Text;
}

const char* KindWords(ValueKind kind) {
  switch (kind) {
    case ValueKind::Integer:
      return "um número inteiro";
    case ValueKind::Number:
      return "um número";
    case ValueKind::Text:
      return "um texto";
    case ValueKind::Date:
      return "uma data";
    case ValueKind::Unknown:
      break;
  }
  return "um valor";
}

// Integers and numbers read as one another (codes kept as NUMERIC(10),
// amounts that happen to be whole); a date must be declared a date, since
// the SQLite backend reads dates by their declared type.
bool Fits(ValueKind expected, ValueKind actual) {
  if (actual == ValueKind::Unknown || actual == expected) return true;
  const auto numeric = [](ValueKind k) { return k == ValueKind::Integer || k == ValueKind::Number; };
  return numeric(expected) && numeric(actual);
}

using ColumnTypes = std::map<std::string, std::string>;  // upper-case column -> declared type

// Table by table, in the order of the catalogue.
std::vector<std::pair<std::string, std::vector<TableColumn>>> ByTable(const std::vector<TableColumn>& columns) {
  std::vector<std::pair<std::string, std::vector<TableColumn>>> tables;
  for (const TableColumn& column : columns) {
    if (tables.empty() || tables.back().first != column.table)
      tables.emplace_back(column.table, std::vector<TableColumn>{});
    tables.back().second.push_back(column);
  }
  return tables;
}

std::vector<TableColumn> SchemaColumns() {
  const std::unique_ptr<Database> schema = OpenDatabase(":memory:", true);
  schema->Execute(SchemaSql());
  return ReadTableColumns(*schema, false);
}

}  // namespace

SchemaCheck CheckPayrollSchema(Database& db, bool postgres) {
  std::map<std::string, ColumnTypes> found;  // upper-case table -> its columns
  for (const TableColumn& column : ReadTableColumns(db, postgres)) {
    found[Upper(column.table)][Upper(column.column)] = column.type;
  }
  SchemaCheck check;
  for (const auto& [table, columns] : ByTable(SchemaColumns())) {
    ++check.tables;
    check.columns += columns.size();
    const auto present = found.find(Upper(table));
    if (present == found.end()) {
      check.problems.push_back(
          {table, "", "falta a tabela (ou visão), com as suas " + std::to_string(columns.size()) + " colunas"});
      continue;
    }
    for (const TableColumn& wanted : columns) {
      const auto it = present->second.find(Upper(wanted.column));
      if (it == present->second.end()) {
        check.problems.push_back({table, wanted.column, "falta a coluna " + wanted.column + " (" + wanted.type + ")"});
        continue;
      }
      const ValueKind expected = KindOf(wanted.type);
      if (!Fits(expected, KindOf(it->second))) {
        check.problems.push_back({table, wanted.column,
                                  "a coluna " + wanted.column + " é " + it->second + "; a impressão lê " +
                                      KindWords(expected) + " (" + wanted.type + ")"});
      }
    }
  }
  return check;
}

}  // namespace trct
