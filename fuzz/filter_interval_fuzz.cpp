// FilterInterval over any selection text.
//
// Input: a flags byte, then the text. Flag 1: with the " AND " connective.
// Flag 2: the text is the column name instead (over the selection "7").
//
// Properties:
// - A text the interval notation does not take is refused with an
//   Exception that names it; one it takes gives a condition.
// - The condition is, to the byte, " AND (" or " (", then items joined by
//   " OR ", each "COL = n" or "COL BETWEEN a AND b" with n, a, b integers
//   written without leading zeros, then ") ". More than 64 items are
//   grouped in parentheses, at most 64 terms to a level, so the expression
//   stays shallow. Nothing else appears: no text of the user's stands in it
//   except as those integers.
// - The items are ascending, a < b, and neither overlap nor touch, so a
//   range is one BETWEEN however wide ("1-4294967295" stays short), and
//   there are never more items than the text has.
// - The values selected are those the text names: checked at the edges of
//   every item of the text (first-1, first, last, last+1) against a
//   reading of the text made here, independently of the scanner.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/sysutils.h"
#include "host/velutilinclusao.h"
#include "runtime/rtl/quoted_text.h"

namespace {

using trct::fuzz::Require;

struct Range {
  int64_t first;
  int64_t last;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Stripped(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A run of ASCII digits up to 2^63-1; leading zeros allowed.
std::optional<int64_t> Whole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  __int128 value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int64_t>::max()) return std::nullopt;
  }
  return static_cast<int64_t>(value);
}

// The notation read by splitting: items at ";" and ",", an item's two
// bounds at its first "-", blanks trimmed.
std::optional<std::vector<Range>> ReadNotation(std::string_view text) {
  std::vector<Range> ranges;
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < text.size() && text[end] != ';' && text[end] != ',') ++end;
    const std::string_view item = text.substr(start, end - start);
    const size_t dash = item.find('-');
    if (dash == std::string_view::npos) {
      const auto value = Whole(Stripped(item));
      if (!value) return std::nullopt;
      ranges.push_back({*value, *value});
    } else {
      const auto first = Whole(Stripped(item.substr(0, dash)));
      const auto last = Whole(Stripped(item.substr(dash + 1)));
      if (!first || !last || *last < *first) return std::nullopt;
      ranges.push_back({*first, *last});
    }
    if (end == text.size()) return ranges;
    start = end + 1;
  }
}

// Reads the condition back; any byte out of place breaks the property.
class ConditionReader {
 public:
  ConditionReader(std::string_view sql, std::string_view column) : sql_(sql), column_(column) {}

  std::vector<Range> Read(bool connective) {
    Expect(connective ? " AND (" : " (");
    std::vector<Range> items;
    ReadDisjunction(items, 0);
    Expect(") ");
    Require(pos_ == sql_.size(), "the condition ends with \") \"", sql_);
    return items;
  }

 private:
  // Terms joined by " OR ", each an item or a parenthesised group of the
  // same form; at most 64 terms to a level and a few levels in all.
  void ReadDisjunction(std::vector<Range>& items, int depth) {
    Require(depth <= 4, "the groups nest a few levels at most", sql_);
    int terms = 0;
    do {
      ++terms;
      if (Accept("(")) {
        ReadDisjunction(items, depth + 1);
        Expect(")");
      } else {
        ReadItem(items);
      }
    } while (Accept(" OR "));
    Require(terms <= 64, "a level of the condition joins at most 64 terms", sql_);
  }

  void ReadItem(std::vector<Range>& items) {
    Expect(column_);
    if (Accept(" = ")) {
      const int64_t n = Integer();
      items.push_back({n, n});
      return;
    }
    Expect(" BETWEEN ");
    const int64_t a = Integer();
    Expect(" AND ");
    const int64_t b = Integer();
    Require(a < b, "a BETWEEN has its lower bound below its upper bound", sql_);
    items.push_back({a, b});
  }

  bool Accept(std::string_view word) {
    if (sql_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  void Expect(std::string_view word) {
    Require(Accept(word), "the condition holds only the column, fixed keywords and integers", sql_);
  }
  int64_t Integer() {
    const size_t start = pos_;
    while (pos_ < sql_.size() && sql_[pos_] >= '0' && sql_[pos_] <= '9') ++pos_;
    const std::string_view digits = sql_.substr(start, pos_ - start);
    Require(!digits.empty() && (digits.size() == 1 || digits.front() != '0'),
            "an integer of the condition is written plainly", sql_);
    const auto value = Whole(digits);
    Require(value.has_value(), "an integer of the condition is within 0 .. 2^63-1", sql_);
    return *value;
  }

  std::string_view sql_;
  std::string_view column_;
  size_t pos_ = 0;
};

// Whether a value lies in one of the ranges, sorted by `first`, with
// `reach[i]` the highest `last` of ranges 0..i.
bool Covers(const std::vector<Range>& sorted, const std::vector<int64_t>& reach, int64_t value) {
  const auto after =
      std::upper_bound(sorted.begin(), sorted.end(), value, [](int64_t v, const Range& r) { return v < r.first; });
  if (after == sorted.begin()) return false;
  return reach[static_cast<size_t>(after - sorted.begin()) - 1] >= value;
}

void CheckSelection(const std::string& text, bool connective) {
  const std::string column = "R.CodigoFuncContr";
  const std::optional<std::vector<Range>> expected = ReadNotation(text);
  std::string sql;
  try {
    sql = FilterInterval({column}, text, {TvelpqTypeInclusionExV::Inteiro}, connective, 0);
  } catch (const Exception& e) {
    Require(!expected.has_value(), "a text of the notation is taken", text);
    const std::string message = e.what();
    Require(message.find(trct::QuoteForMessage(text)) != std::string::npos, "the refusal names the text", message);
    return;
  }
  Require(expected.has_value(), "a text outside the notation is refused", text);

  const std::vector<Range> items = ConditionReader(sql, column).Read(connective);
  Require(items.size() <= expected->size(), "no more conditions than items written", sql);
  for (size_t i = 1; i < items.size(); ++i) {
    // Ascending and apart: a gap of at least one value between items.
    Require(items[i - 1].last < items[i].first - 1, "conditions ascending, neither overlapping nor touching", sql);
  }

  std::vector<Range> sorted = *expected;
  std::sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
  std::vector<int64_t> reach;
  for (const Range& r : sorted) reach.push_back(reach.empty() ? r.last : std::max(reach.back(), r.last));
  std::vector<int64_t> itemReach;
  for (const Range& r : items) itemReach.push_back(r.last);  // ascending already

  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  for (const Range& r : *expected) {
    for (const int64_t probe : {r.first, r.last})
      Require(Covers(items, itemReach, probe), "a value written is selected", sql);
    if (r.first > 0) {
      Require(Covers(items, itemReach, r.first - 1) == Covers(sorted, reach, r.first - 1),
              "the value before an item is selected only when written", sql);
    }
    if (r.last < kMax) {
      Require(Covers(items, itemReach, r.last + 1) == Covers(sorted, reach, r.last + 1),
              "the value after an item is selected only when written", sql);
    }
  }
}

bool IsIdentifier(std::string_view part) {
  if (part.empty() || (part.front() >= '0' && part.front() <= '9')) return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

void CheckColumn(const std::string& column, bool connective) {
  const size_t dot = column.find('.');
  const bool plain = dot == std::string::npos ? IsIdentifier(column)
                                              : IsIdentifier(std::string_view(column).substr(0, dot)) &&
                                                    IsIdentifier(std::string_view(column).substr(dot + 1));
  std::string sql;
  try {
    sql = FilterInterval({column}, "7", {TvelpqTypeInclusionExV::Inteiro}, connective, 0);
  } catch (const Exception& e) {
    Require(!plain, "a plain or qualified column name is taken", column);
    Require(std::string(e.what()).find(trct::QuoteForMessage(column)) != std::string::npos,
            "the refusal names the column", e.what());
    return;
  }
  Require(plain, "only a plain or qualified column name is taken", column);
  Require(sql == (connective ? " AND (" : " (") + column + " = 7) ", "the column stands as given", sql);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trct::fuzz::Input input(data, size);
  const uint8_t flags = input.Byte();
  const bool connective = (flags & 1) != 0;
  const std::string text = input.Rest();
  if ((flags & 2) != 0) {
    CheckColumn(text, connective);
  } else {
    CheckSelection(text, connective);
  }
  return 0;
}
