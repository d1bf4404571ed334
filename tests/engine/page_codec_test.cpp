// The page codec: a page comes back exactly as it went, every item kind,
// flag and value included; bytes that are not a whole page are refused.
#include "runtime/engine/page_codec.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "host/exception.h"

namespace {

using trct::Align;
using trct::Page;
using trct::PlacedItem;

bool SameItem(const PlacedItem& a, const PlacedItem& b) {
  auto sameBits = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return a.kind == b.kind && sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.w, b.w) && sameBits(a.h, b.h) &&
         a.text == b.text && sameBits(a.fontSize, b.fontSize) && a.bold == b.bold && a.align == b.align &&
         a.shade == b.shade && a.secondLine == b.secondLine && a.figure == b.figure && a.fixed == b.fixed;
}

Page SamplePage() {
  Page page;
  page.document = "2-1039";
  PlacedItem text;
  text.x = 12.345678901234567;
  text.y = 1e-300;
  text.w = 0;
  text.h = -0.0;
  text.text = "VERBAS RESCISÓRIAS — 13º salário\nsegunda";
  text.fontSize = 6.499999999999999;
  text.bold = true;
  text.align = Align::Right;
  text.secondLine = 24;
  text.figure = true;
  PlacedItem box;
  box.kind = PlacedItem::Kind::Box;
  box.x = 210;
  box.h = std::numeric_limits<double>::max();
  box.shade = true;
  box.align = Align::Center;
  box.fixed = true;  // drawn once for many pages: the drawing side must still know
  PlacedItem line;
  line.kind = PlacedItem::Kind::Line;
  line.w = -3.5;
  line.text = std::string("\0zero\0", 6);
  page.items = {text, box, line};
  return page;
}

TEST(PageCodec, APageComesBackExactly) {
  for (const Page& page : {SamplePage(), Page{}}) {
    std::string bytes;
    trct::AppendPage(page, bytes);
    const Page back = trct::DecodePage(bytes);
    EXPECT_EQ(back.document, page.document);
    ASSERT_EQ(back.items.size(), page.items.size());
    for (std::size_t i = 0; i < page.items.size(); ++i) EXPECT_TRUE(SameItem(back.items[i], page.items[i])) << i;
    EXPECT_TRUE(std::signbit(back.items.empty() ? -0.0 : back.items[0].h)) << "negative zero keeps its sign";
  }
}

TEST(PageCodec, BytesThatAreNotOneWholePageAreRefused) {
  std::string bytes;
  trct::AppendPage(SamplePage(), bytes);
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_THROW(trct::DecodePage(bytes.substr(0, cut)), Exception) << "cut at " << cut;
  }
  EXPECT_THROW(trct::DecodePage(bytes + "x"), Exception) << "a byte past the page";
  std::string badKind = bytes;
  badKind[8 + 6 + 8] = 9;  // the first item's kind, after the document and the item count
  EXPECT_THROW(trct::DecodePage(badKind), Exception);
  std::string hugeCount = bytes;
  hugeCount[8 + 6 + 7] = '\x7f';  // an item count no bytes could hold
  EXPECT_THROW(trct::DecodePage(hugeCount), Exception);
}

}  // namespace
