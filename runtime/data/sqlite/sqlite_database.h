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
// keeps 50.00 as the integer 50); INTEGER, INT, BIGINT and SMALLINT columns,
// other columns and expressions as stored. A value a column of its type
// cannot hold (a text in a NUMERIC or INTEGER column, a text that is not a
// date in a DATE column, a number of 10^13 or more in a NUMERIC column,
// where cents are no longer exact) is an error naming the column, its table
// and the row by its primary key. NULL stays NULL. A text keeps at most the
// length its column declares (VARCHAR(80): 80 characters), and at most
// 4,096 characters without one: SQLite stores any length, and the forms
// show far less.
//
// Another process writing the file holds a lock that readers wait for up
// to the busy timeout; then the query fails naming the wait. The same time
// bounds each query's run (sqlite_statement_deadline.h): a query still
// running past it is interrupted and fails naming the time and the query.
//
// Statements are kept prepared for the next query of the same text (the
// most recently used ones, up to kCachedStatements): a print runs the same
// few queries once per contract. A kept statement is reset and its values
// cleared as soon as its query ends, however it ends, so it holds no lock
// and no value; a text in use by one query gets a statement of its own for
// a second query that runs meanwhile.
//
// Open keeps its query's statement for itself until the cursor ends, so
// other queries run beside it; outside a read (BeginRead) the open query
// holds the file's shared lock while it lives.
//
// BeginRead opens a deferred transaction (the file's shared lock is taken by
// the first query and held) and the last EndRead commits it; writers on
// other connections wait for it, as they wait for a single query.
//
// One thread at a time may use a connection: it is opened without a mutex
// of its own (SQLITE_OPEN_NOMUTEX).
//
// SharedReadToken: in rollback-journal mode the read's shared lock keeps
// every writer out, so any other connection reads the same state while the
// read lasts (the token is empty, JoinRead has nothing to do); in WAL mode
// writers go on beside readers, and the read cannot be shared.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/database.h"
#include "runtime/data/sqlite/sqlite_statement_deadline.h"

struct sqlite3;

namespace trct {

class SqliteDatabase final : public Database {
 public:
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{10000};

  SqliteDatabase(const std::string& path, bool create, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  QueryResult Query(const std::string& sql, const std::vector<Variant>& values) override;
  void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) override;
  std::unique_ptr<RowCursor> Open(const std::string& sql, const std::vector<Variant>& values) override;
  void Execute(const std::string& script) override;
  void BeginRead() override;
  void EndRead() noexcept override;
  std::optional<std::string> SharedReadToken() override;
  std::string Describe() const override { return path_; }

  // Receives the text of every statement the connection starts to run, as
  // SQLite reports it (sqlite3_trace_v2, SQLITE_TRACE_STMT): the text as
  // prepared, parameters unexpanded. For audits of what reaches the
  // database; an empty function stops the reports.
  using StatementObserver = std::function<void(const std::string& sql)>;
  void SetStatementObserver(StatementObserver observer);

  static constexpr size_t kCachedStatements = 32;

 private:
  struct PreparedStatement;
  class StatementLease;
  class RunningQuery;
  class OpenQuery;

  [[noreturn]] void Fail(const std::string& reason) const;
  void LimitPageCache() noexcept;
  // SQLite's message for a failed call, with the wait for a lock named.
  std::string Reason(int rc) const;
  // The reason a step of the query `sql` failed: its deadline, or Reason.
  std::string StepReason(int rc, const std::string& sql) const;
  std::unique_ptr<PreparedStatement> Prepare(const std::string& sql);
  void Keep(std::unique_ptr<PreparedStatement> statement) noexcept;

  std::string path_;
  std::chrono::milliseconds busyTimeout_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<SqliteStatementDeadline> deadline_;
  StatementObserver observer_;
  // Idle prepared statements, the most recently used first.
  std::vector<std::unique_ptr<PreparedStatement>> idle_;
  int readDepth_ = 0;       // BeginRead calls not yet ended
  bool readOwned_ = false;  // the read's transaction was opened by BeginRead
};

}  // namespace trct
