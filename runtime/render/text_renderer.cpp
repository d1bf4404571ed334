// The plain-text renderer: page items mapped from millimetres to character
// cells.
#include "runtime/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/char_grid.h"
#include "runtime/rtl/atomic_file.h"

namespace trct {

namespace {

constexpr double kHorizontalSlack = 0.5;  // mm of rise still drawn as a horizontal line

int CellsIn(double mm, double cellMm) { return static_cast<int>(std::ceil(mm / cellMm - 1e-9)); }
int NearestCell(double mm, double cellMm) { return static_cast<int>(std::floor(mm / cellMm + 0.5)); }
int CellHolding(double mm, double cellMm) { return static_cast<int>(std::floor(mm / cellMm)); }

void DrawLine(CharGrid& grid, const PlacedItem& line) {
  if (std::abs(line.h) > kHorizontalSlack) return;
  const double left = std::min(line.x, line.x + line.w);
  const int from = NearestCell(left, kTextColumnMm);
  const int to = NearestCell(left + std::abs(line.w), kTextColumnMm);
  if (to <= from) return;
  grid.Put(CellHolding(line.y, kTextLineMm), from, std::vector<std::string>(static_cast<size_t>(to - from), "_"));
}

void DrawText(CharGrid& grid, const PlacedItem& text) {
  const int row = CellHolding(text.y + text.h / 2, kTextLineMm);
  const int column = NearestCell(text.x, kTextColumnMm);
  const int width = text.w > 0 ? std::max(1, NearestCell(text.w, kTextColumnMm)) : grid.Columns() - column;
  if (width <= 0) return;
  std::vector<std::string> characters = SplitUtf8(text.text);
  if (characters.size() > static_cast<size_t>(width)) characters.resize(static_cast<size_t>(width));
  const int room = width - static_cast<int>(characters.size());
  int offset = 0;
  if (text.align == Align::Right) offset = room;
  if (text.align == Align::Center) offset = room / 2;
  grid.Put(row, column + offset, characters);
}

std::vector<std::string> PageLines(const PageDef& def, const Page& page) {
  CharGrid grid(CellsIn(def.width, kTextColumnMm), CellsIn(def.height, kTextLineMm));
  for (const PlacedItem& item : page.items) {
    if (item.kind == PlacedItem::Kind::Line) DrawLine(grid, item);
  }
  for (const PlacedItem& item : page.items) {
    if (item.kind == PlacedItem::Kind::Text) DrawText(grid, item);
  }
  return grid.Lines();
}

// The text of a page, after the form feed that separates it from the one
// before.
void AppendPageText(std::string& text, const PageDef& def, const Page& page, bool first) {
  if (!first) text += "\f\n";
  for (const std::string& line : PageLines(def, page)) text += line + "\n";
}

}  // namespace

std::string RenderText(const PageModel& model) {
  std::string text;
  for (size_t i = 0; i < model.pages.size(); ++i) AppendPageText(text, model.page, model.pages[i], i == 0);
  return text;
}

void WriteTextFile(const PageModel& model, const std::string& path) { WriteFileAtomically(path, RenderText(model)); }

TextFileWriter::TextFileWriter(const std::string& path, const PageDef& page)
    : page_(page), file_(std::make_unique<AtomicFile>(path)) {}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::AddPage(const Page& page) {
  std::string text;
  AppendPageText(text, page_, page, first_);
  first_ = false;
  file_->Write(text);
}

void TextFileWriter::Commit() { file_->Commit(); }

}  // namespace trct
