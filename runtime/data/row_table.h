// The rows of a client dataset, held compactly: sixteen bytes a value, the
// texts of all rows in one pool, the values in blocks of fixed size so the
// table grows without copying itself. A termination-event query of ten
// thousand contracts brings some 400,000 rows; as Variants they would take
// three times the memory.
//
// Use: construct with the number of columns, Append each row (one value per
// column), then read values by row and column, as views for comparing or as
// Variants for the caller.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/variant.h"
#include "runtime/data/value_order.h"

namespace trct {

class RowTable {
 public:
  explicit RowTable(size_t columns = 0) : columns_(columns) {}

  size_t ColumnCount() const { return columns_; }
  size_t RowCount() const { return columns_ == 0 ? rows_ : cells_ / columns_; }

  // Adds a row; it must hold one value per column.
  void Append(const std::vector<Variant>& row);

  // Inline: the client dataset reads every value through it.
  ValueView View(size_t row, size_t column) const {
    const Cell& cell = At(row, column);
    ValueView view;
    view.kind = cell.kind;
    switch (cell.kind) {
      case Variant::Kind::Null:
        break;
      case Variant::Kind::Integer:
      case Variant::Kind::Boolean:
        view.integer = cell.payload;
        break;
      case Variant::Kind::Float:
      case Variant::Kind::DateTime:
        view.real = std::bit_cast<double>(cell.payload);
        break;
      case Variant::Kind::Text:
        view.text = std::string_view(texts_.data() + static_cast<size_t>(cell.payload), cell.length);
        break;
    }
    return view;
  }
  Variant Value(size_t row, size_t column) const;

  // Removes every row, keeping the room of the first block for the next.
  void Clear();

  // The rows from `first` on, as a table of their own (a window dropping
  // the rows it has passed).
  RowTable Tail(size_t first) const;

 private:
  // One value: its kind, and the integer, the bits of the floating value or
  // the place of the text in the pool.
  struct Cell {
    Variant::Kind kind = Variant::Kind::Null;
    uint32_t length = 0;  // Text: bytes
    int64_t payload = 0;  // Integer, Boolean: the value; Float, DateTime: its bits; Text: offset
  };
  static_assert(sizeof(Cell) == 16);

  static constexpr size_t kBlockBits = 16;
  static constexpr size_t kBlockCells = size_t{1} << kBlockBits;

  const Cell& At(size_t row, size_t column) const {
    const size_t cell = row * columns_ + column;
    return blocks_[cell >> kBlockBits][cell & (kBlockCells - 1)];
  }
  // Stores one value after the last, opening a block when the last is full.
  void PushCell(const Cell& cell);

  size_t columns_;
  size_t rows_ = 0;                        // counted apart only for a table without columns
  size_t cells_ = 0;                       // values stored
  std::vector<std::vector<Cell>> blocks_;  // each of kBlockCells values, the last one filling
  std::string texts_;
};

}  // namespace trct
