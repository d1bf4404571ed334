// The time a SQLite statement has to run, held by a progress handler.
//
// SQLite's busy timeout bounds only the wait for another process's lock; a
// statement that simply runs long (an endless WITH RECURSIVE behind a view)
// would run for ever. The handler, called every few thousand virtual-machine
// steps, interrupts the statement once its deadline has passed: the step
// returns SQLITE_INTERRUPT, and Expired() tells that from any other
// interruption. A statement run while another is under way (a query from a
// row sink) has a deadline of its own; the outer one's returns with it.
#pragma once

#include <chrono>

struct sqlite3;

namespace trct {

class SqliteStatementDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  // Installs the handler on the connection for as long as this lives.
  SqliteStatementDeadline(sqlite3* db, std::chrono::milliseconds limit);
  ~SqliteStatementDeadline();
  SqliteStatementDeadline(const SqliteStatementDeadline&) = delete;
  SqliteStatementDeadline& operator=(const SqliteStatementDeadline&) = delete;

  std::chrono::milliseconds Limit() const { return limit_; }
  // True when the statement under way was interrupted for its deadline.
  bool Expired() const { return expired_; }

  // One statement's run: its deadline from now, the previous one back at its end.
  class Scope {
   public:
    explicit Scope(SqliteStatementDeadline& deadline);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SqliteStatementDeadline& deadline_;
    Clock::time_point previous_;
    bool previousExpired_;
  };

 private:
  static int OnProgress(void* self);

  sqlite3* db_;
  std::chrono::milliseconds limit_;
  Clock::time_point until_ = Clock::time_point::max();  // no statement under way: no deadline
  bool expired_ = false;
};

}  // namespace trct
