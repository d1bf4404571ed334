// The SQLite backend of the payroll database: one database file.
//
// Opened without `create`, the file must exist and is opened read-only, so
// that printing can never change the payroll data; with `create` it is
// opened read-write and made when missing (the demo database, tests).
//
// A query text holds exactly one statement; its parameters (":pName", "?")
// take the values in order, a name used twice taking one value. Each column
// is read by its declared type: DATE, DATETIME and TIMESTAMP columns hold
// "yyyy-mm-dd[ hh:mm:ss]" texts and come back as date-time values; NUMERIC,
// DECIMAL, REAL, FLOAT and DOUBLE columns come back as floating point (SQLite
// keeps 50.00 as the integer 50); other columns, and expressions, as stored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/data/database.h"

struct sqlite3;

namespace trct {

class SqliteDatabase final : public Database {
 public:
  SqliteDatabase(const std::string& path, bool create);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  QueryResult Query(const std::string& sql, const std::vector<Variant>& values) override;
  void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) override;
  void Execute(const std::string& script) override;
  std::string Describe() const override { return path_; }

  // Receives the text of every statement the connection starts to run, as
  // SQLite reports it (sqlite3_trace_v2, SQLITE_TRACE_STMT): the text as
  // prepared, parameters unexpanded. For audits of what reaches the
  // database; an empty function stops the reports.
  using StatementObserver = std::function<void(const std::string& sql)>;
  void SetStatementObserver(StatementObserver observer);

 private:
  [[noreturn]] void Fail(const std::string& reason) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  StatementObserver observer_;
};

}  // namespace trct
