// Windows of per-contract queries (see postgres_read_ahead.h).
#include "runtime/data/postgres/postgres_read_ahead.h"

#include <algorithm>
#include <limits>

namespace trct::postgres {

namespace {

// Answers calls made for one key at a time from a request that covers a range of consecutive keys.
// SetKeys gives each distinct key a position, and CallOf turns a call into that position plus its
// remaining values, which is what both Find and Plan work from. Plan builds the request, and its
// Batch then goes to Store, which splits the rows by key, or to Failed. All of them share one
// Window per query text.
bool FitsInteger(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

// The raw bytes of one key row serve as the map key. No separator is needed because each row has
// the same width until SetKeys replaces them all.
std::string Packed(const int64_t* values, size_t width) {
  return std::string(reinterpret_cast<const char*>(values), width * sizeof(int64_t));
}

std::string KeyColumn(size_t k) { return "trct_chave.trct_k" + std::to_string(k + 1); }

}  // namespace

void ReadAhead::SetKeys(RunKeys keys) {
  // Windows refer to positions in the old key list, so they must go before the keys are
  // renumbered.
  Forget();
  position_.clear();
  width_ = keys.names.size();
  keys_.names = std::move(keys.names);
  keys_.values.clear();
  if (width_ == 0) return;
  // An incomplete last row is ignored: with a width of 2, five values give two rows.
  for (size_t at = 0; at + width_ <= keys.values.size(); at += width_) {
    const int64_t* row = keys.values.data() + at;
    if (!std::all_of(row, row + width_, FitsInteger)) continue;
    // The position counts the rows kept so far, so skipped rows leave no gap and position * width_
    // finds the row in keys_.values.
    if (!position_.emplace(Packed(row, width_), keys_.values.size() / width_).second) continue;
    keys_.values.insert(keys_.values.end(), row, row + width_);
  }
}

void ReadAhead::Forget() { windows_.clear(); }

// Gives nothing unless the query names every key, each value is an Integer in range, and the
// combination is among the run's keys.
std::optional<ReadAhead::Call> ReadAhead::CallOf(const ServerText& text, const std::vector<Variant>& values) const {
  if (width_ == 0 || values.size() != text.parameters.size()) return std::nullopt;
  std::vector<int64_t> key(width_);
  for (size_t k = 0; k < width_; ++k) {
    const auto named = std::find(text.parameters.begin(), text.parameters.end(), keys_.names[k]);
    if (named == text.parameters.end()) return std::nullopt;
    const Variant& value = values[static_cast<size_t>(named - text.parameters.begin())];
    if (value.kind() != Variant::Kind::Integer || !FitsInteger(value.AsInt64())) return std::nullopt;
    key[k] = value.AsInt64();
  }
  const auto found = position_.find(Packed(key.data(), width_));
  if (found == position_.end()) return std::nullopt;
  Call call;
  call.position = found->second;
  for (size_t i = 0; i < values.size(); ++i) {
    if (std::find(keys_.names.begin(), keys_.names.end(), text.parameters[i]) == keys_.names.end()) {
      call.others.push_back(values[i]);
    }
  }
  return call;
}

const QueryResult* ReadAhead::Find(const std::string& sql, const ServerText& text, const std::vector<Variant>& values) {
  const auto window = windows_.find(sql);
  if (window == windows_.end()) return nullptr;
  const Window& w = window->second;
  if (w.from == w.to) return nullptr;
  const std::optional<Call> call = CallOf(text, values);
  if (!call || call->position < w.from || call->position >= w.to || call->others != w.others) return nullptr;
  // The pointer refers into the window, so it lasts only until Store, Failed, Forget or a clearing
  // Plan changes it.
  return &w.results[call->position - w.from];
}

std::optional<ReadAhead::Batch> ReadAhead::Plan(const std::string& sql, const ServerText& text,
                                                const std::vector<Variant>& values, bool backslashEscapes) {
  std::optional<Call> call = CallOf(text, values);
  if (!call) return std::nullopt;
  // Clearing also loses `seen`, so each query must be called twice again before it gets a window.
  if (windows_.size() >= kMostQueries && windows_.count(sql) == 0) windows_.clear();
  Window& w = windows_[sql];
  const bool repeated = w.seen && w.lastOthers == call->others;
  w.seen = true;
  w.lastOthers = call->others;
  if (!repeated || call->position < w.failedTo) return std::nullopt;

  std::vector<ParameterExpression> keyColumns;
  for (size_t k = 0; k < width_; ++k) keyColumns.push_back({keys_.names[k], KeyColumn(k)});
  // With the keys replaced by columns, only the other parameters keep numbers, in the same order
  // as call->others.
  const ServerText inner = ToServerText(sql, backslashEscapes, keyColumns);

  Batch batch;
  batch.from = call->position;
  // With 300 keys, position 10 reads up to 266 and position 100 stops at 300.
  batch.to = std::min(keys_.values.size() / width_, batch.from + kWindow);
  for (const Variant& other : call->others) batch.values.push_back(BindValue(other));
  std::string arrays, columns;
  for (size_t k = 0; k < width_; ++k) {
    std::string array = "{";
    for (size_t p = batch.from; p < batch.to; ++p) {
      if (p > batch.from) array += ',';
      array += std::to_string(keys_.values[p * width_ + k]);
    }
    batch.values.push_back(BoundValue{0, array + "}", false});
    // The key arrays are numbered after the other parameters: with two of those, the first array
    // is $3.
    arrays += (k > 0 ? ", " : "") + std::string("CAST($") + std::to_string(inner.parameters.size() + k + 1) +
              " AS integer[])";
    columns += "trct_k" + std::to_string(k + 1) + ", ";
  }
  // Cutting at statementLength drops a closing semicolon, which could not stand inside the
  // parentheses.
  batch.sql =
      "SELECT trct_chave.trct_ordem, trct_linha.* FROM unnest(" + arrays + ") WITH ORDINALITY AS trct_chave(" +
      columns + "trct_ordem) CROSS JOIN LATERAL (SELECT trct_consulta.*, row_number() OVER () AS trct_n FROM (" +
      inner.sql.substr(0, inner.statementLength) + "\n) AS trct_consulta) AS trct_linha ORDER BY 1, trct_linha.trct_n";
  batch.others = std::move(call->others);
  return batch;
}

void ReadAhead::Store(const std::string& sql, Batch batch, const QueryResult& rows) {
  Window& w = windows_[sql];
  w.from = batch.from;
  w.to = batch.to;
  w.others = std::move(batch.others);
  // A key without rows keeps an empty result, so Find can answer it too.
  w.results.assign(batch.to - batch.from, QueryResult{});
  if (rows.columns.size() < 2) {
    w.from = w.to = 0;
    return;
  }
  const std::vector<std::string> columns(rows.columns.begin() + 1, rows.columns.end() - 1);
  for (QueryResult& result : w.results) result.columns = columns;
  for (const std::vector<Variant>& row : rows.rows) {
    // Ordinality counts from 1, so ordinal 1 belongs to batch.from.
    const int64_t at = row.front().AsInt64() - 1;
    if (at < 0 || static_cast<size_t>(at) >= w.results.size()) continue;
    w.results[static_cast<size_t>(at)].rows.emplace_back(row.begin() + 1, row.end() - 1);
  }
}

void ReadAhead::Failed(const std::string& sql, const Batch& batch) {
  Window& w = windows_[sql];
  w.failedTo = batch.to;
  w.from = w.to = 0;
  w.results.clear();
}

}  // namespace trct::postgres
