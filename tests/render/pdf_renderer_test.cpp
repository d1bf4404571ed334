// The PDF renderer on a small hand-made page model, read back with the
// poppler tools: a valid document of the model's pages and page size, the
// texts with their accents in order and aligned in their boxes (measured
// on pdftotext's word boxes), long texts cut with an ellipsis inside their
// box, boxes, shades and lines where the model puts them (on a raster of
// the page), the same bytes on every run, and a failed write that raises
// and keeps the previous file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"
#include "tests/render/pdf_tools.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/placed_items.h"
#include "tests/support/scratch_directory.h"

namespace trct {
namespace {

using render_test::PdfWords;
using render_test::Word;

double Pt(double mm) { return mm * 72.0 / 25.4; }

using support::PlacedText;

using support::PlacedShape;

// Two A4 pages: texts left, centred and right; a column of right-aligned
// amounts in boxes; a text too long for its box; an outline box, a shaded
// box and a line; a second page with one text.
PageModel SampleModel() {
  PageModel model;
  Page first;
  first.items = {
      PlacedText("Razão Social: Conceição & Filhos Ltda.", 20, 20, 120, 5, 10),
      PlacedText("TÍTULO CENTRALIZADO DA PÁGINA", 20, 30, 170, 6, 12, Align::Center, true),
      PlacedText("Salário", 20, 40, 60, 5, 8),
      PlacedShape(PlacedItem::Kind::Box, 120, 40, 40, 5),
      PlacedText("1.234,56", 120, 40, 40, 5, 8, Align::Right),
      PlacedText("Férias", 20, 45, 60, 5, 8),
      PlacedShape(PlacedItem::Kind::Box, 120, 45, 40, 5),
      PlacedText("98,10", 120, 45, 40, 5, 8, Align::Right),
      PlacedText("Descrição muito comprida que não cabe na caixa estreita", 20, 60, 30, 5, 8),
      PlacedText("Texto depois da caixa", 52, 60, 60, 5, 8),
      PlacedShape(PlacedItem::Kind::Box, 20, 100, 50, 20),
      PlacedShape(PlacedItem::Kind::Box, 100, 100, 50, 20, true),
      PlacedShape(PlacedItem::Kind::Line, 20, 140, 170, 0),
  };
  Page second;
  second.items = {PlacedText("Segunda página, só ela", 20, 20, 100, 5, 10)};
  model.pages = {first, second};
  return model;
}

class PdfRendererTest : public testing::Test {
 protected:
  std::string WriteSample(const PageModel& model, const std::string& name = "sample.pdf") {
    const std::string path = dir_.File(name);
    WritePdfFile(model, path);
    return path;
  }

  ScratchDirectory dir_;
};

// The words of page 1 whose box lies in the band [top, bottom] (points).
std::vector<Word> WordsInBand(const std::vector<Word>& words, double top, double bottom) {
  std::vector<Word> band;
  for (const Word& w : words) {
    if (w.page == 1 && w.yMin >= top - 1 && w.yMax <= bottom + 1) band.push_back(w);
  }
  std::sort(band.begin(), band.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
  return band;
}

const Word& FindWord(const std::vector<Word>& words, const std::string& text) {
  for (const Word& w : words) {
    if (w.text == text) return w;
  }
  throw std::runtime_error("no word \"" + text + "\" in the PDF");
}

TEST_F(PdfRendererTest, IsAValidDocumentOfTheModelsPagesAndPageSize) {
  const std::string pdf = WriteSample(SampleModel());
  EXPECT_EQ(render_test::PdfInfoField(pdf, "Pages"), "2");
  EXPECT_EQ(render_test::PdfInfoField(pdf, "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(render_test::PdfInfoField(pdf, "Title"), "trct");
  EXPECT_EQ(render_test::PdfInfoField(pdf, "Creator"), "trct");
  EXPECT_EQ(render_test::PdfInfoField(pdf, "CreationDate"), "D:20000101000000Z");
  EXPECT_EQ(render_test::PdfInfoField(pdf, "ModDate"), "D:20000101000000Z");

  PageModel small;
  small.page.width = 100;
  small.page.height = 50;
  small.pages.resize(3);
  const std::string smallPdf = WriteSample(small, "small.pdf");
  EXPECT_EQ(render_test::PdfInfoField(smallPdf, "Pages"), "3");
  EXPECT_EQ(render_test::PdfInfoField(smallPdf, "Page size"), "283.465 x 141.732 pts");
}

TEST_F(PdfRendererTest, ADocumentTitleIsWrittenWhateverItsCharacters) {
  const PageModel model = SampleModel();
  const std::string path = dir_.File("titled.pdf");
  {
    trct::PdfFileWriter writer(path, model.page, 0);
    for (const auto& page : model.pages) writer.AddPage(page);
    writer.SetTitle("TRCT — empresa 1, contratos 101 a 106 (ação) \\ ) (");
    writer.Commit();
  }
  EXPECT_EQ(render_test::PdfInfoField(path, "Title"), "TRCT — empresa 1, contratos 101 a 106 (ação) \\ ) (");
  EXPECT_EQ(render_test::PdfInfoField(path, "Pages"), "2");
}

TEST_F(PdfRendererTest, AModelWithoutPagesGivesOneBlankPage) {
  const std::string pdf = WriteSample(PageModel{});
  EXPECT_EQ(render_test::PdfInfoField(pdf, "Pages"), "1");
  EXPECT_TRUE(PdfWords(pdf).empty());
}

TEST_F(PdfRendererTest, LayoutTextShowsTheAccentedTextsInOrderAndTheAmountsRightAligned) {
  const std::string text = render_test::PdfLayoutText(WriteSample(SampleModel()));
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  }
  const auto lineWith = [&lines, &text](const std::string& part) -> size_t {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(part) != std::string::npos) return i;
    }
    ADD_FAILURE() << "no line with \"" << part << "\" in:\n" << text;
    return lines.size();
  };
  const size_t company = lineWith("Razão Social: Conceição & Filhos Ltda.");
  const size_t title = lineWith("TÍTULO CENTRALIZADO DA PÁGINA");
  const size_t salary = lineWith("1.234,56");
  const size_t vacation = lineWith("98,10");
  const size_t second = lineWith("Segunda página, só ela");
  EXPECT_LT(company, title);
  EXPECT_LT(title, salary);
  EXPECT_LT(salary, vacation);
  EXPECT_LT(vacation, second);
  ASSERT_LT(vacation, lines.size());
  EXPECT_NE(lines[salary].find("Salário"), std::string::npos) << lines[salary];
  EXPECT_LT(lines[salary].find("Salário"), lines[salary].find("1.234,56"));
  EXPECT_NE(lines[vacation].find("Férias"), std::string::npos) << lines[vacation];
  // Both amounts end at the same edge: the same column in the layout text
  // (counted in characters, the lines have accents); the exact edge is
  // measured on the word boxes below.
  const auto endColumn = [](const std::string& line) {
    const std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
    return std::count_if(trimmed.begin(), trimmed.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  };
  // pdftotext places words on a grid of its own, one column either way.
  EXPECT_NEAR(static_cast<double>(endColumn(lines[salary])), static_cast<double>(endColumn(lines[vacation])), 1.0)
      << lines[salary] << "\n"
      << lines[vacation];
  // The left-aligned texts at the same x start in the same column, left of
  // the centred title.
  const size_t left = lines[company].find_first_not_of(' ');
  EXPECT_EQ(lines[salary].find_first_not_of(' '), left);
  EXPECT_EQ(lines[vacation].find_first_not_of(' '), left);
  EXPECT_GT(lines[title].find_first_not_of(' '), left + 10) << lines[title];
  EXPECT_NE(text.find('\f'), std::string::npos) << "the pages are separate";
}

TEST_F(PdfRendererTest, TextsAreAlignedWithinTheirBoxAndCentredInItsHeight) {
  const std::vector<Word> words = PdfWords(WriteSample(SampleModel()));
  // Left: the first word starts at the box's left edge.
  EXPECT_NEAR(FindWord(words, "Razão").xMin, Pt(20), 0.3);
  EXPECT_NEAR(FindWord(words, "Salário").xMin, Pt(20), 0.3);
  // Right: the amounts end at the box's right edge.
  EXPECT_NEAR(FindWord(words, "1.234,56").xMax, Pt(160), 0.3);
  EXPECT_NEAR(FindWord(words, "98,10").xMax, Pt(160), 0.3);
  // Centre: the title's middle is the box's middle.
  const std::vector<Word> title = WordsInBand(words, Pt(30), Pt(36));
  ASSERT_EQ(title.size(), 4u);
  EXPECT_EQ(title.front().text, "TÍTULO");
  EXPECT_NEAR((title.front().xMin + title.back().xMax) / 2, Pt(20 + 170 / 2.0), 0.5);
  // Vertically centred: the word's box has the text box's middle.
  const Word& amount = FindWord(words, "1.234,56");
  EXPECT_NEAR((amount.yMin + amount.yMax) / 2, Pt(42.5), 1.0);
  const Word& secondPage = FindWord(words, "Segunda");
  EXPECT_EQ(secondPage.page, 2);
  EXPECT_NEAR((secondPage.yMin + secondPage.yMax) / 2, Pt(22.5), 1.0);
}

// The darkest pixel of the rectangle (millimetres) on a raster of the page.
unsigned char Darkest(const render_test::GreyImage& image, double dpi, double x0, double y0, double x1, double y1) {
  const auto px = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
  unsigned char darkest = 255;
  for (int y = px(y0); y <= px(y1); ++y) {
    for (int x = px(x0); x <= px(x1); ++x) darkest = std::min(darkest, image.At(x, y));
  }
  return darkest;
}

TEST_F(PdfRendererTest, ALongTextIsCutWithAnEllipsisInsideItsBox) {
  const std::string pdf = WriteSample(SampleModel());
  const std::vector<Word> row = WordsInBand(PdfWords(pdf), Pt(60), Pt(65));
  ASSERT_GE(row.size(), 3u);
  EXPECT_EQ(row[0].text, "Descrição") << "the start is kept";
  EXPECT_EQ(row[1].text, "muito");
  // The words drawn in the box end by its right edge; the ellipsis stands
  // for the rest, which the document keeps as the ellipsis's text (so a
  // search or a copy still finds the whole text).
  size_t inBox = 0;
  while (inBox < row.size() && row[inBox].xMin < Pt(51)) ++inBox;
  ASSERT_GE(inBox, 3u);
  EXPECT_LE(row[inBox - 1].xMax, Pt(50) + 0.1) << "nothing past the box's right edge";
  EXPECT_GT(row[inBox - 1].xMax, Pt(50) - Pt(3)) << "the cut text fills the box";
  EXPECT_NE(row[inBox - 1].text.find("caixa estreita"), std::string::npos) << row[inBox - 1].text;
  // On the page: ink up to the box's edge, none between it and the next
  // box's text at 52 mm.
  const render_test::GreyImage page = render_test::RasterizePage(pdf, 1, 300, dir_.Path());
  EXPECT_LT(Darkest(page, 300, 47, 61, 50, 64), 128) << "the ellipsis";
  EXPECT_EQ(Darkest(page, 300, 50.3, 60, 51.7, 65), 255);
  EXPECT_NEAR(FindWord(PdfWords(pdf), "Texto").xMin, Pt(52), 0.3);
}

TEST_F(PdfRendererTest, InvalidUtf8IsDrawnAsAReplacementCharacter) {
  PageModel model;
  model.pages.resize(1);
  model.pages[0].items = {PlacedText("Jo\xE3o da Silva", 20, 20, 100, 5, 10)};
  const std::string text = render_test::PdfLayoutText(WriteSample(model));
  EXPECT_NE(text.find("Jo\uFFFDo da Silva"), std::string::npos) << text;
}

// The glyphs are shown as the bytes of their ids in literal strings; the
// ids holding a byte such a string must escape (its delimiters, the
// backslash, the line ends) read back as the characters they show.
TEST_F(PdfRendererTest, GlyphsWhoseIdsHoldEscapedBytesReadBackAsTheirCharacters) {
  TextShaper shaper(kPdfFontFamily);
  const auto lowByte = [&shaper](char c, bool bold) {
    const ShapedText& shaped = shaper.Shape(std::string(1, c), 10, bold, 100);
    return shaped.runs.empty() || shaped.runs.front().glyphs.empty()
               ? -1
               : int(shaped.runs.front().glyphs.front().id & 0xFF);
  };
  PageModel model;
  model.pages.resize(1);
  std::vector<std::string> texts;
  for (const bool bold : {false, true}) {
    std::string text;
    for (const char special : {'(', ')', '\\', '\r', '\n'}) {
      char found = 0;
      for (char c = '!'; c <= '~' && found == 0; ++c) {
        if (lowByte(c, bold) == static_cast<unsigned char>(special)) found = c;
      }
      ASSERT_NE(found, 0) << "no printable character's glyph id ends in byte " << int(special)
                          << (bold ? " (bold)" : "");
      text += found;
      text += found;  // two alike in a row: an escape followed by the same byte
    }
    model.pages[0].items.push_back(PlacedText(text, 20, 20 + 10 * bold, 150, 5, 10, Align::Left, bold));
    texts.push_back(text);
  }
  const std::string layout = render_test::PdfLayoutText(WriteSample(model));
  for (const std::string& text : texts) EXPECT_NE(layout.find(text), std::string::npos) << text << " in:\n" << layout;
}

TEST_F(PdfRendererTest, ATextOfWidthZeroRunsToThePageEdge) {
  PageModel model;
  model.pages.resize(1);
  model.pages[0].items = {PlacedText("Sem largura, até a margem", 150, 20, 0, 5, 10)};
  const std::vector<Word> words = PdfWords(WriteSample(model));
  ASSERT_EQ(words.size(), 5u);
  EXPECT_NEAR(words.front().xMin, Pt(150), 0.3);
  EXPECT_EQ(words.back().text, "margem");
  EXPECT_LE(words.back().xMax, Pt(210) + 0.1);
}

// The darkest pixel across a horizontal or vertical edge at `mm`,
// sampled at several points along it (raster at 144 dpi: 2 px per point).
class Raster {
 public:
  explicit Raster(render_test::GreyImage image) : image_(std::move(image)) {}
  static constexpr double kPxPerMm = 144 / 25.4;
  int Px(double mm) const { return static_cast<int>(std::lround(mm * kPxPerMm)); }
  unsigned char At(double xMm, double yMm) const { return image_.At(Px(xMm), Px(yMm)); }
  // Darkest pixel within ±3 px of (xMm, yMm) across the given direction.
  unsigned char DarkestAcross(double xMm, double yMm, bool vertical) const {
    unsigned char darkest = 255;
    for (int d = -3; d <= 3; ++d) {
      const int x = Px(xMm) + (vertical ? d : 0);
      const int y = Px(yMm) + (vertical ? 0 : d);
      darkest = std::min(darkest, image_.At(x, y));
    }
    return darkest;
  }

 private:
  render_test::GreyImage image_;
};

TEST_F(PdfRendererTest, BoxesAreOutlinesShadesAreGreyWithoutBorderLinesAreThin) {
  const std::string pdf = WriteSample(SampleModel());
  const Raster page(render_test::RasterizePage(pdf, 1, 144, dir_.Path()));
  // The outline box (20, 100, 50 x 20): its four edges are drawn, its
  // inside is white.
  EXPECT_LT(page.DarkestAcross(20, 110, true), 128);
  EXPECT_LT(page.DarkestAcross(70, 110, true), 128);
  EXPECT_LT(page.DarkestAcross(45, 100, false), 128);
  EXPECT_LT(page.DarkestAcross(45, 120, false), 128);
  EXPECT_EQ(page.At(45, 110), 255);
  // The shaded box (100, 100, 50 x 20): light grey inside, no border.
  EXPECT_NEAR(page.At(125, 110), 255 * kShadeGrey, 8);
  EXPECT_GT(page.DarkestAcross(100, 110, true), 200);
  EXPECT_GT(page.DarkestAcross(125, 100, false), 200);
  // The line (20..190 at y 140): drawn along its length, thin, and not
  // beyond its ends.
  for (double x : {25.0, 100.0, 185.0}) EXPECT_LT(page.DarkestAcross(x, 140, false), 128) << x;
  EXPECT_EQ(page.At(100, 140.5), 255) << "0.5 pt is less than 0.5 mm";
  EXPECT_EQ(page.At(192, 140), 255);
  // Nothing drawn where the model has nothing.
  EXPECT_EQ(page.At(100, 200), 255);
}

TEST_F(PdfRendererTest, TwoRunsGiveTheSameBytes) {
  const std::string once = RenderPdf(SampleModel());
  const std::string twice = RenderPdf(SampleModel());
  EXPECT_GT(once.size(), 1000u);
  EXPECT_EQ(once.substr(0, 5), "%PDF-");
  EXPECT_TRUE(once == twice) << "the documents differ";
  EXPECT_TRUE(render_test::ReadFileBytes(WriteSample(SampleModel())) == once) << "the file is the rendered document";
}

using trct::support::FileSizeLimit;

TEST_F(PdfRendererTest, AFailedWriteRaisesAndKeepsTheOldFile) {
  const std::string path = dir_.File("forms.pdf");
  std::ofstream(path, std::ios::binary) << "previous document";
  std::string message;
  {
    const FileSizeLimit limit(1024);
    try {
      WritePdfFile(SampleModel(), path);
    } catch (const Exception& e) {
      message = e.what();
    }
  }
  ASSERT_FALSE(message.empty()) << "the write did not fail";
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
  EXPECT_EQ(render_test::ReadFileBytes(path), "previous document");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left";
}

TEST_F(PdfRendererTest, AnUnwritablePathRaisesNamingIt) {
  const std::string notADirectory = dir_.File("plain-file");
  std::ofstream(notADirectory) << "x";
  const std::string path = notADirectory + "/forms.pdf";
  try {
    WritePdfFile(SampleModel(), path);
    FAIL() << "wrote under a plain file";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_EQ(render_test::ReadFileBytes(notADirectory), "x");
}

}  // namespace
}  // namespace trct
