// The database entry points: opening a database by name (a PostgreSQL URI
// or a SQLite file), the application's default connection, and the
// row-by-row reading that backends without a streaming cursor of their own
// get from Query.
#include "runtime/data/database.h"

#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_database.h"
#include "runtime/data/postgres/postgres_uri.h"
#include "runtime/data/sqlite/sqlite_database.h"

namespace trct {

namespace {

Database* defaultDatabase = nullptr;

}  // namespace

QueryResult Database::CollectRows(const std::string& sql, const std::vector<Variant>& values) {
  struct Collector final : RowSink {
    QueryResult result;
    void Columns(const std::vector<std::string>& names) override { result.columns = names; }
    void Row(std::vector<Variant>& row) override { result.rows.push_back(std::move(row)); }
  } collector;
  Stream(sql, values, collector);
  return std::move(collector.result);
}

std::unique_ptr<RowCursor> Database::Open(const std::string& /*sql*/, const std::vector<Variant>& /*values*/) {
  return nullptr;
}

void Database::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  QueryResult result = Query(sql, values);
  sink.Columns(result.columns);
  for (auto& row : result.rows) sink.Row(row);
}

std::unique_ptr<Database> OpenDatabase(const std::string& name, bool create) {
  if (postgres::IsPostgresUri(name)) {
    PostgresDatabase::Options options;
    options.writable = create;
    return std::make_unique<PostgresDatabase>(name, options);
  }
  return std::make_unique<SqliteDatabase>(name, create);
}

void SetDefaultDatabase(Database* db) { defaultDatabase = db; }

Database& DefaultDatabase() {
  if (defaultDatabase == nullptr) throw Exception("Nenhum banco de dados conectado.");
  return *defaultDatabase;
}

Database* DefaultDatabaseIfSet() { return defaultDatabase; }

}  // namespace trct
