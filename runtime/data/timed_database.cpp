// The timed database (see timed_database.h).
#include "runtime/data/timed_database.h"

namespace trct {

namespace {

// Adds the time of its scope to a total, also when the call raises.
class Stopwatch {
 public:
  explicit Stopwatch(std::chrono::steady_clock::duration& total)
      : total_(total), start_(std::chrono::steady_clock::now()) {}
  Stopwatch(const Stopwatch&) = delete;
  Stopwatch& operator=(const Stopwatch&) = delete;
  ~Stopwatch() { total_ += std::chrono::steady_clock::now() - start_; }

 private:
  std::chrono::steady_clock::duration& total_;
  std::chrono::steady_clock::time_point start_;
};

// An open query whose reads count into the database's time.
class TimedCursor final : public RowCursor {
 public:
  // The total is held by reference, so the cursor must not outlive the TimedDatabase whose counter
  // it adds to.
  TimedCursor(std::unique_ptr<RowCursor> inner, std::chrono::steady_clock::duration& total)
      : inner_(std::move(inner)), total_(total) {}

  const std::vector<std::string>& Columns() const override { return inner_->Columns(); }
  bool Next(std::vector<Variant>& values) override {
    // Only the time inside the read counts; what the caller does between two reads does not.
    const Stopwatch watch(total_);
    return inner_->Next(values);
  }
  bool Skip(size_t rows) override {
    const Stopwatch watch(total_);
    return inner_->Skip(rows);
  }

 private:
  std::unique_ptr<RowCursor> inner_;
  std::chrono::steady_clock::duration& total_;
};

}  // namespace

std::unique_ptr<RowCursor> TimedDatabase::Open(const std::string& sql, const std::vector<Variant>& values) {
  // The choice is made once per query: a cursor opened before Measure() is returned unwrapped, and
  // its later reads stay untimed.
  if (!measuring_) return inner_.Open(sql, values);
  const Stopwatch watch(spent_);
  std::unique_ptr<RowCursor> cursor = inner_.Open(sql, values);
  // A null cursor is passed on as null, since a wrapper around it would dereference it at the
  // first call.
  if (!cursor) return nullptr;
  return std::make_unique<TimedCursor>(std::move(cursor), spent_);
}

QueryResult TimedDatabase::Query(const std::string& sql, const std::vector<Variant>& values) {
  if (!measuring_) return inner_.Query(sql, values);
  const Stopwatch watch(spent_);
  // The result is built before the watch is destroyed, so fetching all the rows is counted.
  return inner_.Query(sql, values);
}

void TimedDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  if (!measuring_) return inner_.Stream(sql, values, sink);
  const Stopwatch watch(spent_);
  // The sink runs inside the measured time. A query it makes through this same object is counted
  // twice: 10 ms outside with 3 ms nested adds 13 ms.
  inner_.Stream(sql, values, sink);
}

void TimedDatabase::Execute(const std::string& script) {
  if (!measuring_) return inner_.Execute(script);
  const Stopwatch watch(spent_);
  inner_.Execute(script);
}

}  // namespace trct
