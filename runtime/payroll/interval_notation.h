// The interval notation of selections typed in the parameter panel:
// "1-5;8;10-12".
//
// Items are separated by ";" or ","; each is a non-negative decimal integer
// ("8") or a closed range ("1-5"), with values from 0 to 2^63-1. ASCII
// blanks (space, tab) may stand around items and around "-". Nothing else
// is accepted: a selection ends up in SQL, so the notation is parsed into
// integers and the conditions are built from those integers alone. Any
// other text (an empty one included) raises Exception naming it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trct {

struct IntervalItem {
  int64_t first;
  int64_t last;  // equal to `first` for a single value
};

// The items in the order written.
std::vector<IntervalItem> ParseIntervalNotation(const std::string& text);

// Items written back as "1-5;8"; an item with first < 0 or first > last
// raises Exception. No items give the empty text.
std::string FormatIntervalNotation(const std::vector<IntervalItem>& items);

// The same values as fewest items in ascending order: overlapping and
// adjacent items joined ("1-3;2-6;7" gives "1-7").
std::vector<IntervalItem> MergeIntervals(std::vector<IntervalItem> items);

}  // namespace trct
