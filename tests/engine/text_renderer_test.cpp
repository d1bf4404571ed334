// The plain-text renderer on a small page (40 x 20 mm: 20 columns by 5
// lines): where texts land, how they align and clip by characters, what
// happens to lines and boxes, and how pages are separated.
#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/sysutils.h"
#include "runtime/render/text_renderer.h"
#include "tests/support/placed_items.h"

namespace trct {
namespace {

// A text 4 mm high at the model's default size.
PlacedItem Text(std::string text, double x, double y, double w, Align align = Align::Left) {
  return support::PlacedText(std::move(text), x, y, w, 4, PlacedItem{}.fontSize, align);
}

using support::PlacedShape;

// The pages come by value so that their items can be moved into the model. An empty outer list
// gives a model with no pages, while an empty inner list gives a page with nothing on it.
PageModel SmallModel(std::vector<std::vector<PlacedItem>> pages) {
  PageModel model;
  model.page.width = 40;
  model.page.height = 20;
  for (auto& items : pages) model.pages.push_back(Page{std::move(items), ""});
  return model;
}

// With a single page no separator appears, so the expected strings hold only lines, each closed by
// a newline.
std::string RenderOne(std::vector<PlacedItem> items) { return RenderText(SmallModel({std::move(items)})); }

TEST(TextRenderer, PlacesATextOnTheLineOfItsMiddleFromItsLeftColumn) {
  // x 4 mm is column 2; y 4..8 mm has its middle on line 1.
  EXPECT_EQ(RenderOne({Text("abc", 4, 4, 10)}), "\n  abc\n");
  // A text whose middle crosses into the next line goes there.
  EXPECT_EQ(RenderOne({Text("abc", 0, 2.5, 10)}), "\nabc\n");
}

struct AlignCase {
  const char* name;
  Align align;
  std::string text;
  double width;
  std::string line;
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

// Each case starts at x 4 mm, hence the two leading blanks. A width of 10 mm is five columns,
// which leaves "abc" two to spare: centred it moves one column, aligned right it moves both.
// Blanks after the text are not written.
TEST_P(TextAlignment, AlignsAndClipsWithinTheWidthByCharacters) {
  EXPECT_EQ(RenderOne({Text(GetParam().text, 4, 0, GetParam().width, GetParam().align)}), GetParam().line + "\n");
}

// Widths turn into characters at 2 mm each: 8 mm keeps the four of "ação", though they take six
// bytes in UTF-8. Width 0 keeps 18 characters, columns 2 to 19.
INSTANTIATE_TEST_SUITE_P(
    Table, TextAlignment,
    testing::Values(AlignCase{"Left", Align::Left, "abc", 10, "  abc"},
                    AlignCase{"Center", Align::Center, "abc", 10, "   abc"},
                    AlignCase{"Right", Align::Right, "abc", 10, "    abc"},
                    AlignCase{"RightAccentsCountOnce", Align::Right, "ção", 10, "    ção"},
                    AlignCase{"ClippedToTheWidth", Align::Left, "abcdefgh", 6, "  abc"},
                    AlignCase{"ClippedByCharactersNotBytes", Align::Left, "ação conclusão", 8, "  ação"},
                    AlignCase{"RightClippedKeepsTheStart", Align::Right, "123456", 4, "  12"},
                    AlignCase{"WidthZeroRunsToThePageEdge", Align::Left, "0123456789abcdefghijklmn", 0,
                              "  0123456789abcdefgh"},
                    AlignCase{"ControlCharactersBecomeBlanks", Align::Left, "a\nb\fc", 10, "  a b c"},
                    AlignCase{"MalformedBytesBecomeQuestionMarks", Align::Left, "a\xC3(b\xFF", 10, "  a?(b?"}),
    [](const testing::TestParamInfo<AlignCase>& row) { return std::string(row.param.name); });

// The flag is what exempts a text from clipping: a figure wider than its box spills over, away
// from the side it is aligned to.
PlacedItem Figure(std::string text, double x, double w, Align align) {
  PlacedItem item = Text(std::move(text), x, 0, w, align);
  item.figure = true;
  return item;
}

struct RowCase {
  const char* name;
  std::vector<PlacedItem> items;
  std::string line;
};

class TextRow : public testing::TestWithParam<RowCase> {};

// The right-aligned "1.234,56" ends with its box after column 11, so its eight characters start at
// column 4; the prose yields to "Hor" and a blank. "0047381" fills columns 0 to 6, which pushes
// the next figure from column 3 to 8.
TEST_P(TextRow, KeepsTextsApartAndFiguresWhole) { EXPECT_EQ(RenderOne(GetParam().items), GetParam().line + "\n"); }

// Columns are 2 mm: a box at x 10 mm, 8 mm wide, holds columns 5 to 8.
INSTANTIATE_TEST_SUITE_P(
    Table, TextRow,
    testing::Values(
        RowCase{"AFigureAlignedRightGrowsLeftwards", {Figure("11.458,34", 10, 8, Align::Right)}, "11.458,34"},
        RowCase{"AFigureAlignedLeftGrowsRightwardsPastTheGrid",
                {Figure("123.456.789,12", 30, 6, Align::Left)},
                "               123.456.789,12"},
        RowCase{"ProseStopsABlankShortOfTheFigure",
                {Text("Horas-Extras", 0, 0, 16), Figure("1.234,56", 16, 8, Align::Right)},
                "Hor 1.234,56"},
        RowCase{"ATextInTheWayPushesTheNextRight",
                {Figure("0047381", 0, 6, Align::Left), Figure("00213", 6, 6, Align::Left)},
                "0047381 00213"},
        RowCase{"TouchingBoxesAlignedLeftReadAsOne",
                {Text("Rua", 0, 0, 13), Text("das Acácias", 13, 0, 20), Figure("418", 33, 6, Align::Left)},
                "Rua das Acácias 418"},
        RowCase{"TouchingBoxesThatCannotHoldTheWholeStayApart",
                {Text("Avenida", 0, 0, 13), Text("Brigadeiro Faria Lima", 13, 0, 12)},
                "Avenida Brigad"},
        RowCase{"APageOrderDoesNotMatterOnALine",
                {Figure("9,99", 20, 8, Align::Right), Text("Total", 0, 0, 10)},
                "Total     9,99"}),
    [](const testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

// The 16 mm line fills eight columns with underscores, and "nome" overwrites columns 2 to 5 even
// though it is listed before the line. Centring four characters in five columns leaves an odd one,
// which goes to the right.
TEST(TextRenderer, DrawsHorizontalLinesBeneathTextsAndLeavesBoxesOut) {
  const std::string text =
      RenderOne({Text("nome", 4, 0, 10, Align::Center), PlacedShape(PlacedItem::Kind::Line, 0, 2, 16, 0),
                 PlacedShape(PlacedItem::Kind::Box, 0, 0, 40, 20), PlacedShape(PlacedItem::Kind::Line, 10, 0, 0, 20)});
  EXPECT_EQ(text, "__nome__\n") << "the vertical line and the box draw nothing";
}

TEST(TextRenderer, SeparatesPagesWithAFormFeedLine) {
  EXPECT_EQ(RenderText(SmallModel({{Text("um", 0, 0, 10)}, {}, {Text("tres", 0, 8, 10)}})), "um\n\f\n\f\n\n\ntres\n");
  EXPECT_EQ(RenderText(SmallModel({})), "");
}

TEST(TextRenderer, FitsAnA4PageInAHundredAndFiveColumns) {
  PageModel model;
  model.pages.push_back(Page{{Text("fim", 204, 290, 6, Align::Right)}, ""});
  const std::string text = RenderText(model);
  // The search starts before the closing newline, so it finds the one that ends the line above.
  const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
  EXPECT_EQ(last, std::string(102, ' ') + "fim\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 74) << "line 73 is the last one written";
}

using trct::support::ReadFile;

TEST(TextRenderer, WritesTheTextToAFileReplacingIt) {
  const std::string path = testing::TempDir() + "paginas_teste.txt";
  {
    // The inner block closes this stream before the new text is written. The old content is
    // longer, so a write that did not truncate would leave a tail and fail the comparison.
    std::ofstream old(path, std::ios::binary);
    old << "conteúdo anterior, mais longo que o novo\n";
  }
  const PageModel model = SmallModel({{Text("um", 0, 0, 10)}, {Text("dois", 0, 0, 10)}});
  WriteTextFile(model, path);
  EXPECT_EQ(ReadFile(path), RenderText(model));
  std::remove(path.c_str());
}

TEST(TextRenderer, AFailedWriteRaisesNamingTheFile) {
  const std::string path = testing::TempDir() + "pasta_que_nao_existe/paginas.txt";
  try {
    WriteTextFile(SmallModel({{Text("um", 0, 0, 10)}}), path);
    // FAIL records the failure and returns rather than throwing, so the handler below sees only
    // what WriteTextFile raises.
    FAIL() << "wrote into a folder that does not exist";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace trct
