// Statement deadlines for SQLite (see sqlite_statement_deadline.h).
#include "runtime/data/sqlite/sqlite_statement_deadline.h"

#include <sqlite3.h>

namespace trct {

namespace {

// Virtual-machine steps between two looks at the clock: a few microseconds
// of work, so a statement overruns its deadline by no more than that.
constexpr int kStepsBetweenChecks = 4000;

}  // namespace

SqliteStatementDeadline::SqliteStatementDeadline(sqlite3* db, std::chrono::milliseconds limit)
    : db_(db), limit_(limit) {
  sqlite3_progress_handler(db_, kStepsBetweenChecks, &SqliteStatementDeadline::OnProgress, this);
}

SqliteStatementDeadline::~SqliteStatementDeadline() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }

int SqliteStatementDeadline::OnProgress(void* self) {
  auto& deadline = *static_cast<SqliteStatementDeadline*>(self);
  if (Clock::now() < deadline.until_) return 0;
  deadline.expired_ = true;
  return 1;
}

SqliteStatementDeadline::Scope::Scope(SqliteStatementDeadline& deadline)
    : deadline_(deadline), previous_(deadline.until_), previousExpired_(deadline.expired_) {
  deadline_.until_ = Clock::now() + deadline_.limit_;
  deadline_.expired_ = false;
}

SqliteStatementDeadline::Scope::~Scope() {
  deadline_.until_ = previous_;
  deadline_.expired_ = previousExpired_;
}

}  // namespace trct
