/*
 * Builds the script of the marker table and decides whether the demo may overwrite a target. The
 * check goes from cheap to costly: a file's presence, kind and size first, then the table names
 * read through an open connection. Names are put in upper case before they are compared, so the
 * case a catalogue keeps them in does not matter. An empty answer means the target may be
 * replaced; otherwise the text says why not.
 */
#include "runtime/demo/demo_marker.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <set>

#include "host/sysutils.h"
#include "runtime/data/database.h"
#include "runtime/data/postgres/postgres_sql_text.h"
#include "runtime/data/postgres/postgres_uri.h"
#include "runtime/data/table_columns.h"
#include "runtime/demo/demo_database.h"
#include "runtime/rtl/quoted_text.h"

namespace trct {

namespace {

constexpr const char* kMarkerTable = "TRCTDEMO";

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::set<std::string> TablesOf(Database& db, bool postgres) {
  std::set<std::string> tables;
  for (const TableColumn& column : ReadTableColumns(db, postgres)) tables.insert(Upper(column.table));
  return tables;
}

// The demo's tables that `tables` holds, "A, B e mais 3".
std::string DemoTablesAmong(const std::set<std::string>& tables) {
  std::vector<std::string> found;
  for (const std::string& table : postgres::TablesCreatedBy(SchemaSql())) {
    if (tables.count(Upper(table)) != 0) found.push_back(Upper(table));
  }
  std::string text;
  // Three names at most are spelled out: five found give "A, B, C e mais 2".
  for (size_t i = 0; i < found.size() && i < 3; ++i) text += (i == 0 ? "" : ", ") + found[i];
  if (found.size() > 3) text += " e mais " + std::to_string(found.size() - 3);
  return text;
}

}  // namespace

const std::string& DemoMarkerSql() {
  static const std::string text = std::string("CREATE TABLE ") + kMarkerTable +
                                  " (ORIGEM VARCHAR(40) NOT NULL);\nINSERT INTO " + kMarkerTable +
                                  " VALUES ('trct demo-db');\n";
  return text;
}

std::string DemoReplacementProblem(const std::string& target) {
  const bool postgres = postgres::IsPostgresUri(target);
  if (!postgres) {
    std::error_code error;
    if (!std::filesystem::exists(target, error)) return "";
    if (!std::filesystem::is_regular_file(target, error)) return QuoteForMessage(target) + " não é um arquivo";
    // On failure file_size returns the largest value, not zero, and sets the error, so only a file
    // known to be empty passes here.
    if (std::filesystem::file_size(target, error) == 0 && !error) return "";
  }
  const std::string name = postgres ? postgres::DescribeUri(target) : QuoteForMessage(target);
  std::set<std::string> tables;
  try {
    const std::unique_ptr<Database> db = OpenDatabase(target, false);
    tables = TablesOf(*db, postgres);
  } catch (const std::exception&) {
    if (postgres) throw;  // a server that cannot be read is an error of its own
    return name + " já existe e não é um banco de dados SQLite";
  }
  if (tables.count(kMarkerTable) != 0) return "";
  if (postgres) {
    // On a server only the scripts' own tables are dropped, so unrelated tables do not stand in
    // the way; a file is replaced whole, so below a single table is enough to refuse it.
    const std::string demoTables = DemoTablesAmong(tables);
    if (demoTables.empty()) return "";
    return "o banco de dados " + name + " já tem tabelas de mesmo nome que as da demonstração (" + demoTables +
           ") e não é um banco de demonstração";
  }
  if (tables.empty()) return "";
  return name + " já existe e não é um banco de dados de demonstração";
}

}  // namespace trct
