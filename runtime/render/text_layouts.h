// Text shaped once and drawn many times: the pango layouts of the PDF
// renderer.
//
// A form repeats most of its texts on every copy (captions, headings,
// "0,00"), so a layout shaped for a text, font size, weight and width is
// kept and drawn again wherever the same text comes back. Font descriptions
// are made once per size and weight. All layouts share one pango context,
// set up once for the cairo context they are drawn on; the cairo context
// stays untransformed (user units are points), so a layout shaped on one
// page is valid on every other.
//
// A text wider than its room is ellipsized at the end ("Metalúrgica Vale
// do Ti…"): the reader sees that something was cut, which a bare clip of
// the last glyph would not show. The text is one line: a line break in it
// shows as a glyph rather than starting a second line. Invalid UTF-8 bytes
// are drawn as U+FFFD.
//
// The cache holds at most kMaxLayouts layouts; when it is full it starts
// over, which keeps memory bounded on a long batch whose amounts and names
// never repeat while the captions are shaped again only once per round.
#pragma once

#include <pango/pangocairo.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace trct {

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};

// A shaped text and its logical size, in points.
struct ShapedText {
  std::unique_ptr<PangoLayout, GObjectUnref> layout;
  double width = 0;
  double height = 0;
};

class TextLayouts {
 public:
  static constexpr std::size_t kMaxLayouts = 4096;

  // `family` is the font family; the context must outlive this object
  // (the layouts hold a reference to it).
  TextLayouts(PangoContext* context, std::string family);

  // The text shaped in the family at `points`, bold or not, cut with an
  // ellipsis to `maxWidth` points. The reference is valid until the next
  // call.
  const ShapedText& Shape(const std::string& text, double points, bool bold, double maxWidth);

  std::size_t CachedCount() const { return layouts_.size(); }

 private:
  const PangoFontDescription* Font(double points, bool bold);
  ShapedText Make(const std::string& text, double points, bool bold, int widthUnits);

  PangoContext* context_;
  std::string family_;
  std::map<std::pair<double, bool>, std::unique_ptr<PangoFontDescription, FontDescriptionFree>> fonts_;
  std::unordered_map<std::string, ShapedText> layouts_;
  std::string key_;  // reused for the lookups
};

}  // namespace trct
