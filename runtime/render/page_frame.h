// The frame of a page: the fixed items (see PlacedItem::fixed) that can be
// drawn before everything else on it without changing how the page looks,
// so that the frame of a form, the same on every copy, is drawn once as a
// form object that each page draws first.
//
// Drawing the frame first moves its items ahead of the page's other items.
// That changes nothing where the items moved past do not touch: a fixed item
// joins the frame only when its ink overlaps none of the items before it that
// stay on the page, and otherwise stays on the page in its place (a shade
// laid over a field's text keeps covering it, an outline drawn after a text
// stays after it). Both parts keep the page's order among their own items.
//
// The split depends only on the items, so the same page gives the same frame
// on any thread.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/engine/page_model.h"

namespace trct {

struct FrameSplit {
  std::vector<const PlacedItem*> frame;  // drawn first, as a form object
  std::vector<const PlacedItem*> rest;   // drawn after it, in the page's order
};

// Splits the items of a page `pageWidthMm` wide into `split` (its vectors
// are cleared first, their room kept).
void SplitFrame(const Page& page, double pageWidthMm, FrameSplit& split);

// A hash of a part's items, equal for equal items.
std::size_t ItemsHash(const std::vector<const PlacedItem*>& part);
// Whether a part's items are `items`, one for one.
bool SameItems(const std::vector<PlacedItem>& items, const std::vector<const PlacedItem*>& part);

}  // namespace trct
