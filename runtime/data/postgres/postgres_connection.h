// One session with a PostgreSQL server, every wait of it bounded by the
// client's deadline.
//
// Connect, then for each command: Send (a query with bound values, in
// single-row mode when asked, or a script of simple statements), then
// NextResult until it returns null; one command at a time. The socket is non-blocking and every
// wait is a poll on it, bounded by the deadline of the command (the timeout
// counted from the Send, or from the start of the connection attempt).
//
// When the deadline passes, the command is cancelled on the server and its
// end awaited a little longer (the timeout again, at most kCancelGrace);
// the server then ends it with "query canceled" and the session stays usable.
// A server that does not answer even that loses the session: it is closed,
// and every later command is refused. libpq's cancel request is blocking and
// has no timeout of its own, so it is sent from a thread of its own that
// the session does not wait for beyond the grace.
//
// A session that breaks (the server terminated it, stopped, or the network
// between went away) is closed too. Errors raise Exception with one line:
// "Erro no banco de dados <server>: <reason>", the server named without the
// password of its URI.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/postgres/postgres_values.h"

struct pg_conn;
struct pg_result;

namespace trct::postgres {

struct ResultClear {
  void operator()(pg_result* result) const;
};
using Result = std::unique_ptr<pg_result, ResultClear>;

constexpr std::chrono::seconds kCancelGrace{5};

class Connection {
 public:
  // Connects with the libpq URI within `timeout`.
  Connection(const std::string& uri, std::chrono::milliseconds timeout);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& Description() const { return description_; }
  std::chrono::milliseconds Timeout() const { return timeout_; }
  void SetTimeout(std::chrono::milliseconds timeout);
  bool StandardConformingStrings() const;

  // Starts a query of one statement with its values in the text format.
  void SendQuery(const std::string& sql, const std::vector<BoundValue>& values, bool singleRow);
  // Starts a script of statements run by the simple query protocol.
  void SendScript(const std::string& script);
  // The next result of the command under way; null once it is over. Raises
  // Exception when the deadline passes (the command then is over) or the
  // session breaks.
  Result NextResult();
  // Ends the command under way without its results (after an error of the
  // caller's): cancels it and reads to its end within the grace, or closes
  // the session. Never raises.
  void Abandon() noexcept;

  // The one-line error message for a failed result of the command: the
  // server's primary message with a reason in Portuguese; when the session
  // broke, the session is closed.
  std::string ErrorOf(const pg_result* result);
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  using Clock = std::chrono::steady_clock;

  void CheckOpen() const;
  void CheckIdle() const;
  void Flush();
  enum class Wait { Ready, Expired };
  Wait WaitForSocket(bool forWrite, Clock::time_point until);
  void Close() noexcept;
  [[noreturn]] void Lost(const std::string& reason);
  [[noreturn]] void Expired();
  bool CancelWithin(Clock::time_point until) noexcept;
  bool DrainWithin(Clock::time_point until) noexcept;
  std::string LibpqMessage() const;

  std::string uri_;
  std::string description_;
  pg_conn* conn_ = nullptr;
  std::chrono::milliseconds timeout_;
  Clock::time_point deadline_;
  bool busy_ = false;          // a command was sent and its results are not all read
  std::string closedBecause_;  // why the session was closed ("" while it is open)
};

}  // namespace trct::postgres
