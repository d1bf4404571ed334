// The rows of a large query result in an index order, held a window at a
// time: the dataset of a query that brings every contract's rows at once
// keeps only the rows around the one it stands on.
//
// The result is read from an open query (Database::Open) in its own order,
// which must be non-descending on the index's leading columns, at least
// the first: the rows of a key range on those columns are then consecutive
// in the result. Rows of equal leading columns form a group; the window
// always holds whole groups, each sorted stably by the rest of the index,
// so a row's position (from 0, in index order) is the same as in the
// whole result sorted stably by the index.
//
// Moving on by key drops the rows behind and reads ahead; a key behind the
// window, or ahead of it by more than a few marks (result_survey.h), opens
// the query again and passes over the rows before the nearest mark without
// reading them. Reading a position out of the window by its number moves
// the window there by reading from where it is (from the start when the
// position is behind).
//
// The caller keeps a read open on the database (BeginRead) for the
// window's life: every opening of the query must bring the same rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/data/database.h"
#include "runtime/data/result_survey.h"
#include "runtime/data/row_table.h"

namespace trct {

class RowWindow {
 public:
  RowWindow(Database& database, std::string sql, std::vector<Variant> values, size_t columns, ResultSurvey survey);
  ~RowWindow();

  size_t RowCount() const { return survey_.Rows(); }
  size_t SortedColumns() const { return survey_.SortedColumns(); }

  // Orders the rows by these columns; false, and nothing changed, when the
  // result does not come sorted on the first of them. No columns: result
  // order, walked by position only.
  bool Key(const std::vector<int>& columns);

  // A value of the row at a position (< RowCount()).
  ValueView View(size_t position, size_t column) {
    if (position >= begin_ && position < end_) return table_.View(order_[position - base_], column);
    Reach(position);
    return table_.View(order_[position - base_], column);
  }
  Variant Value(size_t position, size_t column);

  // The positions [first, last) of the rows whose leading index columns lie
  // between low and high (one value for each of the leading columns); they
  // stay in the window until the next move by key.
  std::pair<size_t, size_t> Range(const std::vector<ValueView>& low, const std::vector<ValueView>& high);
  // The first position in [from, to) whose row is not before the key.
  size_t LowerBound(size_t from, size_t to, const std::vector<ValueView>& key);
  // The row at a position compared with a key on the leading index columns.
  int CompareToKey(size_t position, const std::vector<ValueView>& key);

  // Rows now held (for tests and measures).
  size_t HeldRows() const { return end_ - begin_; }

 private:
  void Start(size_t row, const std::vector<Variant>* lead);
  void Seek(const std::vector<ValueView>& key, size_t columns);
  void SkipAhead(const std::vector<ValueView>& key, size_t columns);
  void ExtendThrough(const std::vector<ValueView>& key, size_t columns);
  bool ExtendGroup();
  void Reach(size_t position);
  void DropBefore(size_t row);
  void Append();
  bool ReadPending();
  void SortFrom(size_t row);
  std::vector<Variant> Lead(size_t row) const;
  int CompareRowToKey(size_t row, const std::vector<ValueView>& key, size_t columns) const;
  size_t LocalLowerBound(size_t from, size_t to, const std::vector<ValueView>& key) const;
  size_t LocalUpperBound(size_t from, size_t to, const std::vector<ValueView>& key) const;

  Database& database_;
  std::string sql_;
  std::vector<Variant> values_;
  ResultSurvey survey_;

  std::vector<int> keyColumns_;  // the index's columns, leading first
  size_t keyed_ = 0;             // leading index columns that are the result's first columns, in order
  size_t groupColumns_ = 0;      // rows sorted together share this many leading columns; 0: none sorted

  std::unique_ptr<RowCursor> cursor_;  // null until the first read
  std::vector<Variant> pending_;       // row end_ of the result, read, not yet held
  bool hasPending_ = false;

  RowTable table_;               // rows base_ .. end_ of the result, in result order
  std::vector<uint32_t> order_;  // order_[position - base_]: the table row at that position
  size_t base_ = 0;              // the result row of the table's first row
  size_t begin_ = 0, end_ = 0;   // the rows held: [begin_, end_)
  std::vector<Variant> behind_;  // leading values of row begin_ - 1 (or of a mark before it)
};

}  // namespace trct
