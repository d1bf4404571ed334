// The frame of a page: which fixed items may be drawn first (a table of
// small pages, each named for the rule it shows), and the filled TRCT form
// drawn with its frame first looking the same, pixel for pixel, and giving
// the same text as when every item is drawn in the page's order.
#include "runtime/render/page_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/render/pdf_renderer.h"
#include "tests/render/form_fixture.h"
#include "tests/render/pdf_structure.h"
#include "tests/render/pdf_tools.h"
#include "tests/support/placed_items.h"
#include "tests/support/scratch_directory.h"

namespace trct {
namespace {

constexpr double kPageWidthMm = 210;

PlacedItem Text(double x, double y, double w, double h, bool fixed) {
  PlacedItem item = support::PlacedText(fixed ? "Rótulo" : "valor", x, y, w, h, 8);
  item.fixed = fixed;
  return item;
}

PlacedItem Box(double x, double y, double w, double h, bool shade = false) {
  PlacedItem item = support::PlacedShape(PlacedItem::Kind::Box, x, y, w, h, shade);
  item.fixed = true;
  return item;
}

PlacedItem Rule(double x, double y, double w) {
  PlacedItem item = support::PlacedShape(PlacedItem::Kind::Line, x, y, w, 0);
  item.fixed = true;
  return item;
}

struct Case {
  const char* name;
  std::vector<PlacedItem> items;
  std::vector<int> frame;  // indices of the items drawn first, in order
};

// A field's text of 8 pt centred in 3.6 mm spans about 0.1 to 3.5 mm.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a box and its label go first, the field in it stays",
       {Box(0, 0, 50, 8), Text(1, 0.4, 48, 2.8, true), Text(1, 4, 48, 3.6, false)},
       {0, 1}},
      {"the next row's box, clear of the field above it, goes first too",
       {Box(0, 0, 50, 4), Text(1, 0, 48, 3.6, false), Box(0, 4, 50, 4), Text(1, 4.2, 48, 2.8, true)},
       {0, 2, 3}},
      {"a shade laid over a field's text stays over it", {Text(1, 1, 40, 4, false), Box(0, 0, 50, 6, true)}, {}},
      {"an outline drawn after a field's text stays after it", {Text(5, 5, 20, 4, false), Box(5, 5, 20, 4)}, {}},
      {"a rule a tenth of a millimetre below a field's text stays", {Text(0, 0, 20, 3.6, false), Rule(0, 3.6, 20)}, {}},
      {"a rule half a millimetre below it goes first", {Text(0, 0, 20, 3.6, false), Rule(0, 4.0, 20)}, {1}},
      {"a text of no width reaches the page's right edge",
       {Text(100, 0, 0, 3.6, false), Box(190, 0, 10, 3.6), Box(0, 0, 10, 3.6)},
       {2}},
      {"black next to a fixed item that stays goes first: black on black looks the same in either order",
       {Text(1, 1, 20, 4, false), Box(0, 0, 30, 6), Box(30, 0, 30, 6)},
       {2}},
      {"a shade next to a fixed item that stays stays after it",
       {Text(1, 1, 20, 4, false), Box(0, 0, 30, 6), Box(30, 0, 30, 6, true)},
       {}},
      {"a fixed item after a shade that stays, on it, stays",
       {Text(1, 1, 20, 4, false), Box(0, 0, 50, 6, true), Text(30, 1, 15, 4, true)},
       {}},
      {"a fixed item before the field goes first whatever it overlaps",
       {Box(0, 0, 50, 6, true), Text(1, 1, 40, 4, false)},
       {0}},
  };
  return cases;
}

TEST(PageFrame, FixedItemsGoFirstWhereTheyTouchNothingThatStays) {
  FrameSplit split;
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Page page;
    page.items = c.items;
    SplitFrame(page, kPageWidthMm, split);
    std::vector<int> frame, rest, expectedRest;
    for (const PlacedItem* item : split.frame) frame.push_back(static_cast<int>(item - page.items.data()));
    for (const PlacedItem* item : split.rest) rest.push_back(static_cast<int>(item - page.items.data()));
    for (int i = 0; i < static_cast<int>(page.items.size()); ++i) {
      if (std::find(c.frame.begin(), c.frame.end(), i) == c.frame.end()) expectedRest.push_back(i);
    }
    EXPECT_EQ(frame, c.frame);
    EXPECT_EQ(rest, expectedRest) << "the others stay, in the page's order";
  }
}

TEST(PageFrame, EqualFramesHashAlikeAndCompareEqual) {
  Page page;
  page.items = {Box(0, 0, 50, 8), Text(1, 0.4, 48, 2.8, true), Text(1, 4, 48, 3.6, false)};
  Page moved = page;
  moved.items[0].y += 0.001;
  const Page copy = page;
  FrameSplit split, same, other;
  SplitFrame(page, kPageWidthMm, split);
  SplitFrame(copy, kPageWidthMm, same);
  SplitFrame(moved, kPageWidthMm, other);
  std::vector<PlacedItem> kept;
  for (const PlacedItem* item : split.frame) kept.push_back(*item);
  EXPECT_EQ(ItemsHash(split.frame), ItemsHash(same.frame));
  EXPECT_TRUE(SameItems(kept, same.frame));
  EXPECT_FALSE(SameItems(kept, other.frame)) << "a box moved by a micrometre is another frame";
  EXPECT_NE(ItemsHash(split.frame), ItemsHash(other.frame));
}

// The form as printed (its fixed items drawn first, as a form object) and
// the same pages with nothing marked fixed (every item in the page's order,
// no form object): the same pixels at the reference images' resolution and
// at twice it, and the same text.
TEST(PageFrame, TheFormDrawnWithItsFrameFirstLooksTheSame) {
  const PageModel framed = render_test::FilledFormModel();
  PageModel plain = framed;
  for (Page& page : plain.pages) {
    for (PlacedItem& item : page.items) item.fixed = false;
  }
  ScratchDirectory dir;
  WritePdfFile(framed, dir.File("framed.pdf"));
  WritePdfFile(plain, dir.File("plain.pdf"));
  const render_test::PdfStructure pdf =
      render_test::ReadPdfStructure(render_test::ReadFileBytes(dir.File("framed.pdf")));
  ASSERT_EQ(pdf.pages.size(), framed.pages.size());
  for (const render_test::PdfPage& page : pdf.pages) EXPECT_NE(page.frame, 0) << "every page of the form has a frame";
  EXPECT_EQ(render_test::ReadPdfStructure(render_test::ReadFileBytes(dir.File("plain.pdf"))).formObjects, 0);

  for (int page = 1; page <= static_cast<int>(framed.pages.size()); ++page) {
    for (const int dpi : {50, 100}) {
      SCOPED_TRACE("page " + std::to_string(page) + " at " + std::to_string(dpi) + " dpi");
      const render_test::GreyImage a =
          render_test::RasterizePage(dir.File("framed.pdf"), page, dpi, dir.Path().string());
      const render_test::GreyImage b =
          render_test::RasterizePage(dir.File("plain.pdf"), page, dpi, dir.Path().string());
      ASSERT_EQ(a.width, b.width);
      ASSERT_EQ(a.height, b.height);
      EXPECT_TRUE(a.pixels == b.pixels);
    }
  }
  EXPECT_EQ(render_test::PdfLayoutText(dir.File("framed.pdf")), render_test::PdfLayoutText(dir.File("plain.pdf")));
}

}  // namespace
}  // namespace trct
