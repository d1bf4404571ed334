// The character grid of a text page, and UTF-8 text split into characters.
#include "runtime/render/char_grid.h"

#include <algorithm>

namespace trct {

namespace {

// The length of the sequence a lead byte starts, or 0 for a byte that
// cannot start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 would pass U+10FFFF, so
  // neither is accepted.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::vector<std::string> SplitUtf8(std::string_view text) {
  std::vector<std::string> characters;
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = SequenceLength(lead);
    for (size_t i = 1; i < length; ++i) {
      // Setting the length to 0 marks the sequence as broken and also ends this loop.
      if (at + i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at + i]))) length = 0;
    }
    if (length == 0) {
      characters.emplace_back("?");
      // Only the lead byte is skipped, so a valid character right after it survives: 0xE2 followed
      // by "A" gives "?" and "A". A sequence cut off after two of its three bytes gives two "?".
      ++at;
    } else if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
      characters.emplace_back(" ");
      ++at;
    } else {
      characters.emplace_back(text.substr(at, length));
      at += length;
    }
  }
  return characters;
}

CharGrid::CharGrid(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      cells_(static_cast<size_t>(std::max(rows, 0)),
             std::vector<std::string>(static_cast<size_t>(std::max(columns, 0)), " ")) {}

void CharGrid::Put(int row, int column, const std::vector<std::string>& characters) {
  if (row < 0 || row >= rows_) return;
  std::vector<std::string>& cells = cells_[static_cast<size_t>(row)];
  for (size_t i = 0; i < characters.size(); ++i) {
    // The sum is taken in a wider signed type, so a large column does not overflow and a negative
    // one stays negative. Writing "abc" at column -2 leaves only "c", in cell 0.
    const long long cell = static_cast<long long>(column) + static_cast<long long>(i);
    if (cell < 0) continue;
    // Only this row grows, and any gap before the new cell is filled with blanks; Columns() keeps
    // its initial value.
    if (static_cast<size_t>(cell) >= cells.size()) cells.resize(static_cast<size_t>(cell) + 1, " ");
    cells[static_cast<size_t>(cell)] = characters[i];
  }
}

std::vector<std::string> CharGrid::Lines() const {
  std::vector<std::string> lines;
  for (const std::vector<std::string>& cells : cells_) {
    std::string line;
    for (const std::string& cell : cells) line += cell;
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(std::move(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace trct
