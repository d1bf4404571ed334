// The PDF's text metrics for the page engine (see pdf_text_measurer.h).
#include "runtime/render/pdf_text_measurer.h"

#include "runtime/render/font_check.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"

namespace trct {

namespace {

// Wide enough that no text of a page is cut while it is measured.
constexpr double kUnbounded = 1e6;  // points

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
  key_.assign(reinterpret_cast<const char*>(&points), sizeof points);
  key_ += bold ? '\1' : '\0';
  key_ += text;
  if (const auto found = widths_.find(key_); found != widths_.end()) return found->second;
  if (widths_.size() >= kMaxTexts) {
    older_ = std::move(widths_);
    widths_ = {};
  }
  double width = 0;
  if (const auto old = older_.find(key_); old != older_.end()) {
    width = old->second;
  } else {
    width = Shaper().Width(text, points, bold);
  }
  widths_.emplace(key_, width);
  return width;
}

bool PdfTextMeasurer::Fits(const std::string& text, double points, bool bold, double width) {
  return Shaper().WidthAtMost(text, points, bold, width) || Width(text, points, bold) <= width;
}

// A line's height does not depend on its letters in the family's own font.
double PdfTextMeasurer::LineHeight(double points, bool bold) {
  return Shaper().Shape("x", points, bold, kUnbounded).height;
}

}  // namespace trct
