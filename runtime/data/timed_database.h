// A database that keeps the time its queries take, rows handed to their
// sinks and the reads of open queries included (for `trct print --timings`: the queries and the loading
// of their datasets). It measures only once told to: the clock would be read
// twice for every row of every dataset.
#pragma once

#include <chrono>
#include <utility>

#include "runtime/data/database.h"

namespace trct {

class TimedDatabase final : public Database {
 public:
  explicit TimedDatabase(Database& inner) : inner_(inner) {}

  QueryResult Query(const std::string& sql, const std::vector<Variant>& values) override;
  void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) override;
  std::unique_ptr<RowCursor> Open(const std::string& sql, const std::vector<Variant>& values) override;
  void Execute(const std::string& script) override;
  void BeginRead() override { inner_.BeginRead(); }
  void EndRead() noexcept override { inner_.EndRead(); }
  bool ReadsAhead() const override { return inner_.ReadsAhead(); }
  void ReadAhead(RunKeys keys) override { inner_.ReadAhead(std::move(keys)); }
  std::optional<std::string> SharedReadToken() override { return inner_.SharedReadToken(); }
  void JoinRead(const std::string& token) override { inner_.JoinRead(token); }
  std::string Describe() const override { return inner_.Describe(); }

  // From now on the queries are timed; Seconds is 0 until then.
  void Measure() { measuring_ = true; }
  double Seconds() const { return std::chrono::duration<double>(spent_).count(); }

 private:
  Database& inner_;
  bool measuring_ = false;
  std::chrono::steady_clock::duration spent_{};
};

}  // namespace trct
