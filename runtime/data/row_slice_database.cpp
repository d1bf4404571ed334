#include "runtime/data/row_slice_database.h"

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

}  // namespace trct
