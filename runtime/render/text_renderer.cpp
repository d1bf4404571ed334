// The plain-text renderer: page items mapped from millimetres to character
// cells.
#include "runtime/render/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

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

constexpr double kTouchingMm = 0.5;  // boxes this close count as one run

// A text as the grid shows it: its characters and its box, in cells.
struct GridText {
  double leftMm = 0, rightMm = 0;  // the box, for telling boxes that touch
  int boxStart = 0, boxEnd = 0;    // columns [boxStart, boxEnd)
  int start = 0;                   // where it starts when nothing is in the way
  std::vector<std::string> characters;
  bool figure = false;
  Align align = Align::Left;
};

GridText ToGrid(const PlacedItem& text, int columns) {
  GridText cell;
  cell.leftMm = text.x;
  cell.rightMm = text.w > 0 ? text.x + text.w : -1;
  cell.boxStart = NearestCell(text.x, kTextColumnMm);
  cell.boxEnd = text.w > 0 ? cell.boxStart + std::max(1, NearestCell(text.w, kTextColumnMm)) : columns;
  cell.characters = SplitUtf8(text.text);
  cell.figure = text.figure;
  cell.align = text.align;
  return cell;
}

// Prose cut to its box; the text aligned in it. A figure longer than its
// box keeps every character and overflows it on the side away from its
// alignment (an amount aligned right grows to the left).
void AlignInBox(GridText& text) {
  const int width = text.boxEnd - text.boxStart;
  if (!text.figure && text.characters.size() > static_cast<size_t>(std::max(width, 0))) {
    text.characters.resize(static_cast<size_t>(std::max(width, 0)));
  }
  const int room = width - static_cast<int>(text.characters.size());
  int offset = 0;
  if (text.align == Align::Right) offset = room;
  if (text.align == Align::Center) offset = static_cast<int>(std::floor(room / 2.0));
  text.start = std::max(0, text.boxStart + offset);
}

bool Touch(const GridText& left, const GridText& right) {
  return left.align == Align::Left && right.align == Align::Left && left.rightMm >= 0 && right.rightMm >= 0 &&
         std::abs(right.leftMm - left.rightMm) <= kTouchingMm;
}

// Texts of boxes that touch side by side, left aligned (street type,
// street, number, complement), read as one text with a blank between the
// parts when the whole fits their boxes; the grid's rounding of each box to
// whole cells would otherwise join some parts and spread others.
std::vector<GridText> JoinRuns(std::vector<GridText> texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const GridText& a, const GridText& b) { return a.leftMm < b.leftMm; });
  std::vector<GridText> joined;
  for (size_t first = 0; first < texts.size();) {
    size_t last = first;
    GridText run = texts[first];
    while (last + 1 < texts.size() && Touch(texts[last], texts[last + 1])) {
      ++last;
      run.characters.emplace_back(" ");
      run.characters.insert(run.characters.end(), texts[last].characters.begin(), texts[last].characters.end());
      run.rightMm = texts[last].rightMm;
      run.boxEnd = texts[last].boxEnd;
      run.figure = run.figure || texts[last].figure;
    }
    if (last > first && run.characters.size() <= static_cast<size_t>(run.boxEnd - run.boxStart)) {
      joined.push_back(std::move(run));
    } else {
      joined.insert(joined.end(), texts.begin() + static_cast<long>(first),
                    texts.begin() + static_cast<long>(last) + 1);
    }
    first = last + 1;
  }
  return joined;
}

// The texts of one grid line, left to right, each at least one blank after
// the one before: a text in the way pushes the next one right (the line
// grows), and prose stops a blank short of the next figure, which keeps its
// column, so parts never run together and a figure is never covered.
void DrawRow(CharGrid& grid, int row, std::vector<GridText> texts) {
  texts = JoinRuns(std::move(texts));
  for (GridText& text : texts) AlignInBox(text);
  std::stable_sort(texts.begin(), texts.end(), [](const GridText& a, const GridText& b) { return a.start < b.start; });
  int free = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const int start = std::max(texts[i].start, free);
    size_t count = texts[i].characters.size();
    if (!texts[i].figure) {
      for (size_t next = i + 1; next < texts.size(); ++next) {
        if (!texts[next].figure || texts[next].start <= start) continue;
        count = std::min(count, static_cast<size_t>(texts[next].start - 1 - start));
        break;
      }
    }
    if (count == 0) continue;
    texts[i].characters.resize(count);
    grid.Put(row, start, texts[i].characters);
    free = start + static_cast<int>(count) + 1;
  }
}

void DrawTexts(CharGrid& grid, const Page& page) {
  std::map<int, std::vector<GridText>> rows;
  for (const PlacedItem& item : page.items) {
    if (item.kind != PlacedItem::Kind::Text) continue;
    GridText text = ToGrid(item, grid.Columns());
    if (text.boxEnd - text.boxStart <= 0) continue;
    rows[CellHolding(item.y + item.h / 2, kTextLineMm)].push_back(std::move(text));
  }
  for (auto& [row, texts] : rows) DrawRow(grid, row, std::move(texts));
}

std::vector<std::string> PageLines(const PageDef& def, const Page& page) {
  CharGrid grid(CellsIn(def.width, kTextColumnMm), CellsIn(def.height, kTextLineMm));
  for (const PlacedItem& item : page.items) {
    if (item.kind == PlacedItem::Kind::Line) DrawLine(grid, item);
  }
  DrawTexts(grid, page);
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
