// The PostgreSQL backend of the payroll database: one session with a server,
// named by a libpq URI ("postgresql://user@host:port/dbname"; the password
// from the URI, PGPASSFILE or ~/.pgpass).
//
// Opened for printing, the session is read-only (default_transaction_read_only),
// so that a print can never change the payroll data; `writable` is for
// making the demo database and for tests.
//
// BeginRead starts one transaction, REPEATABLE READ READ ONLY, and the last
// EndRead commits it: every query between them sees one snapshot, and no
// statement inside can write or make the transaction read-write again (the
// server refuses both once the transaction has run a query), whatever a
// view or a function in the database tries. The session setting alone is
// not enough: a function can turn it off for the transactions after it.
//
// A query text holds exactly one statement; its named parameters take the
// values in order of first appearance, a name used twice taking one value
// (postgres_sql_text.h), and the values are bound, never spliced into the
// text (postgres_values.h says as which types). Unquoted names fold to lower
// case on the server, so result columns come back lower-case; the client
// dataset finds columns without regard to case. Rows are streamed in
// single-row mode, never held twice.
//
// Within a read, a query sent again with the same values is answered from
// the rows it gave (postgres_remembered_results.h), and a per-contract query
// is read for the next contracts at once, under a savepoint so that a
// failed window leaves the read as it was (postgres_read_ahead.h): a print
// pays a round trip per window, not per contract.
//
// Every command must be answered within the timeout (60 s unless set):
// past it the command is cancelled on the server and raises Exception
// (postgres_connection.h). So does a session the server ends, a server that
// stops or cannot be reached, a failed login, or an error of the server
// (a missing table or column named in its message); every message is one
// line and names the server without the URI's password.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/database.h"
#include "runtime/data/postgres/postgres_read_ahead.h"
#include "runtime/data/postgres/postgres_remembered_results.h"

namespace trct {

namespace postgres {
class Connection;
}

class PostgresDatabase final : public Database {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};

  struct Options {
    bool writable = false;
    std::chrono::milliseconds timeout = kDefaultTimeout;  // for the connection and each command
  };

  PostgresDatabase(const std::string& uri, Options options);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  // The time each later command has to be answered in full; positive.
  void SetTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds Timeout() const;

  QueryResult Query(const std::string& sql, const std::vector<Variant>& values) override;
  void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) override;
  // Runs a script of statements, the schema and demo scripts for example, by
  // the simple query protocol; outside an explicit transaction the server
  // runs the whole script as one.
  void Execute(const std::string& script) override;
  void BeginRead() override;
  void EndRead() noexcept override;
  bool ReadsAhead() const override { return true; }
  void ReadAhead(RunKeys keys) override;
  std::string Describe() const override;

 private:
  // Sends the text as the server takes it, with its values, and hands the
  // rows to the sink; `sql` is the host's text, for the messages.
  void Run(const std::string& serverSql, const std::vector<postgres::BoundValue>& bound, RowSink& sink,
           const std::string& sql);
  // Reads a window; false when the server or a value refused it.
  bool RunBatch(const std::string& sql, postgres::ReadAhead::Batch batch);

  std::unique_ptr<postgres::Connection> connection_;
  int readDepth_ = 0;  // BeginRead calls not yet ended
  postgres::RememberedResults remembered_;
  postgres::ReadAhead readAhead_;
};

}  // namespace trct
