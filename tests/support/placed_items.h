// Items of a page model, placed as a test needs them: the renderers' tests
// draw such items without running the page engine.
#pragma once

#include <string>
#include <utility>

#include "runtime/engine/page_model.h"

namespace trct::support {

// A box (an outline, or with `shade` a grey fill) or a line from (x, y) to
// (x + w, y + h).
inline PlacedItem PlacedShape(PlacedItem::Kind kind, double x, double y, double w, double h, bool shade = false) {
  PlacedItem item;
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.w = w;
  item.h = h;
  item.shade = shade;
  return item;
}

inline PlacedItem PlacedText(std::string text, double x, double y, double w, double h, double size,
                             Align align = Align::Left, bool bold = false) {
  PlacedItem item = PlacedShape(PlacedItem::Kind::Text, x, y, w, h);
  item.text = std::move(text);
  item.fontSize = size;
  item.align = align;
  item.bold = bold;
  return item;
}

}  // namespace trct::support
