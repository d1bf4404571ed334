// The PDF's text metrics for the page engine: texts measured by the same
// shaper, font family and rounding the PDF renderer draws them with, so
// that a text the engine fitted to its box is drawn in it uncut, and the
// text output, laid out from the same model, agrees with the PDF.
//
// Widths come from the shaper's cache of shaped texts, so a caption or an
// amount that comes back is measured once. A measurer belongs to one
// thread, like its shaper.
#pragma once

#include <memory>

#include "runtime/engine/text_measurer.h"

namespace trct {

class PdfFonts;
class TextShaper;

class PdfTextMeasurer final : public TextMeasurer {
 public:
  // Raises Exception when the PDF's font is not installed.
  PdfTextMeasurer();
  ~PdfTextMeasurer() override;
  PdfTextMeasurer(const PdfTextMeasurer&) = delete;
  PdfTextMeasurer& operator=(const PdfTextMeasurer&) = delete;

  double Width(const std::string& text, double points, bool bold) override;
  double LineHeight(double points, bool bold) override;

 private:
  std::unique_ptr<PdfFonts> fonts_;  // the glyphs measured: never written
  std::unique_ptr<TextShaper> shaper_;
};

}  // namespace trct
