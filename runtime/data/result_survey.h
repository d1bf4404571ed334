// What one reading of a whole query result tells a dataset that keeps only
// a window of it: how many rows there are, on how many leading columns they
// come in order, and places to start a later reading from.
//
// Use: Add every row in result order, then read Rows(), SortedColumns()
// and MarkBefore(). A mark is every kMarkSpacing-th row: its number and its
// leading values, so a reader looking for a key can open the query again
// and pass over the rows before the mark without reading their values.
#pragma once

#include <cstddef>
#include <vector>

#include "host/variant.h"
#include "runtime/data/value_order.h"

namespace trct {

class ResultSurvey {
 public:
  // The leading columns kept with a mark and checked for order.
  static constexpr size_t kLeadColumns = 8;
  static constexpr size_t kMarkSpacing = 1024;

  struct Mark {
    size_t row = 0;             // from 0
    std::vector<Variant> lead;  // the row's first values, up to kLeadColumns
  };

  // Takes the row's values (the vector is swapped with the previous row's).
  void Add(std::vector<Variant>& row);

  size_t Rows() const { return rows_; }
  // The rows are in non-descending order of their first this-many columns
  // taken together (value_order.h), up to kLeadColumns.
  size_t SortedColumns() const { return rows_ == 0 ? 0 : sorted_; }
  // The last mark whose first `columns` values sort before `key` (which
  // holds at least that many), or nullptr when none does. Meaningful for
  // columns <= SortedColumns().
  const Mark* MarkBefore(const std::vector<ValueView>& key, size_t columns) const;

 private:
  size_t rows_ = 0;
  size_t sorted_ = kLeadColumns;
  std::vector<Variant> previous_;
  std::vector<Mark> marks_;
};

// Compares the first `columns` values of a row with a key's.
int CompareLead(const std::vector<Variant>& values, const std::vector<ValueView>& key, size_t columns);

}  // namespace trct
