// The printed pages as a model that renderers draw: every page a list of
// placed items (texts, boxes, lines) in absolute millimetres from the page's
// top-left corner. The model knows nothing of any output format.
#pragma once

#include <string>
#include <vector>

#include "runtime/definition/report_definition.h"

namespace trct {

struct PlacedItem {
  enum class Kind { Text, Box, Line };
  Kind kind = Kind::Text;
  double x = 0, y = 0, w = 0, h = 0;  // Line: from (x, y) to (x + w, y + h)
  std::string text;
  double fontSize = 7;
  bool bold = false;
  Align align = Align::Left;
  bool shade = false;  // Box: grey fill and no border; otherwise an outline
};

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
