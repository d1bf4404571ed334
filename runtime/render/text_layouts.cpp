// The layout cache of the PDF renderer (see text_layouts.h).
#include "runtime/render/text_layouts.h"

#include <cmath>
#include <cstring>

#include "host/sysutils.h"

namespace trct {

namespace {

// The cache key: the numbers as raw bytes in front, then the text, so two
// different requests never share a key.
void BuildKey(std::string& key, const std::string& text, double points, bool bold, int widthUnits) {
  key.clear();
  // The head has a fixed size, 13 bytes with an 8-byte double and a 4-byte int, so the text starts
  // at the same offset in each key and cannot be mistaken for the numbers.
  char head[sizeof points + sizeof widthUnits + 1];
  std::memcpy(head, &points, sizeof points);
  std::memcpy(head + sizeof points, &widthUnits, sizeof widthUnits);
  head[sizeof head - 1] = bold ? '\1' : '\0';
  key.append(head, sizeof head);
  key.append(text);
}

// The text as valid UTF-8: bad bytes become U+FFFD.
std::string ValidUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

// Rounds down, so 10.3 points (10547.2 units) become 10547. The result stays between 1 and
// 1000000000: a negative width would tell pango not to limit the line, and a larger one could
// overflow the int.
int ToPangoUnits(double points) {
  const double units = std::floor(points * PANGO_SCALE);
  if (units >= 1e9) return 1000000000;
  return units < 1 ? 1 : static_cast<int>(units);
}

}  // namespace

TextLayouts::TextLayouts(PangoContext* context, std::string family) : context_(context), family_(std::move(family)) {}

const PangoFontDescription* TextLayouts::Font(double points, bool bold) {
  // The lookup creates an empty slot for a new size and weight, which is filled once below. Map
  // nodes do not move, so the returned pointer holds while other fonts are added.
  auto& slot = fonts_[{points, bold}];
  if (!slot) {
    slot.reset(pango_font_description_new());
    pango_font_description_set_family(slot.get(), family_.c_str());
    pango_font_description_set_weight(slot.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size: device units, which on the untransformed PDF
    // context are points.
    pango_font_description_set_absolute_size(slot.get(), points * PANGO_SCALE);
  }
  return slot.get();
}

ShapedText TextLayouts::Make(const std::string& text, double points, bool bold, int widthUnits) {
  ShapedText shaped;
  shaped.layout.reset(pango_layout_new(context_));
  if (!shaped.layout) throw Exception("Sem memória para compor o texto do PDF.");
  PangoLayout* layout = shaped.layout.get();
  pango_layout_set_font_description(layout, Font(points, bold));
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_width(layout, widthUnits);
  const std::string valid = ValidUtf8(text);
  pango_layout_set_text(layout, valid.data(), static_cast<int>(valid.size()));
  PangoRectangle logical{};
  // Only the logical rectangle is asked for. It follows the font's line metrics and the advances,
  // not the ink of the particular letters.
  pango_layout_get_extents(layout, nullptr, &logical);
  shaped.width = pango_units_to_double(logical.width);
  shaped.height = pango_units_to_double(logical.height);
  return shaped;
}

const ShapedText& TextLayouts::Shape(const std::string& text, double points, bool bold, double maxWidth) {
  const int widthUnits = ToPangoUnits(maxWidth);
  BuildKey(key_, text, points, bold, widthUnits);
  const auto found = layouts_.find(key_);
  if (found != layouts_.end()) return found->second;
  // Clearing destroys the layouts behind earlier references, which is why a caller may keep one
  // only until its next call. It comes before the insertion, so the new entry survives.
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  return layouts_.emplace(key_, Make(text, points, bold, widthUnits)).first->second;
}

}  // namespace trct
