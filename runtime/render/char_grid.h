// A page of text as a grid of character cells, for the plain-text renderer.
//
// A character here is one UTF-8 code point, so accented letters take one
// cell like any other. Texts are written cell by cell from a starting
// column; a row grows to the right to hold what is written past its last
// column (a figure is never cut), what falls above, below or left of the
// grid is dropped, and a later write covers an earlier one. Lines() gives
// the rows with trailing blanks trimmed and the empty rows at the bottom
// left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trct {

// The characters of a UTF-8 text. A byte that does not start a well-formed
// sequence becomes "?", and control characters (line breaks, tabs, form
// feeds) become a blank, so that a text never breaks the grid's lines.
std::vector<std::string> SplitUtf8(std::string_view text);

class CharGrid {
 public:
  CharGrid(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Writes characters from (row, column) rightwards.
  void Put(int row, int column, const std::vector<std::string>& characters);
  std::vector<std::string> Lines() const;

 private:
  int columns_;
  int rows_;
  std::vector<std::vector<std::string>> cells_;  // row by row; each cell one character
};

}  // namespace trct
