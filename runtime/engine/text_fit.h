// Fitting a text into its box: the size and the lines it is set in.
//
// A text that fits its width at its font size stays as it is. One that does
// not is first set smaller, in steps of kFontSizeStep, down to the box's
// legible minimum; if even that is too wide and the box is high enough for
// two lines at a smaller size, it is wrapped at the blank that balances the
// two lines best, at the largest size both lines fit; only then is it cut:
// at the minimum size, on two lines when the box has the height (the first
// filled with as many words as fit), the last line ending where the
// renderer puts its ellipsis.
//
// Figures (amounts, dates, numbers, codes) are never wrapped, since a
// number split over two lines reads as two, and never cut: a figure that
// does not fit at the minimum comes back marked `cut`, and the caller
// refuses it. A text made only of digits and the signs around them
// (IsFigureText) is a figure whatever box shows it.
#pragma once

#include <cstddef>
#include <string>

namespace trct {

class TextMeasurer;

inline constexpr double kFontSizeStep = 0.25;  // points

struct TextBox {
  double width = 0;   // points
  double height = 0;  // points
  double fontSize = 7;
  double minFontSize = 5;
  bool bold = false;
  bool figure = false;
  bool operator==(const TextBox&) const = default;
};

struct FittedText {
  double fontSize = 7;
  // The byte where the second line starts (just after the blank it was
  // broken at); 0 for a text on one line.
  std::size_t secondLine = 0;
  // The last line is still too wide: the renderer cuts it.
  bool cut = false;
};

bool IsFigureText(const std::string& text);

FittedText FitText(const std::string& text, const TextBox& box, TextMeasurer& measurer);

}  // namespace trct
