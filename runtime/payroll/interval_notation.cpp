// Parsing and writing the interval notation (see interval_notation.h).
//
// A hand-written scanner: item := blanks number blanks [ "-" blanks number
// blanks ], items joined by ";" or ",". Numbers are runs of ASCII digits;
// the scanner never skips what it does not understand.
#include "runtime/payroll/interval_notation.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"

namespace trct {

namespace {

// Turns a typed selection into ranges, joins them and writes them back as text. The scanner moves
// one cursor, pos_, forward over a view of the caller's text; a step that fails gives nullopt,
// which ends the scan and which ParseIntervalNotation turns into the Exception. For "5, 1-3;4"
// parsing gives 5-5, 1-3 and 4-4 in that order, MergeIntervals joins them into 1-5, and
// FormatIntervalNotation writes "1-5".
class IntervalScanner {
 public:
  explicit IntervalScanner(std::string_view text) : text_(text) {}

  std::optional<std::vector<IntervalItem>> Items() {
    std::vector<IntervalItem> items;
    while (true) {
      const std::optional<IntervalItem> item = Item();
      if (!item) return std::nullopt;
      items.push_back(*item);
      if (AtEnd()) return items;
      // An accepted separator must be followed by another item, so "1;" and "1;;2" are refused on
      // the next turn of the loop.
      if (!Accept(';') && !Accept(',')) return std::nullopt;
    }
  }

 private:
  std::optional<IntervalItem> Item() {
    SkipBlanks();
    const std::optional<int64_t> first = Number();
    if (!first) return std::nullopt;
    // Blanks after the number are consumed here so that AtEnd() sees the end of "8 ". In "1 2" the
    // scan then stands on "2", which is no separator, and fails.
    SkipBlanks();
    IntervalItem item{*first, *first};
    if (Accept('-')) {
      SkipBlanks();
      const std::optional<int64_t> last = Number();
      // A reversed range such as "5-1" is refused, not swapped; "3-3" passes and equals "3".
      if (!last || *last < *first) return std::nullopt;
      item.last = *last;
      SkipBlanks();
    }
    return item;
  }

  std::optional<int64_t> Number() {
    const std::size_t start = pos_;
    while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    if (pos_ == start) return std::nullopt;
    int64_t value = 0;
    // The run holds digits alone, so the conversion can fail only by overflow.
    const auto result = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    if (result.ec != std::errc{}) return std::nullopt;  // beyond 2^63-1
    return value;
  }

  void SkipBlanks() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  bool Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool AtEnd() const { return pos_ == text_.size(); }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<IntervalItem> ParseIntervalNotation(const std::string& text) {
  if (std::optional<std::vector<IntervalItem>> items = IntervalScanner(text).Items()) return *items;
  throw Exception("Seleção inválida: " + QuoteForMessage(text) + " (esperado números e intervalos como 1-5;8;10-12).");
}

std::string FormatIntervalNotation(const std::vector<IntervalItem>& items) {
  std::string text;
  for (const IntervalItem& item : items) {
    // A negative bound would be written with a "-" that the scanner could not read back as a
    // number.
    if (item.first < 0 || item.first > item.last) {
      throw Exception("Intervalo inválido: " + std::to_string(item.first) + "-" + std::to_string(item.last) + ".");
    }
    if (!text.empty()) text += ';';
    text += std::to_string(item.first);
    if (item.last != item.first) {
      text += '-';
      text += std::to_string(item.last);
    }
  }
  return text;
}

std::vector<IntervalItem> MergeIntervals(std::vector<IntervalItem> items) {
  // With the items ordered by their first value, each one needs comparing only with the last
  // merged range.
  std::sort(items.begin(), items.end(), [](const IntervalItem& a, const IntervalItem& b) { return a.first < b.first; });
  std::vector<IntervalItem> merged;
  for (const IntervalItem& item : items) {
    // Adjacent when the next one starts right after; written so that a last
    // value of 2^63-1 cannot overflow.
    if (!merged.empty() && item.first - 1 <= merged.back().last) {
      // The maximum matters when one range contains the next: 1-10 followed by 2-3 must stay 1-10.
      merged.back().last = std::max(merged.back().last, item.last);
    } else {
      merged.push_back(item);
    }
  }
  return merged;
}

}  // namespace trct
