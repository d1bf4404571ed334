// The PDF's text metrics for the page engine: texts measured by the same
// shaper, font family and rounding the PDF renderer draws them with, so
// that a text the engine fitted to its box is drawn in it uncut, and the
// text output, laid out from the same model, agrees with the PDF.
//
// A width is worked out as the shaper works it out for drawing, without
// keeping glyphs (TextShaper::Width), and kept per text, size and weight in
// a cache of two generations (text_keyed_cache.h), so a caption that comes
// back on every copy is measured once. The fonts are loaded at the
// first text measured (a report that prints nothing needs none). A measurer
// belongs to one thread, like its shaper.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/engine/text_measurer.h"
#include "runtime/rtl/text_keyed_cache.h"

namespace trct {

class TextShaper;

class PdfTextMeasurer final : public TextMeasurer {
 public:
  PdfTextMeasurer();
  ~PdfTextMeasurer() override;
  PdfTextMeasurer(const PdfTextMeasurer&) = delete;
  PdfTextMeasurer& operator=(const PdfTextMeasurer&) = delete;

  // Both raise Exception when the PDF's font is not installed.
  double Width(const std::string& text, double points, bool bold) override;
  double LineHeight(double points, bool bold) override;
  // Most texts are answered by the shaper's bound, without a width.
  bool Fits(const std::string& text, double points, bool bold, double width) override;
  // Far from `width`, answered from the known width in proportion.
  bool FitsScaled(const std::string& text, double points, bool bold, double width, double knownPoints,
                  double known) override;

 private:
  static constexpr std::size_t kMaxTexts = 8192;
  struct Size {
    double points;
    bool bold;
    bool operator==(const Size&) const = default;
  };
  TextShaper& Shaper();
  std::unique_ptr<TextShaper> shaper_;  // records no glyphs
  TextKeyedCache<Size, double> widths_{kMaxTexts};
};

}  // namespace trct
