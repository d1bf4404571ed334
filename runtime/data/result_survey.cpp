// The survey of a query result (see result_survey.h).
#include "runtime/data/result_survey.h"

#include <algorithm>
#include <string>

namespace trct {

int CompareLead(const std::vector<Variant>& values, const std::vector<ValueView>& key, size_t columns) {
  std::string storage;
  for (size_t i = 0; i < columns; ++i) {
    const int order = CompareValues(ViewOf(values[i], storage), key[i]);
    if (order != 0) return order;
  }
  return 0;
}

void ResultSurvey::Add(std::vector<Variant>& row) {
  if (rows_ == 0) sorted_ = std::min(kLeadColumns, row.size());
  // The first column where the row differs from the previous one: sorting
  // down there means no longer prefix is in order.
  std::string left, right;
  for (size_t i = 0; rows_ > 0 && i < sorted_; ++i) {
    const int order = CompareValues(ViewOf(previous_[i], left), ViewOf(row[i], right));
    if (order > 0) sorted_ = i;
    if (order != 0) break;
  }
  if (rows_ % kMarkSpacing == 0) {
    const auto lead = static_cast<std::ptrdiff_t>(std::min(kLeadColumns, row.size()));
    marks_.push_back(Mark{rows_, std::vector<Variant>(row.begin(), row.begin() + lead)});
  }
  previous_.swap(row);
  ++rows_;
}

const ResultSurvey::Mark* ResultSurvey::MarkBefore(const std::vector<ValueView>& key, size_t columns) const {
  // Marks are in row order, so in order of their sorted leading values.
  const auto after = std::partition_point(marks_.begin(), marks_.end(),
                                          [&](const Mark& mark) { return CompareLead(mark.lead, key, columns) < 0; });
  return after == marks_.begin() ? nullptr : &*(after - 1);
}

}  // namespace trct
