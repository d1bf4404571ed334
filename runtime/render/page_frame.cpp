// The frame of a page (see page_frame.h).
#include "runtime/render/page_frame.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/render/page_content.h"

namespace trct {

namespace {

// The renderer's font (DejaVu Sans) keeps its glyphs within 1.164 em of line
// height and a tenth of an em beside their advances; the ink is taken a
// little taller than that. Two inks closer than a quarter of a millimetre
// count as overlapping, so that they do not share a pixel's edge either at
// the resolutions a page is looked at.
constexpr double kLineHeightEm = 1.2;
constexpr double kSideBearingEm = 0.1;
constexpr double kInkPadMm = 0.25;

// Where an item may put ink, in millimetres from the page's top-left corner.
struct Ink {
  double left, top, right, bottom;
  bool Overlaps(const Ink& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
};

Ink InkOf(const PlacedItem& item, double pageWidthMm) {
  Ink ink{};
  switch (item.kind) {
    case PlacedItem::Kind::Text: {
      // One line, or the engine's two, centred in the item's height and set
      // within its room; a line too long is cut or clipped to the room.
      const double em = item.fontSize / kPointsPerMm;
      const double lines = item.secondLine == 0 ? 1 : 2;
      const double half = lines * kLineHeightEm * em / 2;
      const double room = TextRoomPoints(item, pageWidthMm) / kPointsPerMm;
      ink = {item.x - kSideBearingEm * em, item.y + item.h / 2 - half, item.x + room + kSideBearingEm * em,
             item.y + item.h / 2 + half};
      break;
    }
    case PlacedItem::Kind::Box: {
      const double stroke = item.shade ? 0 : kLineWidthPt / kPointsPerMm / 2;
      ink = {item.x - stroke, item.y - stroke, item.x + item.w + stroke, item.y + item.h + stroke};
      break;
    }
    case PlacedItem::Kind::Line: {
      const double stroke = kLineWidthPt / kPointsPerMm / 2;
      ink = {std::min(item.x, item.x + item.w) - stroke, std::min(item.y, item.y + item.h) - stroke,
             std::max(item.x, item.x + item.w) + stroke, std::max(item.y, item.y + item.h) + stroke};
      break;
    }
  }
  return ink;
}

Ink Padded(const Ink& ink) {
  return {ink.left - kInkPadMm, ink.top - kInkPadMm, ink.right + kInkPadMm, ink.bottom + kInkPadMm};
}

// The items that stay on the page, found by the strips of the page their ink
// crosses, so that a fixed item is checked against its neighbours only.
class StayingItems {
 public:
  void Clear() {
    items_.clear();
    for (std::vector<std::size_t>& strip : strips_) strip.clear();
  }
  void Add(const Ink& ink, bool variable, bool shade) {
    items_.push_back(Staying{ink, variable, shade});
    for (std::size_t s = Strip(ink.top); s <= Strip(ink.bottom); ++s) {
      if (s >= strips_.size()) strips_.resize(s + 1);
      strips_[s].push_back(items_.size() - 1);
    }
  }
  // Black laid over black looks the same in either order, so a fixed item
  // that stays holds back only what a grey shade is part of; a text whose
  // words change from page to page holds back any fixed item near it.
  bool Block(const Ink& ink, bool shade) const {
    for (std::size_t s = Strip(ink.top); s <= Strip(ink.bottom) && s < strips_.size(); ++s) {
      for (const std::size_t i : strips_[s]) {
        const Staying& staying = items_[i];
        if ((staying.variable || staying.shade || shade) && staying.ink.Overlaps(ink)) return true;
      }
    }
    return false;
  }

 private:
  static constexpr double kStripMm = 10;
  static constexpr std::size_t kLastStrip = 255;  // and below it, whatever lies off the page
  static std::size_t Strip(double y) {
    return y <= 0 ? 0 : std::min(kLastStrip, static_cast<std::size_t>(y / kStripMm));
  }
  struct Staying {
    Ink ink;        // padded
    bool variable;  // blocks every fixed item it overlaps
    bool shade;
  };
  std::vector<Staying> items_;
  std::vector<std::vector<std::size_t>> strips_;
};

void Combine(std::size_t& hash, std::size_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
}

}  // namespace

// Each fixed item is checked against the items that stay on the page before
// it: a page holds a few hundred items, a hundred or so of them variable.
void SplitFrame(const Page& page, double pageWidthMm, FrameSplit& split) {
  split.frame.clear();
  split.rest.clear();
  thread_local StayingItems staying;  // room reused from page to page
  staying.Clear();
  for (const PlacedItem& item : page.items) {
    const Ink ink = InkOf(item, pageWidthMm);
    const bool shade = item.kind == PlacedItem::Kind::Box && item.shade;
    if (item.fixed && !staying.Block(ink, shade)) {
      split.frame.push_back(&item);
    } else {
      split.rest.push_back(&item);
      staying.Add(Padded(ink), !item.fixed, shade);
    }
  }
}

// Geometry and sizes only: parts that share a layout hash alike and are told
// apart by SameItems, which stops at the first word that differs.
std::size_t ItemsHash(const std::vector<const PlacedItem*>& part) {
  std::size_t hash = part.size();
  for (const PlacedItem* item : part) {
    Combine(hash, static_cast<std::size_t>(item->kind));
    // The numbers' bits: equal numbers have equal bits (but for 0 and -0,
    // which then only miss a match).
    for (const double v : {item->x, item->y, item->w, item->h, item->fontSize}) {
      Combine(hash, std::bit_cast<std::uint64_t>(v));
    }
    Combine(hash, item->text.size());  // the words are left to the comparison, which tells them apart
    Combine(hash, static_cast<std::size_t>(item->bold) | static_cast<std::size_t>(item->shade) << 1 |
                      static_cast<std::size_t>(item->align) << 2);
    Combine(hash, item->secondLine);
  }
  return hash;
}

bool SameItems(const std::vector<PlacedItem>& items, const std::vector<const PlacedItem*>& part) {
  return items.size() == part.size() &&
         std::equal(items.begin(), items.end(), part.begin(),
                    [](const PlacedItem& kept, const PlacedItem* item) { return kept == *item; });
}

}  // namespace trct
