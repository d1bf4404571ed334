// The glyphs a drawing thread used (see used_glyphs.h).
#include "runtime/render/used_glyphs.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace trct {

namespace {

// Starts at 1, so no set gets serial 0, the value a ShapedText's recordedIn has before it is first
// recorded.
std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

void UsedGlyphs::Keep(Font& used, std::uint32_t glyph, char32_t character) {
  if (glyph >= used.characters.size()) {
    // Both vectors grow together, so Add need only check the size of `characters`: glyph 130 gives
    // 3 words and 131 characters.
    used.glyphs.resize(glyph / 64 + 1);
    used.characters.resize(glyph + 1);
  }
  Mark(used, glyph, character);
}

// Relaxed order is enough: the serials need only differ, and the counter publishes no other data.
UsedGlyphs::UsedGlyphs() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

void UsedGlyphs::AddGrowing(int font, std::uint32_t glyph, char32_t character) {
  const auto slot = static_cast<std::size_t>(font);
  if (slot >= fonts_.size()) fonts_.resize(slot + 1);
  Keep(fonts_[slot], glyph, character);
}

void UsedGlyphs::Merge(const UsedGlyphs& other) {
  if (other.fonts_.size() > fonts_.size()) fonts_.resize(other.fonts_.size());
  for (std::size_t f = 0; f < other.fonts_.size(); ++f) {
    const Font& from = other.fonts_[f];
    // A character of 0 still marks the glyph but leaves one already kept.
    from.ForEachGlyph([&](std::uint32_t glyph) { Keep(fonts_[f], glyph, from.characters[glyph]); });
  }
}

}  // namespace trct
