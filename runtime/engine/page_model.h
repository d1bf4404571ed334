// The printed pages as a model that renderers draw: every page a list of
// placed items (texts, boxes, lines) in absolute millimetres from the page's
// top-left corner. The model knows nothing of any output format.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/definition/report_definition.h"

namespace trct {

inline constexpr double kPointsPerMm = 72.0 / 25.4;

struct PlacedItem {
  enum class Kind { Text, Box, Line };
  Kind kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // Line: from (x, y) to (x + w, y + h)
  std::string text;
  double fontSize = 7;  // Text: the size the engine fitted it in
  bool bold = false;
  Align align = Align::Left;
  bool shade = false;  // Box: grey fill and no border; otherwise an outline
  // Text: where its second line starts, in bytes (the blank before it is
  // not drawn); 0 for a text on one line.
  std::size_t secondLine = 0;
  bool figure = false;  // Text: a figure, which no renderer may cut
  // The item shows only what the definition says: a box, a line, a label
  // without page marks, the shade or outline of a label or field. It is the
  // same on every page where its section stands at the same place, whatever
  // the data, so a renderer may draw such items once for many pages.
  bool fixed = false;

  bool operator==(const PlacedItem&) const = default;
};

// The width a text item has to be set in, in points: its own, or for an
// item of width 0, the rest of the page to the right. The engine fits the
// text to it and the renderers lay it out in it, the same number for both.
inline double TextRoomPoints(const PlacedItem& text, double pageWidthMm) {
  const double x = text.x * kPointsPerMm;
  return text.w > 0 ? text.w * kPointsPerMm : pageWidthMm * kPointsPerMm - x;
}

struct Page {
  std::vector<PlacedItem> items;
  // The document the page belongs to, when the host names one (the
  // contract it was printed for), so that a print can be split into one
  // file per document; empty otherwise.
  std::string document;
};

struct PageModel {
  PageDef page;
  std::vector<Page> pages;
};

}  // namespace trct
