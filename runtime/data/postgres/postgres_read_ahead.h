// Reading a per-contract query for the next contracts in one request.
//
// A print asks the same queries for one contract after another (its
// additional pay, its judicial pensions, its working hours, ...), each a
// round trip to the server. Told the run's keys (Database::ReadAhead), a
// query that takes all of their parameters is read for a window of the next
// keys at once:
//
//   SELECT k.ordem, q.* FROM unnest(CAST($n AS integer[]), ...) WITH ORDINALITY AS k(k1, ..., ordem)
//   CROSS JOIN LATERAL (SELECT s.*, row_number() OVER () AS n FROM (<the query, its keys read
//                       from k>) AS s) AS q ORDER BY 1, q.n
//
// so each key gets the rows the query gives for it, in the order the query
// gives them, with the columns, types and nulls of the query itself (the
// keys are integers as they would be bound; the other values are bound as
// they would be). A call is then answered from the window while its key is
// in it and its other values are those the window was read with.
//
// A query is read ahead from its second call on, when its other values are
// those of the call before: a query whose other values change from contract
// to contract (a date of the contract's) is not worth a window. A window
// that fails (an error of some later contract's rows) is not tried again
// until the run has passed it; the call is then sent on its own, so that an
// error is the one of its own contract.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/data/database.h"
#include "runtime/data/postgres/postgres_sql_text.h"
#include "runtime/data/postgres/postgres_values.h"

namespace trct::postgres {

class ReadAhead {
 public:
  static constexpr size_t kWindow = 256;  // keys read at once
  static constexpr size_t kMostQueries = 64;

  // The request for a window: the text, its bound values, and the window.
  struct Batch {
    std::string sql;
    std::vector<BoundValue> values;
    size_t from = 0, to = 0;  // positions in the run's keys
    std::vector<Variant> others;
  };

  // Keys whose values do not fit an integer, or a key repeated, are not read ahead.
  void SetKeys(RunKeys keys);
  void Forget();  // the windows, at the end of a read

  // The rows of the query for this call, when a window holds them.
  const QueryResult* Find(const std::string& sql, const ServerText& text, const std::vector<Variant>& values);
  // The window to read for this call, when one is worth it.
  std::optional<Batch> Plan(const std::string& sql, const ServerText& text, const std::vector<Variant>& values,
                            bool backslashEscapes);
  // The rows of a window's request, as the server gave them.
  void Store(const std::string& sql, Batch batch, const QueryResult& rows);
  void Failed(const std::string& sql, const Batch& batch);

 private:
  struct Window {
    bool seen = false;                // called before
    std::vector<Variant> lastOthers;  // the other values of the call before
    size_t failedTo = 0;              // no window before this position
    size_t from = 0, to = 0;
    std::vector<Variant> others;
    std::vector<QueryResult> results;  // results[p - from]
  };
  struct Call {
    size_t position = 0;
    std::vector<Variant> others;  // the values of the other parameters, in order of appearance
  };

  std::optional<Call> CallOf(const ServerText& text, const std::vector<Variant>& values) const;

  RunKeys keys_;
  size_t width_ = 0;                                  // keys_.names.size()
  std::unordered_map<std::string, size_t> position_;  // packed key -> position
  std::unordered_map<std::string, Window> windows_;   // by query text
};

}  // namespace trct::postgres
