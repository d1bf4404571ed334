// How wide and how high a text is set: what the page engine asks before it
// places a text, so that the size and lines it chooses are the ones every
// renderer draws. The engine knows nothing of the fonts; the renderer whose
// metrics count supplies the measurer (see pdf_text_measurer.h).
#pragma once

#include <string>

namespace trct {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The width of `text` set on one line at `points`, in points.
  virtual double Width(const std::string& text, double points, bool bold) = 0;
  // The height of one line of text at `points`, in points.
  virtual double LineHeight(double points, bool bold) = 0;
  // Whether `text` at `points` is at most `width` points wide: what most
  // texts of a form are asked, which a measurer may answer more cheaply
  // than with the width itself.
  virtual bool Fits(const std::string& text, double points, bool bold, double width) {
    return Width(text, points, bold) <= width;
  }
  // The same question for a text whose width at `knownPoints` is `known`:
  // the answer the width at `points` gives, which a measurer whose widths
  // grow with the size in proportion, but for their rounding, may give
  // without measuring when the text is not close to `width`.
  virtual bool FitsScaled(const std::string& text, double points, bool bold, double width, double /*knownPoints*/,
                          double /*known*/) {
    return Width(text, points, bold) <= width;
  }
};

}  // namespace trct
