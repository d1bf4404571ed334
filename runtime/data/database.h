// The payroll database as the host sees it: one interface, one backend per
// database kind (SQLite files, PostgreSQL servers).
//
// A query text holds named parameters (":pName"); values are bound in order
// of first appearance, never spliced into the text. Rows come back as
// Variants: null, integer, floating point, text, or date-time for columns
// whose declared type is a date.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/variant.h"

namespace trct {

struct QueryResult {
  std::vector<std::string> columns;  // names of the select list, aliases included
  std::vector<std::vector<Variant>> rows;
};

// The rows a run goes through, in the order it prints them, by the
// parameters with which its queries pick one row's data: `names` are the
// parameters (":pName" without the colon), and `values` holds each row's
// values of them, row after row.
struct RunKeys {
  std::vector<std::string> names;
  std::vector<int64_t> values;
};

// Receives the rows of a query one at a time, as the backend reads them.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void Columns(const std::vector<std::string>& names) = 0;  // once, before the rows
  virtual void Row(std::vector<Variant>& values) = 0;               // the values may be moved from
};

// The rows of a query that stays open while its reader takes them one at a
// time: what a dataset holding only a window of a large result reads from.
// It lives no longer than its database.
class RowCursor {
 public:
  virtual ~RowCursor() = default;
  virtual const std::vector<std::string>& Columns() const = 0;
  // The next row into `values`; false, and `values` untouched, at the end.
  virtual bool Next(std::vector<Variant>& values) = 0;
  // Passes over up to `rows` rows without reading their values; false when
  // the end came first.
  virtual bool Skip(size_t rows) = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  virtual QueryResult Query(const std::string& sql, const std::vector<Variant>& values) = 0;
  // Runs a query like Query but hands each row to the sink as it is read,
  // so a caller that keeps rows in a form of its own never holds them
  // twice. The default runs Query and hands its rows over.
  virtual void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink);
  // Opens a query for reading at the reader's pace (see RowCursor), or
  // nullptr when the backend cannot keep a query open beside others; the
  // caller then reads it whole with Stream. Within a read (BeginRead) the
  // same query opened again brings the same rows in the same order.
  virtual std::unique_ptr<RowCursor> Open(const std::string& sql, const std::vector<Variant>& values);
  // Runs statements that return no rows (schema scripts, demo data).
  virtual void Execute(const std::string& script) = 0;
  // A read that spans several queries: between BeginRead and EndRead the
  // queries see one state of the data, and a backend that locks per query
  // takes its read lock once. Calls nest; the last EndRead ends the read.
  // Backends without such a read do nothing.
  virtual void BeginRead() {}
  virtual void EndRead() noexcept {}
  // Tells the backend the rows the coming read goes through. A backend that
  // pays a round trip per query may then read a query that takes those
  // parameters for the next rows at once; the rows each query returns stay
  // the same. Others ignore it, and say so through ReadsAhead, so that the
  // caller need not gather the keys for nothing.
  virtual bool ReadsAhead() const { return false; }
  virtual void ReadAhead(RunKeys /*keys*/) {}
  // Inside a read: a token with which other connections to the same
  // database, in other processes, read the same state (JoinRead), while
  // this read lasts; nullopt when the backend cannot share its read.
  virtual std::optional<std::string> SharedReadToken() { return std::nullopt; }
  // Makes the next read of this connection see the state of another
  // connection's read, named by its SharedReadToken.
  virtual void JoinRead(const std::string& /*token*/) {}
  virtual std::string Describe() const = 0;  // for messages: the file or server

 protected:
  // Query for a backend that reads by Stream: its rows collected.
  QueryResult CollectRows(const std::string& sql, const std::vector<Variant>& values);
};

// Opens a database by its name: a PostgreSQL URI ("postgresql://..." or
// "postgres://...", see postgres_database.h) or a SQLite file path. Without
// `create` it is opened read-only; with it, writable (a SQLite file is made
// when missing; a PostgreSQL database must exist). Raises Exception with a
// clear reason when it cannot be opened.
std::unique_ptr<Database> OpenDatabase(const std::string& name, bool create = false);

// The application's default connection, used by the payroll library.
void SetDefaultDatabase(Database* db);
Database& DefaultDatabase();       // raises Exception when none is set
Database* DefaultDatabaseIfSet();  // nullptr when none is set

}  // namespace trct
