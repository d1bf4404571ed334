// The PDF's text metrics for the page engine (see pdf_text_measurer.h).
#include "runtime/render/pdf_text_measurer.h"

#include <glib.h>
#include <pango/pango.h>

#include <bit>

#include "runtime/render/font_check.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"
#include "runtime/rtl/word_hash.h"

namespace trct {

namespace {

// Wide enough that no text of a page is cut while it is measured.
constexpr double kUnbounded = 1e6;  // points

// A width is a sum of glyph advances and kerning, each scaled from the
// font's design units to the size and rounded to a pango unit: at two sizes
// a text's widths are in proportion but for half a unit or so per
// character at each size (0.42 at most, measured over the 20,000 texts of
// a 2,000-contract print and the kerned pairs of Latin-1, at 4 to 9
// points). Twice a unit per character at each size is a safe margin.
constexpr double kScalingUnitsPerCharacter = 2;

}  // namespace

PdfTextMeasurer::PdfTextMeasurer() = default;
PdfTextMeasurer::~PdfTextMeasurer() = default;

TextShaper& PdfTextMeasurer::Shaper() {
  if (!shaper_) {
    RequirePdfFont();
    shaper_ = std::make_unique<TextShaper>(kPdfFontFamily);
  }
  return *shaper_;
}

double PdfTextMeasurer::Width(const std::string& text, double points, bool bold) {
  const Size size{points, bold};
  const uint64_t hash = MixText(MixWord(std::bit_cast<uint64_t>(points), uint64_t{bold}), text);
  if (const double* found = widths_.Find(size, text, hash)) return *found;
  return widths_.Add(size, text, hash, Shaper().Width(text, points, bold));
}

bool PdfTextMeasurer::Fits(const std::string& text, double points, bool bold, double width) {
  return Shaper().WidthAtMost(text, points, bold, width) || Width(text, points, bold) <= width;
}

bool PdfTextMeasurer::FitsScaled(const std::string& text, double points, bool bold, double width, double knownPoints,
                                 double known) {
  if (knownPoints > 0 && g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    const double scaled = known * points / knownPoints;
    const auto characters = static_cast<double>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())) + 1);
    const double slack = kScalingUnitsPerCharacter * characters * (1 + points / knownPoints) / PANGO_SCALE;
    if (scaled + slack <= width) return true;
    if (scaled - slack > width) return false;
  }
  return Width(text, points, bold) <= width;
}

// A line's height does not depend on its letters in the family's own font.
double PdfTextMeasurer::LineHeight(double points, bool bold) {
  return Shaper().Shape("x", points, bold, kUnbounded).height;
}

}  // namespace trct
