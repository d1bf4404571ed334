#include "runtime/data/row_slice_database.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace trct {

QueryResult RowSliceDatabase::Query(const std::string& sql, const std::vector<Variant>& values) {
  return CollectRows(sql, values);
}

void RowSliceDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  // Passes on the rows of the slice; the rows before and after it are read and dropped.
  class SliceSink final : public RowSink {
   public:
    SliceSink(RowSink& inner, RowSlice slice) : inner_(inner), slice_(slice) {}
    void Columns(const std::vector<std::string>& names) override { inner_.Columns(names); }
    void Row(std::vector<Variant>& row) override {
      if (seen_ >= slice_.first && seen_ - slice_.first < slice_.count) inner_.Row(row);
      ++seen_;
    }

   private:
    RowSink& inner_;
    RowSlice slice_;
    std::size_t seen_ = 0;
  } slice(sink, slice_);
  inner_.Stream(sql, values, slice);
}

namespace {

// The inner cursor past the rows before the slice, ending with the slice.
class SliceCursor final : public RowCursor {
 public:
  SliceCursor(std::unique_ptr<RowCursor> inner, RowSlice slice) : inner_(std::move(inner)), left_(slice.count) {
    if (!inner_->Skip(slice.first)) left_ = 0;
  }
  const std::vector<std::string>& Columns() const override { return inner_->Columns(); }
  bool Next(std::vector<Variant>& values) override {
    if (left_ == 0 || !inner_->Next(values)) return false;
    --left_;
    return true;
  }
  bool Skip(size_t rows) override {
    const size_t passed = std::min(rows, left_);
    if (!inner_->Skip(passed)) {
      left_ = 0;
      return false;
    }
    left_ -= passed;
    return passed == rows;
  }

 private:
  std::unique_ptr<RowCursor> inner_;
  std::size_t left_;  // rows of the slice not yet read or passed
};

}  // namespace

std::unique_ptr<RowCursor> RowSliceDatabase::Open(const std::string& sql, const std::vector<Variant>& values) {
  std::unique_ptr<RowCursor> inner = inner_.Open(sql, values);
  if (!inner) return nullptr;
  return std::make_unique<SliceCursor>(std::move(inner), slice_);
}

}  // namespace trct
