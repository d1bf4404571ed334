// Fitting a text into its box (see text_fit.h).
#include "runtime/engine/text_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/engine/text_measurer.h"

namespace trct {

namespace {

// The characters of amounts, dates, times, percentages, documents and
// codes, besides the digits.
constexpr std::string_view kFigureSigns = ".,-/:%() ";

// The sizes tried, from the font size down: the font size, the steps below
// it, the minimum last. The largest one not above `limit`:
double SizeAtMost(double limit, const TextBox& box) {
  if (limit >= box.fontSize) return box.fontSize;
  const double stepped = std::floor(limit / kFontSizeStep) * kFontSizeStep;
  return stepped < box.minFontSize ? box.minFontSize : stepped;
}

// The size tried after `size`, or none below the minimum.
std::optional<double> NextSmaller(double size, const TextBox& box) {
  if (size <= box.minFontSize) return std::nullopt;
  const double below = std::ceil(size / kFontSizeStep) * kFontSizeStep - kFontSizeStep;
  return below < box.minFontSize ? box.minFontSize : below;
}

// The size tried before `size`, or none above the font size.
std::optional<double> NextLarger(double size, const TextBox& box) {
  if (size >= box.fontSize) return std::nullopt;
  const double above = std::floor(size / kFontSizeStep) * kFontSizeStep + kFontSizeStep;
  return above > box.fontSize ? box.fontSize : above;
}

// The largest size at which `fits` holds, searched from an estimate (widths
// grow with the size, nearly in proportion): down while it does not fit,
// up while the next size still does.
std::optional<double> LargestFitting(double estimate, const TextBox& box, const std::function<bool(double)>& fits) {
  std::optional<double> size = SizeAtMost(estimate, box);
  if (!fits(*size)) {
    while (size && !fits(*size)) size = NextSmaller(*size, box);
    return size;
  }
  for (auto larger = NextLarger(*size, box); larger && fits(*larger); larger = NextLarger(*size, box)) size = larger;
  return size;
}

// The blanks a text may be broken at: none at its ends.
std::vector<std::size_t> Breaks(const std::string& text) {
  std::vector<std::size_t> breaks;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == ' ') breaks.push_back(i);
  }
  return breaks;
}

struct TwoLines {
  std::string first, second;
};

TwoLines Split(const std::string& text, std::size_t blank) { return {text.substr(0, blank), text.substr(blank + 1)}; }

bool TwoLinesHigh(double size, const TextBox& box, TextMeasurer& measurer) {
  return 2 * measurer.LineHeight(size, box.bold) <= box.height;
}

// The blank to wrap at: the one whose longer line is shortest at the box's
// font size, the first of equals; none without a blank. Moving the break
// one blank on makes the first line wider and the second narrower (by at
// least a blank), so the longer line shrinks while it is the second and
// grows once it is the first: the shortest is at the first blank where the
// first line is the wider, or at the one before. Found by halving, it takes
// a few widths rather than two at every blank.
struct LineWidths {
  double first = 0, second = 0;
  bool known = false;
};

struct Wrap {
  std::size_t blank = 0;  // 0: none
  LineWidths widths;      // of its two lines at the box's font size
};

Wrap ShortestWrap(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  const std::vector<std::size_t> breaks = Breaks(text);
  if (breaks.empty()) return {};
  std::vector<LineWidths> widths(breaks.size());
  const auto at = [&](std::size_t i) -> const LineWidths& {
    LineWidths& w = widths[i];
    if (!w.known) {
      const TwoLines lines = Split(text, breaks[i]);
      w = {measurer.Width(lines.first, box.fontSize, box.bold), measurer.Width(lines.second, box.fontSize, box.bold),
           true};
    }
    return w;
  };
  std::size_t low = 0, high = breaks.size();  // the first blank where the first line is the wider
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const LineWidths& w = at(middle);
    if (w.first >= w.second) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  const auto longer = [&](std::size_t i) { return std::max(at(i).first, at(i).second); };
  if (low == breaks.size() || (low > 0 && longer(low - 1) <= longer(low))) --low;
  return {breaks[low], at(low)};
}

// The wrap whose longer line is shortest, at the largest size both lines
// fit the box in width and height.
std::optional<FittedText> Wrapped(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  if (!TwoLinesHigh(box.minFontSize, box, measurer)) return std::nullopt;
  const Wrap best = ShortestWrap(text, box, measurer);
  if (best.blank == 0) return std::nullopt;
  const TwoLines lines = Split(text, best.blank);
  const double first = best.widths.first;
  const double second = best.widths.second;
  const double byWidth = box.fontSize * box.width / std::max(first, second);
  const double byHeight = box.fontSize * box.height / (2 * measurer.LineHeight(box.fontSize, box.bold));
  const auto size = LargestFitting(std::min(byWidth, byHeight), box, [&](double s) {
    return TwoLinesHigh(s, box, measurer) &&
           measurer.FitsScaled(lines.first, s, box.bold, box.width, box.fontSize, first) &&
           measurer.FitsScaled(lines.second, s, box.bold, box.width, box.fontSize, second);
  });
  if (!size) return std::nullopt;
  return FittedText{*size, best.blank + 1, false};
}

// The last resort for prose: at the minimum size, the first line holding
// as many words as fit when the box has room for two, the rest cut.
FittedText Cut(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  FittedText cut{box.minFontSize, 0, true};
  if (!TwoLinesHigh(box.minFontSize, box, measurer)) return cut;
  for (const std::size_t blank : Breaks(text)) {
    if (measurer.Width(text.substr(0, blank), box.minFontSize, box.bold) > box.width) break;
    cut.secondLine = blank + 1;
  }
  return cut;
}

}  // namespace

bool IsFigureText(const std::string& text) {
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (kFigureSigns.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

FittedText FitText(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  if (measurer.Fits(text, box.fontSize, box.bold, box.width)) return FittedText{box.fontSize, 0, false};
  const double width = measurer.Width(text, box.fontSize, box.bold);
  const auto oneLine = LargestFitting(box.fontSize * box.width / width, box, [&](double s) {
    return measurer.FitsScaled(text, s, box.bold, box.width, box.fontSize, width);
  });
  if (oneLine) return FittedText{*oneLine, 0, false};
  const bool figure = box.figure || IsFigureText(text);
  if (figure) return FittedText{box.minFontSize, 0, true};
  if (const auto wrapped = Wrapped(text, box, measurer)) return *wrapped;
  return Cut(text, box, measurer);
}

}  // namespace trct
