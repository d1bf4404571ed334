// A page of the model as a PDF content stream.
//
// The stream starts by turning the page's coordinates so that y grows
// downwards from the top-left corner, as in the model (points, not
// millimetres); everything after it is placed in those coordinates.
//
// What each placed item becomes:
// - Text: its glyph runs (TextShaper), at the item's font size, in black, on
//   one line aligned left, centred or right within the item's width and
//   centred vertically in its height; a text the engine wrapped, on its two
//   lines, each aligned so and the pair centred. A line wider than its width is cut
//   with an ellipsis at the end, so its start stays where it was aligned;
//   only when even the ellipsis is wider than the room (a box a glyph wide)
//   is it clipped, from its start. A text of width 0 has room to the page's
//   right edge; a text of no font size draws nothing. Glyphs that stand for
//   other text (the ellipsis for the cut words) carry it as the span's
//   actual text, so a search or a copy finds the whole text.
// - Box: an outline of kLineWidthPt; a shaded box is a light-grey fill
//   (kShadeGrey) without an outline.
// - Line: a straight line of kLineWidthPt, butt ends.
// Items are drawn in the page's order, so a shade laid first stays beneath
// the text on it.
#pragma once

#include <string>

#include "runtime/engine/page_model.h"

namespace trct {

class TextShaper;

inline constexpr double kLineWidthPt = 0.5;
inline constexpr double kShadeGrey = 0.85;  // 0 black, 1 white

// Appends the content stream of `page` (of a page `pageWidthMm` by
// `pageHeightMm`) to `out`: its start, then each item.
void EncodePageContent(const Page& page, double pageWidthMm, double pageHeightMm, TextShaper& shaper, std::string& out);

// The start of a page's content stream: the coordinates turned, black, the
// line width. Every item drawn after it needs that state alone (each sets
// its own font and position, and a shade puts the black back), so an item
// draws the same wherever it comes after the start, even inside a form
// object drawn from the page.
void EncodePageStart(double pageHeightMm, std::string& out);
// One item of a page `pageWidthMm` wide, in the state EncodePageStart sets.
void EncodeItem(const PlacedItem& item, double pageWidthMm, TextShaper& shaper, std::string& out);

}  // namespace trct
