// Compact storage of a client dataset's rows.
#include "runtime/data/row_table.h"

#include <bit>
#include <limits>

#include "host/sysutils.h"

namespace trct {

// Cells carry no row or column number: value c of row r is cell r * columns_ + c, so a row of
// another width would shift every value after it.
void RowTable::Append(const std::vector<Variant>& row) {
  if (row.size() != columns_) {
    throw Exception("Linha com " + std::to_string(row.size()) + " valores num conjunto de dados de " +
                    std::to_string(columns_) + " colunas.");
  }
  // Without columns no cell is pushed, so RowCount has only this counter to go by.
  if (columns_ == 0) ++rows_;
  for (const Variant& value : row) {
    Cell cell;
    cell.kind = value.kind();
    switch (value.kind()) {
      case Variant::Kind::Null:
        break;
      case Variant::Kind::Integer:
      case Variant::Kind::Boolean:
        cell.payload = value.AsInt64();
        break;
      case Variant::Kind::Float:
      case Variant::Kind::DateTime:
        cell.payload = std::bit_cast<int64_t>(value.AsDouble());
        break;
      case Variant::Kind::Text: {
        const std::string text = value.AsString();
        if (text.size() > std::numeric_limits<uint32_t>::max()) {
          throw Exception("Texto de " + std::to_string(text.size()) + " bytes grande demais para uma coluna.");
        }
        cell.length = static_cast<uint32_t>(text.size());
        // An offset rather than a pointer, since the pool may move as it grows; it is taken before
        // the text is added. With "ab" in the pool, "xyz" gets offset 2 and length 3.
        cell.payload = static_cast<int64_t>(texts_.size());
        texts_ += text;
        break;
      }
    }
    PushCell(cell);
  }
}

void RowTable::PushCell(const Cell& cell) {
  // A block holds 65,536 cells, so cell 70,000 is number 4,464 of block 1. Every block but the
  // last must be full for that arithmetic to hold.
  if (blocks_.empty() || blocks_.back().size() == kBlockCells) {
    // The first block grows with the rows (most tables hold a few); later ones are taken whole.
    const bool firstBlock = blocks_.empty();
    blocks_.emplace_back();
    if (!firstBlock) blocks_.back().reserve(kBlockCells);
  }
  blocks_.back().push_back(cell);
  ++cells_;
}

void RowTable::Clear() {
  if (blocks_.size() > 1) blocks_.resize(1);
  if (!blocks_.empty()) blocks_.front().clear();
  texts_.clear();
  cells_ = 0;
  rows_ = 0;
}

RowTable RowTable::Tail(size_t first) const {
  RowTable tail(columns_);
  const size_t rows = RowCount();
  if (first >= rows) return tail;
  if (columns_ == 0) {
    tail.rows_ = rows - first;
    return tail;
  }
  // Texts are pooled in row order: the kept ones start at the first kept text.
  size_t textsFrom = texts_.size();
  // Stops at the first kept text that is not at the pool's end. Empty texts there leave textsFrom
  // as it is, which is right because no bytes follow them.
  for (size_t cell = first * columns_; cell < cells_ && textsFrom == texts_.size(); ++cell) {
    const Cell& value = blocks_[cell >> kBlockBits][cell & (kBlockCells - 1)];
    if (value.kind == Variant::Kind::Text) textsFrom = static_cast<size_t>(value.payload);
  }
  tail.texts_.assign(texts_, textsFrom);
  for (size_t cell = first * columns_; cell < cells_; ++cell) {
    Cell value = blocks_[cell >> kBlockBits][cell & (kBlockCells - 1)];
    // Offsets count from the new pool's start: with textsFrom 7, a text at 10 moves to 3.
    if (value.kind == Variant::Kind::Text) value.payload -= static_cast<int64_t>(textsFrom);
    tail.PushCell(value);
  }
  return tail;
}

Variant RowTable::Value(size_t row, size_t column) const {
  const ValueView view = View(row, column);
  switch (view.kind) {
    case Variant::Kind::Null:
      return Variant();
    case Variant::Kind::Integer:
      return Variant(view.integer);
    case Variant::Kind::Boolean:
      return Variant(view.integer != 0);
    case Variant::Kind::Float:
      return Variant(view.real);
    case Variant::Kind::DateTime:
      return Variant::FromDateTime(view.real);
    case Variant::Kind::Text:
      // Copied out of the pool, so the Variant outlives a later Append or Clear, which a view may
      // not.
      return Variant(std::string(view.text));
  }
  return Variant();
}

}  // namespace trct
