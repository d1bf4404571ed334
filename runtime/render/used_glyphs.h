// The glyphs a document uses of each font, as one drawing thread records
// them: each drawing thread of a document records in a set of its own,
// without a lock, and the document merges the sets when it writes its
// fonts (see pdf_fonts.h).
//
// Per font (by its number in FontRegistry): which glyphs are used, and for
// each the character it was shaped for when that character is the glyph's
// own (the one the font maps to it), the glyph's text in the ToUnicode
// map. A glyph met for several characters (a font that draws two alike)
// keeps the smallest, so the merged sets do not depend on which thread drew
// which page.
//
// Each set has a serial number of its own, never reused in the process: a
// shaped text remembers the set it was last recorded in, and a shaper kept
// from one document to the next records a cached text again in the next
// document's set.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trct {

// Calls `visit(index)` for each bit set in `words`, in order, a word at a
// time: the thousands of glyph ids a font has and a document does not use
// cost a few words, not a test each.
template <typename Visit>
void ForEachBit(const std::vector<std::uint64_t>& words, Visit visit) {
  for (std::size_t w = 0; w < words.size(); ++w) {
    for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
      visit(static_cast<std::uint32_t>(64 * w + static_cast<std::size_t>(std::countr_zero(bits))));
    }
  }
}

class UsedGlyphs {
 public:
  UsedGlyphs();

  struct Font {
    std::vector<std::uint64_t> glyphs;  // a bit by glyph id, 64 a word
    std::vector<char32_t> characters;   // by glyph id; 0: none of its own
    bool Used() const { return !glyphs.empty(); }
    bool Has(std::uint32_t glyph) const {
      return glyph / 64 < glyphs.size() && (glyphs[glyph / 64] >> (glyph % 64) & 1) != 0;
    }
    // Calls `visit(glyph)` for each glyph used, in id order.
    template <typename Visit>
    void ForEachGlyph(Visit visit) const {
      ForEachBit(glyphs, visit);
    }
  };

  // Records `glyph` of `font`, with its own character (0 when it has none).
  // Inline for a font and glyph the set has room for already: every glyph
  // of every new text comes here.
  void Add(int font, std::uint32_t glyph, char32_t character) {
    const auto slot = static_cast<std::size_t>(font);
    if (slot < fonts_.size() && glyph < fonts_[slot].characters.size()) {
      Mark(fonts_[slot], glyph, character);
    } else {
      AddGrowing(font, glyph, character);
    }
  }
  // Adds what `other` records.
  void Merge(const UsedGlyphs& other);

  // By font number; a font not used is empty.
  const std::vector<Font>& Fonts() const { return fonts_; }
  std::uint64_t Serial() const { return serial_; }

 private:
  // Records a glyph the font's vectors have room for.
  static void Mark(Font& used, std::uint32_t glyph, char32_t character) {
    used.glyphs[glyph / 64] |= std::uint64_t{1} << (glyph % 64);
    char32_t& kept = used.characters[glyph];
    if (character != 0 && (kept == 0 || character < kept)) kept = character;
  }
  // Records a glyph, making room for it first.
  static void Keep(Font& used, std::uint32_t glyph, char32_t character);
  void AddGrowing(int font, std::uint32_t glyph, char32_t character);

  std::vector<Font> fonts_;
  std::uint64_t serial_;
};

}  // namespace trct
