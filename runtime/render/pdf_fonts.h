// The fonts a PDF document embeds: every font file the shaped texts use,
// with the glyphs used from it, their widths and the characters they show.
//
// A font is known by its file and face index, so shapers of different
// threads (each with pango's font map of its own) share one entry per font.
// At the end of the document each font is written as a Type 0 font with
// Identity-H encoding over a CID font whose glyph ids are the font's own:
// the font program is a subset holding only the glyphs used (their ids
// kept), the widths array lists those glyphs' advances, and a ToUnicode map
// gives each glyph the character it was shaped for, so that the text can be
// searched and copied. A glyph shaped for several characters (a font that
// draws two characters alike) maps to the smallest, so the document does
// not depend on the order in which pages were drawn.
//
// Thread-safe: the methods lock.
#pragma once

#include <hb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace trct {

class PdfObjectWriter;

class PdfFonts {
 public:
  PdfFonts();
  ~PdfFonts();
  PdfFonts(const PdfFonts&) = delete;
  PdfFonts& operator=(const PdfFonts&) = delete;

  // The index of the font of `file` (face `index`), registered on first
  // use. Raises Exception when the file cannot be read as a font.
  int FontOf(const std::string& file, int index);
  // A glyph of a run just shaped, with the one character it was shaped
  // for (0 when it stands for several, or for none).
  struct GlyphUse {
    std::uint32_t glyph = 0;
    char32_t character = 0;
  };
  // Records the glyphs of a run; gives for each its advance in thousandths
  // of the font size (as the widths array of the document says) and whether
  // its character is its own: the one the font maps to it, which then is
  // the glyph's text in the ToUnicode map.
  void UseGlyphs(int font, const std::vector<GlyphUse>& uses, std::vector<double>& advances,
                 std::vector<bool>& ownCharacter);

  // The resource name of a font in content streams ("F0", "F1", ...).
  static std::string ResourceName(int font) { return "F" + std::to_string(font); }

  // Writes every font's objects; the number of font i's Type 0 object is
  // the i-th of the result, for the resources to name. Raises Exception when
  // a subset cannot be made.
  std::vector<int> Write(PdfObjectWriter& out);

  // A font file and what the document uses of it (pdf_fonts.cpp).
  struct Face;

 private:
  Face& At(int font);
  std::mutex mutex_;
  std::vector<std::unique_ptr<Face>> faces_;
  std::map<std::pair<std::string, int>, int> byFile_;
};

}  // namespace trct
