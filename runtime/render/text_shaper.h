// Text shaped once and drawn many times: the glyphs the PDF writer puts on
// its pages.
//
// Pango lays a text out (font choice and fallback, kerning, ligatures,
// ellipsis); what the writer needs of the layout is kept as glyph runs: per
// run the font (see FontRegistry) and per glyph its id and position
// from the text's origin, plus the clusters that tie glyphs to the text they
// stand for. The layout itself is dropped at once, so a cached text costs a
// few bytes per glyph.
//
// A form repeats most of its texts on every copy (captions, headings,
// "0,00"), so a text shaped for a text, size, weight and width is kept and
// reused wherever the same request comes back. The cache has two
// generations of at most kMaxTexts texts each: a text found in the older
// one moves to the newer, and when the newer is full the older is dropped
// and the newer takes its place. Memory stays bounded on a long batch whose
// amounts and names never repeat, while the captions, used on every page,
// are never dropped. The generations are small on purpose: every drawing
// thread has its own cache, and a small one is also the faster to look up
// (at 10,000 contracts 2,048 texts draw faster than 12,288, and 15 threads
// hold about 200 MB less).
//
// A text wider than its room is ellipsized at the end ("Metalúrgica Vale
// do Ti…"): the reader sees that something was cut. The text is one line: a
// line break in it shows as a glyph rather than starting a second line.
// Invalid UTF-8 bytes are drawn as U+FFFD.
//
// Most texts of a form are plain: Latin letters with Portuguese accents,
// digits and punctuation, all in the family's own font, fitting their room.
// Those are shaped with harfbuzz directly, with the font, size, script and
// language pango would use and at pango's scale, which gives the glyphs and
// positions pango gives, without its layout machinery; any other text (a
// character outside that set or missing from the font, a text to cut) goes
// through pango. Amounts, dates and other numbers, made only of digits
// and the signs around them, are placed glyph after glyph by the font's
// advances without shaping at all, once it was checked for the font and
// size that shaping any two of those characters does no more than that.
//
// The pango context uses metrics that do not depend on any output device:
// no hinting and unrounded glyph positions, so the text is placed as the
// font's design says, the same on every machine with the same fonts. The
// language is fixed so that shaping does not follow the process's locale.
// A shaper belongs to one thread (pango's font map is per thread) and may
// outlive documents: a thread that draws one document after another keeps
// its shaper and its cache, and records the glyphs each text uses in the
// set of the document it draws (RecordGlyphsIn), a cached text once per
// document.
#pragma once

#include <hb.h>
#include <pango/pango.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/rtl/text_keyed_cache.h"

namespace trct {

class UsedGlyphs;

struct PositionedGlyph {
  std::uint32_t id = 0;
  double x = 0;            // points right of the text's origin
  double y = 0;            // points below the top of the text's box
  double advance = 0;      // the font's advance, thousandths of the size
  char32_t character = 0;  // the character it shows when that is its own (see UsedGlyphs); 0: none
};

// Glyphs that stand for a piece of text other than their own characters
// (an ellipsis for the cut words, a ligature): the document carries that
// text beside them, so that a search or a copy finds it.
struct ReplacedText {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  std::string text;
};

struct GlyphRun {
  int font = 0;     // number in FontRegistry
  double size = 0;  // points
  std::vector<PositionedGlyph> glyphs;
  std::vector<ReplacedText> replaced;  // in glyph order
};

struct ShapedText {
  std::vector<GlyphRun> runs;
  double width = 0;   // logical width, points
  double height = 0;  // logical height, points
  // What the text's content stream is made of, wherever it stands, made
  // when it is first drawn and kept with it (see page_content.cpp): for a
  // text on one line in one size, its opening up to the first glyph's
  // position, and its operators after that position. `drawn` tells it was
  // made; a text on more lines keeps neither.
  bool drawn = false;
  std::string opening;
  std::string content;
  std::uint64_t recordedIn = 0;  // the serial of the glyph set it was last recorded in
  // Its glyphs for recording, listed when it is first recorded: those in
  // the shaper's glyph index as bits of it (see TextShaper::Record), any
  // other as a glyph of a font with its character.
  struct GlyphUse {
    int font = 0;
    std::uint32_t id = 0;
    char32_t character = 0;
  };
  static constexpr std::size_t kIndexWords = 8;
  std::array<std::uint64_t, kIndexWords> indexedGlyphs{};
  std::vector<GlyphUse> otherGlyphs;
  bool glyphsListed = false;
};

class TextShaper {
 public:
  static constexpr std::size_t kMaxTexts = 2048;

  // `family` is the font family. Raises Exception when its fonts cannot be
  // loaded.
  explicit TextShaper(std::string family);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // Where Shape records the glyphs of the texts it gives (none: nowhere);
  // the set must outlive its use here. A set holds all the glyphs recorded
  // in it once the shaper records in another (or none): call this with
  // nullptr before reading it.
  void RecordGlyphsIn(UsedGlyphs* glyphs);

  // The text shaped in the family at `points`, bold or not, cut with an
  // ellipsis to `maxWidth` points, its glyphs recorded. The reference is
  // valid until the next call.
  ShapedText& Shape(const std::string& text, double points, bool bold, double maxWidth);

  // The width Shape gives the text on one line, uncut, in points, worked
  // out the same way but without keeping glyphs: for measuring many texts
  // that are drawn elsewhere. Uncached; numbers cost a few lookups.
  double Width(const std::string& text, double points, bool bold);
  // True when the text is surely at most `limit` points wide as Width
  // gives it; false when it is wider or could be (then ask Width). Worked
  // out from the glyphs' advances and, for each pair of neighbours, the
  // most that shaping the pair adds to them, so it is a bound, never an
  // estimate. Plain characters only (see the direct path).
  bool WidthAtMost(const std::string& text, double points, bool bold, double limit);

  // The same request through pango alone, uncached: what the direct path
  // must match.
  ShapedText ShapeWithPango(const std::string& text, double points, bool bold, double maxWidth);

 private:
  struct FontDescriptionFree {
    void operator()(PangoFontDescription* description) const;
  };
  // A plain character's glyph in the family's font at a size.
  struct NominalGlyph {
    hb_codepoint_t glyph = 0;
    bool own = false;    // the registry's face maps the character to it (FontRegistry::Face::MapsTo)
    double advance = 0;  // the registry's advance, thousandths of the size
  };
  // The family's own font at a size, for the direct path.
  struct DirectFont {
    PangoFont* pango = nullptr;
    int font = -1;                        // in FontRegistry
    hb_font_t* hb = nullptr;              // at pango's scale for the size
    double height = 0;                    // logical line height, points
    double ascent = 0;                    // baseline below the top, points
    bool plainNumbers = false;            // numbers need no shaping in this font and size
    std::vector<hb_position_t> advances;  // by Latin-1 character; -1: not a plain one
    double fromUnits = 0;                 // font design units to the hb font's units
    // By Latin-1 character, for the plain ones: what a glyph run needs of
    // its nominal glyph, looked up once rather than for every character
    // of every text.
    std::vector<NominalGlyph> nominal;
  };
  // What shaping a pair of plain characters adds to their advances, in
  // design units, at most (0 when it takes away): found the first time a
  // pair is met, per weight.
  struct PairGrowth {
    hb_font_t* font = nullptr;         // at the design units' scale
    std::vector<std::int16_t> growth;  // 256 x 256; kUnknownGrowth until shaped
  };
  static constexpr std::int16_t kUnknownGrowth = -1;
  std::int16_t Growth(PairGrowth& pairs, gunichar first, gunichar second);
  const PangoFontDescription* Font(double points, bool bold);
  ShapedText& Record(ShapedText& shaped);
  void ListGlyphs(ShapedText& shaped);
  int IndexSlot(int font, std::uint32_t glyph, char32_t character);
  void AddPendingGlyphs();
  void RegisterFamily();
  ShapedText Make(const std::string& text, double points, bool bold, int widthUnits);
  bool ShapeDirectly(const std::string& text, double points, bool bold, int widthUnits, ShapedText& shaped);
  DirectFont& Direct(double points, bool bold);
  bool NumbersNeedNoShaping(hb_font_t* font);
  void ShapeText(hb_font_t* font, const char* text, int length);

  PangoContext* context_;
  std::string family_;
  UsedGlyphs* glyphs_ = nullptr;
  // A shaper kept from one document to the next records its cached texts
  // again in each document's set, most of them the same from document to
  // document (the form's labels). So the glyphs it meets are numbered, up
  // to 64 for each word of a text's bits, and recording a text in a set is
  // a few words or'ed into `pending_`; the glyphs of the bits reach the set
  // when the shaper moves on to another (a text's glyphs, added one by one,
  // were a twentieth of a split print's drawing).
  std::vector<ShapedText::GlyphUse> index_;        // by slot
  std::vector<std::vector<std::uint16_t>> slots_;  // by font and glyph id: the slot + 1, or 0
  std::array<std::uint64_t, ShapedText::kIndexWords> pending_{};
  std::map<std::pair<double, bool>, std::unique_ptr<PangoFontDescription, FontDescriptionFree>> descriptions_;
  std::map<std::pair<double, bool>, DirectFont> direct_;
  PairGrowth pairGrowth_[2];  // regular, bold
  hb_buffer_t* buffer_;
  // A text's request beside the text itself.
  struct Request {
    double points;
    int widthUnits;
    bool bold;
    bool operator==(const Request&) const = default;
  };
  TextKeyedCache<Request, ShapedText> texts_{kMaxTexts};
  // The direct path's characters and glyphs, room reused from text to text.
  struct Use {
    hb_codepoint_t glyph;
    char32_t character;
  };
  struct Placed {
    hb_codepoint_t glyph;
    hb_position_t advance, xOffset, yOffset;
  };
  std::vector<Use> uses_;
  std::vector<Placed> placed_;
};

}  // namespace trct
