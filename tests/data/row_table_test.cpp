// The compact row table: the tail a window keeps when it drops the rows it
// has passed reads the same values as those rows did.
#include "runtime/data/row_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trct {
namespace {

std::vector<std::vector<Variant>> Rows() {
  std::vector<std::vector<Variant>> rows;
  for (int i = 0; i < 70000; ++i) {  // past one block of values
    rows.push_back({Variant(i), i % 3 == 0 ? Variant() : Variant("texto " + std::to_string(i)),
                    Variant::FromDateTime(45000.0 + i), Variant(i % 2 == 0), Variant(i * 0.25)});
  }
  rows[69999][1] = Variant(std::string());
  return rows;
}

TEST(RowTableTail, ReadsTheRowsFromItsFirstOnAndTakesMoreRows) {
  const std::vector<std::vector<Variant>> rows = Rows();
  RowTable table(5);
  for (const auto& row : rows) table.Append(row);
  for (size_t first : {size_t{0}, size_t{1}, size_t{3}, size_t{13107}, size_t{69999}, size_t{70000}, size_t{90000}}) {
    RowTable tail = table.Tail(first);
    const size_t kept = first < rows.size() ? rows.size() - first : 0;
    ASSERT_EQ(tail.RowCount(), kept) << first;
    for (size_t row = 0; row < kept; row += 997) {
      for (size_t column = 0; column < 5; ++column) {
        EXPECT_EQ(tail.Value(row, column), rows[first + row][column]) << first << " " << row << " " << column;
      }
    }
    if (kept > 0) {
      EXPECT_EQ(tail.Value(kept - 1, 1), rows.back()[1]);
    }
    tail.Append(rows[4]);
    EXPECT_EQ(tail.Value(kept, 1), rows[4][1]) << first;
    tail.Clear();
    EXPECT_EQ(tail.RowCount(), 0u);
    tail.Append(rows[5]);
    EXPECT_EQ(tail.Value(0, 1), rows[5][1]);
  }
}

}  // namespace
}  // namespace trct
