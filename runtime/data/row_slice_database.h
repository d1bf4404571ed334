// A database whose queries return only a contiguous run of their rows: the
// rows [first, first + count) in the query's order. A print that shares its
// contract list among several processes opens each one's part of the list
// through it, so every process sees its own contracts in the list's order.
#pragma once

#include <cstddef>

#include "runtime/data/database.h"

namespace trct {

struct RowSlice {
  std::size_t first = 0;  // the first row kept, from 0
  std::size_t count = 0;  // rows kept from there (fewer when the result ends first)
};

class RowSliceDatabase final : public Database {
 public:
  RowSliceDatabase(Database& inner, RowSlice slice) : inner_(inner), slice_(slice) {}

  QueryResult Query(const std::string& sql, const std::vector<Variant>& values) override;
  void Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) override;
  // The slice's rows at the reader's pace, when the inner database keeps
  // queries open: a long slice is then held a window at a time, as the
  // whole list is in one process.
  std::unique_ptr<RowCursor> Open(const std::string& sql, const std::vector<Variant>& values) override;
  void Execute(const std::string& script) override { inner_.Execute(script); }
  void BeginRead() override { inner_.BeginRead(); }
  void EndRead() noexcept override { inner_.EndRead(); }
  std::string Describe() const override { return inner_.Describe(); }

 private:
  Database& inner_;
  RowSlice slice_;
};

}  // namespace trct
