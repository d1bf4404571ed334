// The PDF's text metrics for the page engine (see pdf_text_measurer.h).
#include "runtime/render/pdf_text_measurer.h"

#include "runtime/render/font_check.h"
#include "runtime/render/pdf_fonts.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"

namespace trct {

namespace {

// Wide enough that no text of a page is cut while it is measured.
constexpr double kUnbounded = 1e6;  // points

}  // namespace

PdfTextMeasurer::PdfTextMeasurer() {
  RequirePdfFont();
  fonts_ = std::make_unique<PdfFonts>();
  shaper_ = std::make_unique<TextShaper>(kPdfFontFamily, *fonts_);
}

PdfTextMeasurer::~PdfTextMeasurer() = default;

double PdfTextMeasurer::Width(const std::string& text, double points, bool bold) {
  return shaper_->Shape(text, points, bold, kUnbounded).width;
}

// A line's height does not depend on its letters in the family's own font.
double PdfTextMeasurer::LineHeight(double points, bool bold) {
  return shaper_->Shape("x", points, bold, kUnbounded).height;
}

}  // namespace trct
