// The window over a large query result (see row_window.h).
#include "runtime/data/row_window.h"

#include <algorithm>

#include "host/sysutils.h"

namespace trct {

namespace {

// Passed rows are given back once they are this many and outnumber the
// rows still held, so dropping costs a constant per row.
constexpr size_t kCompactRows = 4096;

// Groups up to this many rows are sorted by insertion.
constexpr std::ptrdiff_t kInsertionSortRows = 32;

[[noreturn]] void ResultChanged(const std::string& sql) {
  throw Exception("A consulta trouxe outras linhas ao ser lida de novo; os dados mudaram durante a leitura: " +
                  sql.substr(0, 60) + (sql.size() > 60 ? "…" : ""));
}

}  // namespace

RowWindow::RowWindow(Database& database, std::string sql, std::vector<Variant> values, size_t columns,
                     ResultSurvey survey)
    : database_(database),
      sql_(std::move(sql)),
      values_(std::move(values)),
      survey_(std::move(survey)),
      table_(columns) {}

RowWindow::~RowWindow() = default;

bool RowWindow::Key(const std::vector<int>& columns) {
  size_t keyed = 0;
  while (keyed < columns.size() && keyed < survey_.SortedColumns() && columns[keyed] == static_cast<int>(keyed)) {
    ++keyed;
  }
  if (!columns.empty() && keyed == 0) return false;
  keyColumns_ = columns;
  keyed_ = keyed;
  groupColumns_ = keyed < columns.size() ? keyed : 0;
  // The rows held were in the old order: read again when next asked.
  cursor_.reset();
  hasPending_ = false;
  table_.Clear();
  order_.clear();
  base_ = begin_ = end_ = 0;
  behind_.clear();
  return true;
}

Variant RowWindow::Value(size_t position, size_t column) {
  Reach(position);
  return table_.Value(order_[position - base_], column);
}

std::pair<size_t, size_t> RowWindow::Range(const std::vector<ValueView>& low, const std::vector<ValueView>& high) {
  Seek(low, std::min(low.size(), keyed_));
  ExtendThrough(high, std::min(high.size(), keyed_));
  const size_t first = LocalLowerBound(begin_, end_, low);
  return {first, std::max(first, LocalUpperBound(begin_, end_, high))};
}

size_t RowWindow::LowerBound(size_t from, size_t to, const std::vector<ValueView>& key) {
  if (from >= to) return to;
  if (from >= begin_ && to <= end_) return LocalLowerBound(from, to, key);
  Seek(key, std::min(key.size(), keyed_));
  if (begin_ == end_) ExtendGroup();
  return std::clamp(LocalLowerBound(begin_, end_, key), from, to);
}

int RowWindow::CompareToKey(size_t position, const std::vector<ValueView>& key) {
  Reach(position);
  const uint32_t row = order_[position - base_];
  for (size_t i = 0; i < key.size(); ++i) {
    const int order = CompareValues(table_.View(row, static_cast<size_t>(keyColumns_[i])), key[i]);
    if (order != 0) return order;
  }
  return 0;
}

// Opens the query again standing on `row`; `lead` holds the leading values
// of a row at or before it (none at the start).
void RowWindow::Start(size_t row, const std::vector<Variant>* lead) {
  cursor_ = database_.Open(sql_, values_);
  if (!cursor_) ResultChanged(sql_);
  if (row > 0 && !cursor_->Skip(row)) ResultChanged(sql_);
  table_.Clear();
  order_.clear();
  base_ = begin_ = end_ = row;
  behind_ = lead != nullptr ? *lead : std::vector<Variant>{};
  ReadPending();
}

// Makes the window start at the first row whose leading `columns` values
// are not before the key's, dropping the rows before it.
void RowWindow::Seek(const std::vector<ValueView>& key, size_t columns) {
  const bool behindBefore = begin_ == 0 || CompareLead(behind_, key, columns) < 0;
  if (!cursor_ || !behindBefore) {
    const ResultSurvey::Mark* mark = survey_.MarkBefore(key, columns);
    Start(mark != nullptr ? mark->row : 0, mark != nullptr ? &mark->lead : nullptr);
  }
  size_t keep = begin_;
  while (keep < end_ && CompareRowToKey(keep, key, columns) < 0) ++keep;
  DropBefore(keep);
  if (begin_ < end_) return;
  SkipAhead(key, columns);
  while (hasPending_ && CompareLead(pending_, key, columns) < 0) {
    behind_.swap(pending_);
    base_ = begin_ = ++end_;
    ReadPending();
  }
}

// With nothing held, passes unread over the rows up to the last mark
// before the key, when it lies ahead.
void RowWindow::SkipAhead(const std::vector<ValueView>& key, size_t columns) {
  const ResultSurvey::Mark* mark = survey_.MarkBefore(key, columns);
  if (mark == nullptr || mark->row <= end_ || !hasPending_) return;
  // The cursor stands after the pending row end_.
  const size_t passed = mark->row - end_ - 1;
  if (passed > 0 && !cursor_->Skip(passed)) ResultChanged(sql_);
  base_ = begin_ = end_ = mark->row;
  behind_ = mark->lead;
  ReadPending();
}

void RowWindow::ExtendThrough(const std::vector<ValueView>& key, size_t columns) {
  while (hasPending_ && CompareLead(pending_, key, columns) <= 0) ExtendGroup();
}

// Reads the next group into the window, sorted; false at the end.
bool RowWindow::ExtendGroup() {
  if (!hasPending_) return false;
  const size_t first = end_;
  Append();
  ReadPending();
  if (groupColumns_ == 0) return true;
  std::string storage;
  const auto sameGroup = [&] {
    for (size_t i = 0; i < groupColumns_; ++i) {
      if (CompareValues(ViewOf(pending_[i], storage), table_.View(end_ - 1 - base_, i)) != 0) return false;
    }
    return true;
  };
  while (hasPending_ && sameGroup()) {
    Append();
    ReadPending();
  }
  SortFrom(first);
  return true;
}

void RowWindow::Reach(size_t position) {
  if (position >= begin_ && position < end_) return;
  if (!cursor_ || position < begin_) Start(0, nullptr);
  while (position >= end_) {
    DropBefore(end_);
    if (!ExtendGroup()) ResultChanged(sql_);
  }
}

void RowWindow::DropBefore(size_t row) {
  if (row <= begin_) return;
  behind_ = Lead(row);
  begin_ = row;
  if (begin_ == end_) {
    table_.Clear();
    order_.clear();
    base_ = begin_;
    return;
  }
  const size_t passed = begin_ - base_;
  if (passed < kCompactRows || passed <= end_ - begin_) return;
  table_ = table_.Tail(passed);
  order_.erase(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(passed));
  for (uint32_t& entry : order_) entry -= static_cast<uint32_t>(passed);
  base_ = begin_;
}

void RowWindow::Append() {
  if (end_ >= survey_.Rows()) ResultChanged(sql_);
  table_.Append(pending_);
  order_.push_back(static_cast<uint32_t>(end_ - base_));
  ++end_;
}

bool RowWindow::ReadPending() {
  hasPending_ = cursor_->Next(pending_);
  if (!hasPending_ && end_ != survey_.Rows()) ResultChanged(sql_);
  return hasPending_;
}

void RowWindow::SortFrom(size_t row) {
  if (keyColumns_.size() <= keyed_) return;
  const auto compare = [this](uint32_t a, uint32_t b) {
    for (int column : keyColumns_) {
      const auto c = static_cast<size_t>(column);
      const int order = CompareValues(table_.View(a, c), table_.View(b, c));
      if (order != 0) return order < 0;
    }
    return false;
  };
  const auto first = order_.begin() + static_cast<std::ptrdiff_t>(row - base_);
  if (order_.end() - first > kInsertionSortRows) {
    std::stable_sort(first, order_.end(), compare);
    return;
  }
  // A contract's few rows: sorted in place, stably, without a buffer.
  for (auto it = first; it != order_.end(); ++it) {
    const uint32_t entry = *it;
    auto hole = it;
    for (; hole != first && compare(entry, *(hole - 1)); --hole) *hole = *(hole - 1);
    *hole = entry;
  }
}

// The leading values of the row just before `row`, a held one.
std::vector<Variant> RowWindow::Lead(size_t row) const {
  std::vector<Variant> lead;
  for (size_t c = 0; c < keyed_; ++c) lead.push_back(table_.Value(row - 1 - base_, c));
  return lead;
}

int RowWindow::CompareRowToKey(size_t row, const std::vector<ValueView>& key, size_t columns) const {
  for (size_t c = 0; c < columns; ++c) {
    const int order = CompareValues(table_.View(row - base_, c), key[c]);
    if (order != 0) return order;
  }
  return 0;
}

size_t RowWindow::LocalLowerBound(size_t from, size_t to, const std::vector<ValueView>& key) const {
  const auto less = [&](uint32_t row, const std::vector<ValueView>& k) {
    for (size_t i = 0; i < k.size(); ++i) {
      const int order = CompareValues(table_.View(row, static_cast<size_t>(keyColumns_[i])), k[i]);
      if (order != 0) return order < 0;
    }
    return false;
  };
  const auto it = std::lower_bound(order_.begin() + static_cast<std::ptrdiff_t>(from - base_),
                                   order_.begin() + static_cast<std::ptrdiff_t>(to - base_), key, less);
  return static_cast<size_t>(it - order_.begin()) + base_;
}

size_t RowWindow::LocalUpperBound(size_t from, size_t to, const std::vector<ValueView>& key) const {
  const auto greater = [&](const std::vector<ValueView>& k, uint32_t row) {
    for (size_t i = 0; i < k.size(); ++i) {
      const int order = CompareValues(table_.View(row, static_cast<size_t>(keyColumns_[i])), k[i]);
      if (order != 0) return order > 0;
    }
    return false;
  };
  const auto it = std::upper_bound(order_.begin() + static_cast<std::ptrdiff_t>(from - base_),
                                   order_.begin() + static_cast<std::ptrdiff_t>(to - base_), key, greater);
  return static_cast<size_t>(it - order_.begin()) + base_;
}

}  // namespace trct
