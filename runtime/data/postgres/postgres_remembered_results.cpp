// Remembered answers (see postgres_remembered_results.h).
#include "runtime/data/postgres/postgres_remembered_results.h"

#include <algorithm>
#include <cctype>

namespace trct::postgres {

namespace {

// Decides which query texts may have their answers kept, and keeps those answers in a map.
// IsRepeatable judges the text alone, KeyOf joins the text and its bound values into one string,
// and Find and Remember use that string as the key. The map is bounded both in rows per answer and
// in number of answers.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Functions whose value changes within one snapshot. A match anywhere in the
// text (a constant or a comment too) only costs the answer being kept.
constexpr const char* kVolatile[] = {"random",  "clock_timestamp", "timeofday", "statement_timestamp",
                                     "nextval", "currval",         "setval",    "lastval",
                                     "uuid",    "pg_sleep",        "txid",      "pg_current"};

}  // namespace

// Leading blanks and parentheses are skipped, but a text opening with a comment or WITH is
// refused.
bool IsRepeatable(std::string_view sql) {
  const std::string lower = Lower(sql);
  const size_t start = lower.find_first_not_of(" \t\r\n(");
  if (start == std::string::npos) return false;
  const std::string_view head = std::string_view(lower).substr(start);
  if (head.substr(0, 6) != "select" && head.substr(0, 6) != "values") return false;
  return std::none_of(std::begin(kVolatile), std::end(kVolatile),
                      [&](const char* name) { return lower.find(name) != std::string::npos; });
}

std::string RememberedResults::KeyOf(const std::string& sql, const std::vector<BoundValue>& values) {
  std::string key = sql;
  for (const BoundValue& value : values) {
    key += '\0';
    key += std::to_string(value.type);
    // The null mark keeps a null apart from an empty text, and the length shows where each value
    // ends: "12" adds V2:12 after its type.
    key += value.null ? 'N' : 'V';
    key += std::to_string(value.text.size());
    key += ':';
    key += value.text;
  }
  return key;
}

const QueryResult* RememberedResults::Find(const std::string& key) const {
  const auto found = answers_.find(key);
  return found == answers_.end() ? nullptr : &found->second;
}

void RememberedResults::Remember(std::string key, QueryResult result) {
  if (result.rows.size() > kMostRows) return;
  // Dropping the answers invalidates pointers that Find returned earlier.
  if (answers_.size() >= kMostAnswers) answers_.clear();
  answers_.insert_or_assign(std::move(key), std::move(result));
}

}  // namespace trct::postgres
