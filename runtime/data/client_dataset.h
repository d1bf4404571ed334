// The client dataset: all rows of a query in memory, with an index order,
// key ranges and key search on that order. This is what ExecutarSQL gives
// the report, and what the report object keeps as its contract list.
//
// Use:
//   ClientDataSet events(db, sql, {company});         // run the query: query order
//   events.SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr");  // sort
//   events.SetRange({1, 12}, {1, 12});                 // one contract's rows
//   for (events.First(); !events.Eof(); events.Next()) // walk them
//     total += events.Fields(ixValor).AsFloat();
//
// Columns: the names of the query's select list (aliases included), found
// without regard to case; a name the result repeats gets "_1", "_2", ... on
// its second, third, ... occurrence ("CODIGOEMPRESA_1").
//
// Index: a result whose rows come in non-descending order of its first
// column is keyed on that column (a query "ORDER BY 1" can be ranged and
// searched at once); otherwise there is no key until SetIndexFieldNames.
// SetIndexFieldNames sorts stably from the query order, so rows of equal key
// keep the query's order; the order of values is that of value_order.h.
// SetRange and FindKey search the index order by bisection, so ranging a
// large dataset once per contract costs a logarithm, not a scan.
//
// Window: a result of more than heldCells values (rows times columns) read
// from a backend that keeps queries open (Database::Open) is not held
// whole. The first reading counts its rows and checks every value, as a
// whole reading does; afterwards the dataset holds only a window of the
// rows (row_window.h), read again from the open query as ranges, key
// searches and the cursor move on, and keeps a read open on the database
// (BeginRead) while it lives, so every reading sees the same rows. Ranges,
// FindKey and the cursor behave exactly as on the whole rows; moving on in
// key order costs what the rows moved over cost, a jump back opens the
// query again. An index the result's order does not lead with (its first
// column unsorted in the result) makes the dataset read the rows whole.
//
// Cursor: First stands on the first visible row. Next on the last row sets
// Eof and stays on that row, so its fields still read it; Last stands on the
// last visible row and sets Eof. With no visible row every field reads null.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/dataset.h"
#include "runtime/data/database.h"
#include "runtime/data/row_table.h"
#include "runtime/data/row_window.h"
#include "runtime/rtl/name_index.h"

namespace trct {

class ClientField;

class ClientDataSet final : public TvelClientDataSet {
 public:
  // Display labels: column name in upper case -> label.
  using Labels = std::map<std::string, std::string>;

  // The rows of a result already read; such a dataset cannot Requery.
  explicit ClientDataSet(const QueryResult& result, Labels labels = {});
  // The values a dataset holds whole at most (see Window above).
  static constexpr size_t kHeldCells = size_t{1} << 15;

  // Runs the query and keeps the database and the text to run it again;
  // maxRows > 0 keeps only the first rows (and holds them whole).
  ClientDataSet(Database& database, std::string sql, const std::vector<Variant>& values, int maxRows = 0,
                size_t heldCells = kHeldCells);
  ~ClientDataSet() override;

  void SetDisplayLabels(const Labels& labels);

  // Runs the query again with new values. The dataset then holds the new
  // rows, without a range, on the first row; with keepIndex the index field
  // names stay in force, otherwise the rows are in query order.
  void Requery(const std::vector<Variant>& values, bool keepIndex);

  const std::string& Sql() const { return sql_; }
  // The names given to SetIndexFieldNames, as given ("" for none).
  const std::string& IndexFieldNames() const { return indexNames_; }
  // The number of leading columns of the current key (0: no key).
  int KeyColumnCount() const { return static_cast<int>(keyColumns_.size()); }

  // The value of a column on the current row; null when no row is visible.
  ValueView CurrentView(int column) const {
    if (lo_ == hi_) return ValueView{};
    if (window_) return window_->View(pos_, static_cast<size_t>(column));
    return table_.View(order_[pos_], static_cast<size_t>(column));
  }
  // Rows held in memory now (all of them unless windowed).
  size_t HeldRows() const { return window_ ? window_->HeldRows() : table_.RowCount(); }
  Variant CurrentValue(int column) const;

  void First() override;
  void Next() override;
  void Last() override;
  bool Eof() const override { return eof_; }
  bool IsEmpty() const override { return lo_ == hi_; }
  int RecordCount() const override { return static_cast<int>(hi_ - lo_); }

  int FieldCount() const override { return static_cast<int>(fields_.size()); }
  TField& Fields(int index) const override;
  TField* FindField(std::string_view name) const override;

  void SetIndexFieldNames(const std::string& names) override;
  void SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end) override;
  void CancelRange() override;
  bool FindKey(const std::vector<Variant>& values) override;

 private:
  class Loader;

  void Read(const std::vector<Variant>& values);
  void ReadWhole();
  void ReleaseRead() noexcept;
  void Load(RowTable table, const std::vector<std::string>& columns);
  void QueryOrder();
  void SortBy(std::vector<int> columns);
  int CompareRows(uint32_t a, uint32_t b) const;
  int CompareRowToKey(uint32_t row, const std::vector<ValueView>& key) const;
  std::vector<ValueView> KeyViews(const char* operation, const std::vector<Variant>& values,
                                  std::vector<std::string>& storage) const;
  size_t LowerBound(size_t from, size_t to, const std::vector<ValueView>& key) const;
  size_t UpperBound(size_t from, size_t to, const std::vector<ValueView>& key) const;

  Database* database_ = nullptr;  // where the rows came from; null: not from a query
  std::string sql_;
  std::vector<Variant> values_;  // of the last run
  int maxRows_ = 0;
  size_t heldCells_ = kHeldCells;
  std::unique_ptr<RowWindow> window_;  // the rows, when not held whole
  bool reading_ = false;               // holds a read on the database (windowed)

  RowTable table_;
  std::vector<std::unique_ptr<ClientField>> fields_;
  // Column name -> position, for FindField; names are unique without regard to case.
  NameIndex fieldIndex_;
  Labels labels_;

  std::string indexNames_;
  std::vector<int> keyColumns_;  // the index's columns, leading first
  std::vector<uint32_t> order_;  // row numbers in index order
  size_t lo_ = 0, hi_ = 0;       // the visible rows: order_[lo_, hi_)
  size_t pos_ = 0;               // the current row: order_[pos_]
  bool eof_ = true;
};

}  // namespace trct
