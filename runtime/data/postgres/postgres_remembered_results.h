// The small answers of a read's queries, kept to answer the same query
// again without a round trip.
//
// Within a read every query sees one snapshot, so a query that the host
// sends again with the same values gets the same rows back: the payroll
// functions ask the same union rule or contract type for one contract after
// another. Only a SELECT whose answer the snapshot fixes is kept: none that
// calls a function whose value changes from call to call (random(),
// clock_timestamp(), ...), and only an answer of a few rows. Values are
// told apart as the server reads them (type and text), so 1 and 1.0 are two.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/data/database.h"
#include "runtime/data/postgres/postgres_values.h"

namespace trct::postgres {

// A SELECT (or VALUES) that names none of the server's volatile functions.
bool IsRepeatable(std::string_view sql);

class RememberedResults {
 public:
  static constexpr size_t kMostRows = 64;       // a larger answer is not kept
  static constexpr size_t kMostAnswers = 4096;  // past it, every answer is dropped

  // The key of a query with its bound values.
  static std::string KeyOf(const std::string& sql, const std::vector<BoundValue>& values);

  const QueryResult* Find(const std::string& key) const;
  void Remember(std::string key, QueryResult result);
  void Forget() { answers_.clear(); }

 private:
  std::unordered_map<std::string, QueryResult> answers_;
};

}  // namespace trct::postgres
