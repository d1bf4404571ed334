// Texts shaped with pango into glyph runs (see text_shaper.h).
#include "runtime/render/text_shaper.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>

#include "host/sysutils.h"
#include "runtime/render/font_registry.h"
#include "runtime/render/used_glyphs.h"
#include "runtime/rtl/word_hash.h"

namespace trct {

namespace {

// The cache key: the numbers as raw bytes in front, then the text, so two
// different requests never share a key.
// The text as valid UTF-8: bad bytes become U+FFFD.
std::string ValidUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

// Rounds down and keeps the result from 1 to 1000000000 units, so it fits an int and never turns
// negative, which pango would read as no limit. A width of 1e6 points, used here for measuring
// without a cut, gives 1024000000 units and is held at the upper bound.
int ToPangoUnits(double points) {
  const double units = std::floor(points * PANGO_SCALE);
  if (units >= 1e9) return 1000000000;
  return units < 1 ? 1 : static_cast<int>(units);
}

double Points(int units) { return pango_units_to_double(units); }

// Characters the direct path takes: printable Latin-1 (Portuguese with its
// accents, digits, punctuation), without the soft hyphen, which pango may
// hide.
bool PlainCharacter(gunichar c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF && c != 0xAD); }

// Returns a reference the caller owns; TextShaper releases it. Hinting, metric hinting and
// position rounding are all off, so advances keep their fractions instead of snapping to whole
// device units, which are points here.
PangoContext* MakeContext() {
  // The font map is the calling thread's own.
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  if (context == nullptr) throw Exception("Não foi possível gerar o PDF: o pango não criou o contexto de texto.");
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string("pt-br"));
  return context;
}

// The file and face index of a pango font.
std::pair<std::string, int> FontFile(PangoFont* font) {
  if (font == nullptr || !PANGO_IS_FC_FONT(font))
    throw Exception("Não foi possível gerar o PDF: uma fonte sem arquivo.");
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  FcChar8* file = nullptr;
  int index = 0;
  // The string belongs to the pattern, so it is copied into the returned pair and not freed here.
  if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    throw Exception("Não foi possível gerar o PDF: uma fonte sem arquivo.");
  }
  // A pattern without an index stands for the first face of its file.
  if (FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  return {reinterpret_cast<const char*>(file), index};
}

// The number of a pango font's file in the registry.
int FontIndex(PangoFont* font) {
  const auto [file, index] = FontFile(font);
  return FontRegistry::Instance().Register(file, index);
}

// The byte offsets where the run's clusters start, in text order, and the
// run's end: cluster c spans [starts[c], starts[c + 1]).
std::vector<int> ClusterBounds(const PangoGlyphString* glyphs, int length) {
  // There is one log_clusters entry per glyph, with repeats inside a cluster and falling values in
  // right-to-left runs, hence the sort and the removal of duplicates. Entries 0, 0, 3 in a run of
  // 5 bytes give the bounds 0, 3, 5.
  std::vector<int> bounds(glyphs->log_clusters, glyphs->log_clusters + glyphs->num_glyphs);
  bounds.push_back(length);
  std::sort(bounds.begin(), bounds.end());
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
  return bounds;
}

// One pango run as a glyph run. Glyphs come in visual order; each belongs
// to the cluster its log_clusters entry starts. A cluster of one glyph
// shaped for one character that the font maps to it needs nothing more;
// any other cluster (an ellipsis for cut words, a ligature, a glyph the
// font lacks) carries its text beside its glyphs.
GlyphRun MakeRun(const PangoLayoutRun* run, const char* text, double x, double baseline, double size) {
  GlyphRun out;
  out.font = FontIndex(run->item->analysis.font);
  const FontRegistry::Face& face = FontRegistry::Instance().At(out.font);
  out.size = size;
  const PangoGlyphString* glyphs = run->glyphs;
  // Cluster offsets count from the start of the item, not of the layout's text, so the item's own
  // offset is added once here.
  const char* itemText = text + run->item->offset;
  const std::vector<int> bounds = ClusterBounds(glyphs, run->item->length);
  // Finds the first bound greater than the cluster's start. The run's length is among the bounds,
  // so the last cluster finds an end too.
  const auto clusterEnd = [&bounds](int start) { return *std::upper_bound(bounds.begin(), bounds.end(), start); };
  const auto glyphsInCluster = [glyphs](int start) {
    int count = 0;
    for (int i = 0; i < glyphs->num_glyphs; ++i) count += glyphs->log_clusters[i] == start;
    return count;
  };

  // Both vectors run parallel to out.glyphs, not to pango's glyphs: empty glyphs are left out of
  // all three, so the indexes below stay in step.
  std::vector<bool> own;
  std::vector<int> clusterOf;
  double pen = x;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& info = glyphs->glyphs[i];
    const double advance = Points(info.geometry.width);
    // An empty glyph is not emitted, but its advance still moves the pen, so whatever follows
    // keeps its place.
    const bool drawn = info.glyph != PANGO_GLYPH_EMPTY;
    if (drawn) {
      // A glyph the fonts lack is drawn as the font's missing-glyph box.
      const std::uint32_t id = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ? 0 : info.glyph;
      const int start = glyphs->log_clusters[i];
      const int end = clusterEnd(start);
      char32_t single = 0;
      const char* at = itemText + start;
      // The character is set only when the cluster is exactly one character and one glyph. In any
      // other cluster it stays 0, as no single character stands for the glyph.
      if (g_utf8_next_char(at) == itemText + end && glyphsInCluster(start) == 1) single = g_utf8_get_char(at);
      own.push_back(face.MapsTo(single, id));
      // The offsets shift this glyph alone and leave the pen where it was. The advance stored is
      // the face's own, so spacing that pango changed shows in the positions, not in that number.
      out.glyphs.push_back({id, pen + Points(info.geometry.x_offset), baseline + Points(info.geometry.y_offset),
                            face.Advance(id), own.back() ? single : 0});
      clusterOf.push_back(start);
    }
    pen += advance;
  }

  // Consecutive glyphs of one cluster that is not plain share its text.
  for (std::size_t g = 0; g < out.glyphs.size();) {
    std::size_t end = g + 1;
    while (end < out.glyphs.size() && clusterOf[end] == clusterOf[g]) ++end;
    // For example, an "fi" ligature is one glyph over two characters: it has no single character,
    // so it is listed as one glyph starting at g with the text "fi". The text is copied, because
    // the layout it points into is released after Make.
    if (!(end - g == 1 && own[g])) {
      const int start = clusterOf[g];
      out.replaced.push_back({g, end - g, std::string(itemText + start, itemText + clusterEnd(start))});
    }
    g = end;
  }
  return out;
}

}  // namespace

void TextShaper::FontDescriptionFree::operator()(PangoFontDescription* description) const {
  pango_font_description_free(description);
}

TextShaper::TextShaper(std::string family)
    : context_(MakeContext()), family_(std::move(family)), buffer_(hb_buffer_create()) {
  // A constructor that throws does not run the destructor, so the two raw handles must be released
  // here before the exception goes on.
  try {
    RegisterFamily();
  } catch (...) {
    hb_buffer_destroy(buffer_);
    g_object_unref(context_);
    throw;
  }
}

// The family's bold and regular get the registry's first numbers, in that
// order, whichever shaper of which thread comes first (see font_registry.h).
void TextShaper::RegisterFamily() {
  std::pair<std::string, int> files[2];
  for (const bool bold : {true, false}) {
    // The size 10 serves only to make pango choose a font; what is kept is the file and face
    // index.
    PangoFont* font = pango_context_load_font(context_, Font(10, bold));
    if (font == nullptr)
      throw Exception("Não foi possível gerar o PDF: a fonte " + family_ + " não pôde ser carregada.");
    // Releases the font at the end of each pass, also when FontFile throws.
    struct Unref {
      PangoFont* font;
      ~Unref() { g_object_unref(font); }
    } unref{font};
    files[bold ? 0 : 1] = FontFile(font);
  }
  FontRegistry::Instance().RegisterFamily(files[0].first, files[0].second, files[1].first, files[1].second);
}

TextShaper::~TextShaper() {
  // The fonts in pairGrowth_ were created here and those in direct_ carry an added reference, so
  // each is given back once. The null checks cover slots that were made by a lookup but never
  // filled.
  for (PairGrowth& pairs : pairGrowth_) {
    if (pairs.font != nullptr) hb_font_destroy(pairs.font);
  }
  for (auto& [key, direct] : direct_) {
    if (direct.hb != nullptr) hb_font_destroy(direct.hb);
    if (direct.pango != nullptr) g_object_unref(direct.pango);
  }
  hb_buffer_destroy(buffer_);
  g_object_unref(context_);
}

// The font pango picks for the family at this size, with the harfbuzz font
// pango shapes with, and the line metrics of a layout in it, read off a
// one-letter layout made the usual way.
TextShaper::DirectFont& TextShaper::Direct(double points, bool bold) {
  DirectFont& slot = direct_[{points, bold}];
  if (slot.pango != nullptr) return slot;
  PangoFont* font = pango_context_load_font(context_, Font(points, bold));
  if (font == nullptr) throw Exception("Não foi possível gerar o PDF: a fonte " + family_ + " não pôde ser carregada.");
  slot.pango = font;
  slot.font = FontIndex(font);
  slot.hb = hb_font_reference(pango_font_get_hb_font(font));
  const ShapedText probe = Make("x", points, bold, ToPangoUnits(1e6));
  slot.height = probe.height;
  slot.ascent = probe.runs.empty() || probe.runs[0].glyphs.empty() ? 0 : probe.runs[0].glyphs[0].y;
  slot.plainNumbers = NumbersNeedNoShaping(slot.hb);
  slot.advances.assign(256, -1);
  slot.nominal.assign(256, NominalGlyph{});
  const FontRegistry::Face& face = FontRegistry::Instance().At(slot.font);
  for (gunichar c = 0; c < 256; ++c) {
    hb_codepoint_t glyph = 0;
    if (PlainCharacter(c) && hb_font_get_nominal_glyph(slot.hb, c, &glyph)) {
      slot.advances[c] = hb_font_get_glyph_h_advance(slot.hb, glyph);
      slot.nominal[c] = {glyph, face.MapsTo(c, glyph), face.Advance(glyph)};
    }
  }
  int scale = 0;
  hb_font_get_scale(slot.hb, &scale, nullptr);
  slot.fromUnits = static_cast<double>(scale) / hb_face_get_upem(hb_font_get_face(slot.hb));
  PairGrowth& pairs = pairGrowth_[bold ? 1 : 0];
  if (pairs.font == nullptr) {
    pairs.font = hb_font_create(hb_font_get_face(slot.hb));  // scaled to the design units
    pairs.growth.assign(256 * 256, kUnknownGrowth);
  }
  return slot;
}

// How much wider a pair gets when shaped than the sum of its two advances, worked out once per
// pair. Kerning that tightens counts as 0: 1150 shaped against 1200 nominal gives 0, while 1215
// gives 15. That keeps WidthAtMost estimating from above. Both characters must be below 256, since
// they index the table.
std::int16_t TextShaper::Growth(PairGrowth& pairs, gunichar first, gunichar second) {
  std::int16_t& growth = pairs.growth[first * 256 + second];
  if (growth != kUnknownGrowth) return growth;
  // Characters below 256 take at most two bytes each in UTF-8, so the pair fits with room to
  // spare.
  char pair[8];
  const int length = g_unichar_to_utf8(first, pair);
  const int both = length + g_unichar_to_utf8(second, pair + length);
  ShapeText(pairs.font, pair, both);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  long shaped = 0;
  for (unsigned i = 0; i < count; ++i) shaped += positions[i].x_advance;
  long nominal = 0;
  for (const gunichar c : {first, second}) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(pairs.font, c, &glyph)) nominal += hb_font_get_glyph_h_advance(pairs.font, glyph);
  }
  // The upper limit keeps the value within 16 bits.
  growth = static_cast<std::int16_t>(std::clamp(shaped - nominal, 0L, 30000L));
  return growth;
}

namespace {

// The characters of amounts, dates, times, percentages and codes.
constexpr std::string_view kNumberCharacters = "0123456789.,-/:% ";

// An empty text would pass, but the callers have turned it away before asking.
bool IsNumberText(const std::string& text) {
  for (const char c : text) {
    if (kNumberCharacters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

void TextShaper::ShapeText(hb_font_t* font, const char* text, int length) {
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf8(buffer_, text, length, 0, length);
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  static const hb_language_t language = hb_language_from_string("pt-br", -1);  // a lookup in a global list
  hb_buffer_set_language(buffer_, language);
  hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(font, buffer_, nullptr, 0);
}

// Whether shaping any one or two of the number characters gives their
// nominal glyphs at their advances, with no kerning, substitution or
// offset: then a number's glyphs can be placed without shaping.
bool TextShaper::NumbersNeedNoShaping(hb_font_t* font) {
  // Tries all 289 ordered pairs of the 17 characters and stops at the first difference. Direct
  // runs this once per size and weight, so the cost is not paid per text.
  for (const char first : kNumberCharacters) {
    for (const char second : kNumberCharacters) {
      const char pair[2] = {first, second};
      ShapeText(font, pair, 2);
      unsigned count = 0;
      const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
      const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
      if (count != 2) return false;
      for (unsigned i = 0; i < 2; ++i) {
        hb_codepoint_t nominal = 0;
        if (!hb_font_get_nominal_glyph(font, static_cast<unsigned char>(pair[i]), &nominal)) return false;
        if (infos[i].codepoint != nominal || positions[i].x_offset != 0 || positions[i].y_offset != 0 ||
            positions[i].x_advance != hb_font_get_glyph_h_advance(font, nominal)) {
          return false;
        }
      }
    }
  }
  return true;
}

namespace {

// The characters of a text when they are all Latin-1 (ASCII, or two bytes
// of U+0080 to U+00FF), into `out`; false for any other text, invalid
// UTF-8 included. The direct path takes Latin-1 only, so this is all the
// decoding it needs.
template <typename Use>
bool Latin1Characters(const std::string& text, std::vector<Use>& out) {
  out.clear();
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = at + text.size();
  while (at < end) {
    if (*at < 0x80) {
      out.push_back({0, *at++});
    } else if ((*at == 0xC2 || *at == 0xC3) && end - at >= 2 && (at[1] & 0xC0) == 0x80) {
      out.push_back({0, static_cast<char32_t>((at[0] & 0x1F) << 6 | (at[1] & 0x3F))});
      at += 2;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// The glyphs' own characters, advances and nominal glyphs come from the
// font's table (see DirectFont); harfbuzz is asked only to shape a text
// that is not a number.
bool TextShaper::ShapeDirectly(const std::string& text, double points, bool bold, int widthUnits, ShapedText& shaped) {
  if (text.empty() || !Latin1Characters(text, uses_)) return false;
  DirectFont& direct = Direct(points, bold);
  for (Use& use : uses_) {
    if (direct.advances[use.character] < 0) return false;
    use.glyph = direct.nominal[use.character].glyph;
  }
  // The glyphs with their advances and offsets, in pango units.
  placed_.clear();
  if (direct.plainNumbers && IsNumberText(text)) {
    for (const Use& use : uses_) placed_.push_back({use.glyph, direct.advances[use.character], 0, 0});
  } else {
    ShapeText(direct.hb, text.data(), static_cast<int>(text.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    for (unsigned i = 0; i < count; ++i) {
      placed_.push_back({infos[i].codepoint, positions[i].x_advance, positions[i].x_offset, positions[i].y_offset});
    }
  }
  if (placed_.size() != uses_.size()) return false;  // a ligature or a decomposition: pango's clusters are needed
  long width = 0;
  for (const Placed& p : placed_) width += p.advance;
  if (width > widthUnits) return false;  // to be cut with an ellipsis

  GlyphRun run;
  run.font = direct.font;
  run.size = points;
  run.glyphs.reserve(placed_.size());
  const FontRegistry::Face& face = FontRegistry::Instance().At(run.font);
  long pen = 0;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const char32_t character = uses_[i].character;
    const hb_codepoint_t glyph = placed_[i].glyph;
    const NominalGlyph& nominal = direct.nominal[character];
    // A glyph shaping substituted is looked up in the face itself.
    const bool own = glyph == nominal.glyph ? nominal.own : face.MapsTo(character, glyph);
    if (!own) return false;
    const double advance = glyph == nominal.glyph ? nominal.advance : face.Advance(glyph);
    run.glyphs.push_back({glyph, Points(static_cast<int>(pen + placed_[i].xOffset)),
                          direct.ascent - Points(placed_[i].yOffset), advance, character});
    pen += placed_[i].advance;
  }
  shaped.width = Points(static_cast<int>(width));
  shaped.height = direct.height;
  shaped.runs.push_back(std::move(run));
  return true;
}

// Measures the full text with no cut, under the same conditions as ShapeDirectly, and falls back
// to a very wide pango layout when they do not hold. The result is not put in the text cache.
double TextShaper::Width(const std::string& text, double points, bool bold) {
  const auto throughPango = [&] { return Make(text, points, bold, ToPangoUnits(1e6)).width; };
  if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return throughPango();
  DirectFont& direct = Direct(points, bold);
  const bool number = direct.plainNumbers && IsNumberText(text);
  long width = 0;
  std::size_t characters = 0;
  for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    const gunichar c = g_utf8_get_char(at);
    hb_codepoint_t glyph = 0;
    if (!PlainCharacter(c) || !hb_font_get_nominal_glyph(direct.hb, c, &glyph)) return throughPango();
    if (number) width += hb_font_get_glyph_h_advance(direct.hb, glyph);
    ++characters;
  }
  if (!number) {
    ShapeText(direct.hb, text.data(), static_cast<int>(text.size()));
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    // A count that differs points to a ligature or decomposition, which ShapeDirectly would also
    // leave to pango, so the width comes from there too.
    if (count != characters) return throughPango();
    for (unsigned i = 0; i < count; ++i) width += positions[i].x_advance;
  }
  return Points(static_cast<int>(width));
}

// Estimates the width from above with table lookups, without shaping the whole text. True means
// the estimate fits the limit. False does not mean the text is too wide: it is also the answer for
// empty or invalid text and for characters without a stored advance, so a caller that needs
// certainty has to measure.
bool TextShaper::WidthAtMost(const std::string& text, double points, bool bold, double limit) {
  if (text.empty() || !g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return false;
  DirectFont& direct = Direct(points, bold);
  PairGrowth& pairs = pairGrowth_[bold ? 1 : 0];
  long width = 0;
  gunichar previous = 0;
  bool first = true;
  for (const char* at = text.data(); at < text.data() + text.size(); at = g_utf8_next_char(at)) {
    const gunichar c = g_utf8_get_char(at);
    // The range test must come first, because the character indexes a table of 256 advances.
    if (c >= 256 || direct.advances[c] < 0) return false;
    width += direct.advances[c];
    // A pair's growth in design units, scaled up, and a unit for the
    // rounding of each scaled position.
    if (!first) width += static_cast<long>(std::ceil(Growth(pairs, previous, c) * direct.fromUnits)) + 1;
    previous = c;
    first = false;
  }
  // The cap keeps a very long text from overflowing the int.
  return Points(static_cast<int>(std::min(width, 1000000000L))) <= limit;
}

const PangoFontDescription* TextShaper::Font(double points, bool bold) {
  auto& slot = descriptions_[{points, bold}];
  if (!slot) {
    slot.reset(pango_font_description_new());
    pango_font_description_set_family(slot.get(), family_.c_str());
    pango_font_description_set_weight(slot.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size: device units, which here are points.
    pango_font_description_set_absolute_size(slot.get(), points * PANGO_SCALE);
  }
  return slot.get();
}

ShapedText TextShaper::Make(const std::string& text, double points, bool bold, int widthUnits) {
  PangoLayout* layout = pango_layout_new(context_);
  if (layout == nullptr) throw Exception("Sem memória para compor o texto do PDF.");
  // Releases the layout on every way out, since MakeRun can throw for a font without a file.
  struct Unref {
    PangoLayout* layout;
    ~Unref() { g_object_unref(layout); }
  } unref{layout};
  pango_layout_set_font_description(layout, Font(points, bold));
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_width(layout, widthUnits);
  const std::string valid = ValidUtf8(text);
  pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));

  ShapedText shaped;
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  shaped.width = Points(logical.width);
  shaped.height = Points(logical.height);
  // Run offsets refer to the layout's own text, so that is the one MakeRun gets.
  const char* laidOut = pango_layout_get_text(layout);
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
    // A null run marks the end of a line. In a do-while loop, continue goes to the condition, so
    // the iterator still advances.
    if (run == nullptr) continue;
    PangoRectangle extent{};
    pango_layout_iter_get_run_extents(iter, nullptr, &extent);
    shaped.runs.push_back(
        MakeRun(run, laidOut, Points(extent.x), Points(pango_layout_iter_get_baseline(iter)), points));
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return shaped;
}

// Goes past the cache and the direct path, and does not record the glyphs as used.
ShapedText TextShaper::ShapeWithPango(const std::string& text, double points, bool bold, double maxWidth) {
  return Make(text, points, bold, ToPangoUnits(maxWidth));
}

ShapedText& TextShaper::Shape(const std::string& text, double points, bool bold, double maxWidth) {
  const int widthUnits = ToPangoUnits(maxWidth);
  const Request request{points, widthUnits, bold};
  const uint64_t hash = MixText(
      MixWord(std::bit_cast<uint64_t>(points), uint64_t{static_cast<uint32_t>(widthUnits)} << 1 | uint64_t{bold}),
      text);
  if (ShapedText* found = texts_.Find(request, text, hash)) return Record(*found);
  ShapedText shaped;
  if (!ShapeDirectly(text, points, bold, widthUnits, shaped)) shaped = Make(text, points, bold, widthUnits);
  return Record(texts_.Add(request, text, hash, std::move(shaped)));
}

void TextShaper::RecordGlyphsIn(UsedGlyphs* glyphs) {
  AddPendingGlyphs();
  glyphs_ = glyphs;
}

ShapedText& TextShaper::Record(ShapedText& shaped) {
  if (glyphs_ == nullptr || shaped.recordedIn == glyphs_->Serial()) return shaped;
  if (!shaped.glyphsListed) ListGlyphs(shaped);
  for (std::size_t w = 0; w < pending_.size(); ++w) pending_[w] |= shaped.indexedGlyphs[w];
  for (const ShapedText::GlyphUse& glyph : shaped.otherGlyphs) glyphs_->Add(glyph.font, glyph.id, glyph.character);
  shaped.recordedIn = glyphs_->Serial();
  return shaped;
}

void TextShaper::ListGlyphs(ShapedText& shaped) {
  for (const GlyphRun& run : shaped.runs) {
    for (const PositionedGlyph& glyph : run.glyphs) {
      const int slot = IndexSlot(run.font, glyph.id, glyph.character);
      if (slot >= 0) {
        shaped.indexedGlyphs[static_cast<std::size_t>(slot) / 64] |= std::uint64_t{1} << (slot % 64);
      } else {
        shaped.otherGlyphs.push_back({run.font, glyph.id, glyph.character});
      }
    }
  }
  shaped.glyphsListed = true;
}

// The glyph's slot in the index, given one if there is room; -1 when it has
// none (the index is full, or the glyph's slot is for another character).
int TextShaper::IndexSlot(int font, std::uint32_t glyph, char32_t character) {
  if (font < 0 || glyph > 0xFFFF) return -1;
  const auto f = static_cast<std::size_t>(font);
  if (f >= slots_.size()) slots_.resize(f + 1);
  std::vector<std::uint16_t>& slots = slots_[f];
  if (glyph >= slots.size()) slots.resize(std::max<std::size_t>(glyph + 1, 2 * slots.size()), 0);
  std::uint16_t& kept = slots[glyph];
  if (kept != 0) return index_[kept - 1u].character == character ? kept - 1 : -1;
  if (index_.size() >= 64 * ShapedText::kIndexWords) return -1;
  index_.push_back({font, glyph, character});
  kept = static_cast<std::uint16_t>(index_.size());
  return kept - 1;
}

void TextShaper::AddPendingGlyphs() {
  for (std::size_t w = 0; w < pending_.size(); ++w) {
    for (std::uint64_t bits = pending_[w]; bits != 0; bits &= bits - 1) {
      const ShapedText::GlyphUse& glyph = index_[64 * w + static_cast<std::size_t>(std::countr_zero(bits))];
      glyphs_->Add(glyph.font, glyph.id, glyph.character);
    }
    pending_[w] = 0;
  }
}

}  // namespace trct
