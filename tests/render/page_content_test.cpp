// An item's content-stream operators do not depend on what the shaper drew
// before: a text kept in the shaper's cache, drawn again at another place,
// in another alignment or another box, is written as a shaper that never
// saw it writes it there.
#include "runtime/render/page_content.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/render/font_check.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"
#include "tests/support/placed_items.h"

namespace trct {
namespace {

constexpr double kPageWidthMm = 210;

// A text 5 mm high at 7 pt.
PlacedItem Text(std::string text, double x, double y, double w, Align align) {
  return support::PlacedText(std::move(text), x, y, w, 5, 7, align);
}

std::string Encoded(const PlacedItem& item, TextShaper& shaper) {
  std::string out;
  EncodeItem(item, kPageWidthMm, shaper, out);
  return out;
}

TEST(PageContent, ATextDrawnAgainIsWrittenAsAFreshShaperWritesIt) {
  RequirePdfFont();
  struct Case {
    const char* name;
    PlacedItem item;
  };
  PlacedItem bold = Text("VERBAS RESCISÓRIAS", 20, 40, 80, Align::Center);
  bold.bold = true;
  PlacedItem twoLines = Text("Conceição Aparecida Gonçalves", 20, 40, 30, Align::Left);
  twoLines.h = 9;
  twoLines.secondLine = std::string("Conceição Aparecida ").size();
  const std::vector<Case> cases = {
      {"a label", Text("Nome do empregador", 20, 40, 60, Align::Left)},
      {"an amount, right-aligned", Text("18.876,39", 150, 40, 30, Align::Right)},
      {"kerning pairs", Text("AVENIDA WAVE Tatuapé", 20, 40, 80, Align::Left)},
      {"bold, centred", bold},
      {"cut with an ellipsis", Text("Metalúrgica Vale do Tietê Ltda. e Associados", 20, 40, 25, Align::Left)},
      {"a box a glyph wide", Text("Tietê", 20, 40, 1, Align::Left)},
      {"on two lines", twoLines},
      {"to the page's edge", Text("Observações", 180, 40, 0, Align::Left)},
  };
  TextShaper kept(kPdfFontFamily);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacedItem elsewhere = c.item;
    elsewhere.x += 13.7;
    elsewhere.y += 101.3;
    const std::string first = Encoded(c.item, kept);
    const std::string again = Encoded(elsewhere, kept);
    TextShaper fresh(kPdfFontFamily);
    EXPECT_EQ(again, Encoded(elsewhere, fresh));
    EXPECT_NE(again, first) << "the place is written anew";
    TextShaper freshFirst(kPdfFontFamily);
    EXPECT_EQ(Encoded(c.item, kept), Encoded(c.item, freshFirst)) << "back at the first place";
  }
}

}  // namespace
}  // namespace trct
