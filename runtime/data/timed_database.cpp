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

}  // namespace

QueryResult TimedDatabase::Query(const std::string& sql, const std::vector<Variant>& values) {
  const Stopwatch watch(spent_);
  return inner_.Query(sql, values);
}

void TimedDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  const Stopwatch watch(spent_);
  inner_.Stream(sql, values, sink);
}

void TimedDatabase::Execute(const std::string& script) {
  const Stopwatch watch(spent_);
  inner_.Execute(script);
}

}  // namespace trct
