// A database that records every SQL text sent to it, in order, and passes
// it on to the real one: tests show exactly what the run asked for.
#pragma once

#include <string>
#include <vector>

#include "runtime/data/database.h"

namespace trct::testing {

class RecordingDatabase final : public Database {
 public:
  explicit RecordingDatabase(Database& inner) : inner_(inner) {}

  QueryResult Query(const std::string& sql, const std::vector<Variant>& values) override {
    sent.push_back(sql);
    return inner_.Query(sql, values);
  }
  void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) override {
    sent.push_back(sql);
    inner_.Stream(sql, values, sink);
  }
  void Execute(const std::string& script) override {
    sent.push_back(script);
    inner_.Execute(script);
  }
  // Reads are passed on and not recorded: they send no SQL text.
  void BeginRead() override { inner_.BeginRead(); }
  void EndRead() noexcept override { inner_.EndRead(); }
  std::string Describe() const override { return inner_.Describe(); }

  std::vector<std::string> sent;

 private:
  Database& inner_;
};

}  // namespace trct::testing
