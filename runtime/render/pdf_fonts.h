// The fonts a PDF document embeds: every font its pages' glyphs come from,
// with the glyphs used from it, their widths and the characters they show.
//
// Each drawing thread of the document records the glyphs it draws in a set
// of its own (NewGlyphSet; see used_glyphs.h), without a lock; Write merges
// the sets and writes each font used as a Type 0 font with Identity-H
// encoding over a CID font whose glyph ids are the font's own: the font
// program is a subset holding only the glyphs used (their ids kept; made
// once per glyph set, see font_subset_cache.h), the widths array lists
// those glyphs' advances, and a ToUnicode map gives each glyph the
// character it was shaped for, so that the text can be searched and copied.
//
// The fonts come in the order of their numbers in FontRegistry for the
// family's own, then the others by resource name; neither depends on the
// threads, so the document does not.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/render/used_glyphs.h"

namespace trct {

class PdfObjectWriter;

class PdfFonts {
 public:
  PdfFonts();
  ~PdfFonts();
  PdfFonts(const PdfFonts&) = delete;
  PdfFonts& operator=(const PdfFonts&) = delete;

  // A set for one drawing thread to record its glyphs in, kept as long as
  // the document. Locks.
  UsedGlyphs& NewGlyphSet();

  // The resource name of a font (by its number in FontRegistry) in content
  // streams.
  static std::string_view ResourceName(int font);

  // Writes every font's objects, once the drawing threads are done: each
  // font used, its resource name and the number of its Type 0 object, for
  // the resources to name. Raises Exception when a subset cannot be made.
  std::vector<std::pair<std::string, int>> Write(PdfObjectWriter& out);

 private:
  std::mutex mutex_;
  std::deque<UsedGlyphs> sets_;
};

}  // namespace trct
