// Fitting texts to their boxes with the PDF's own metrics: a table of
// boxes sized from the measured text (fits, shrinks, wraps, cut as the last
// resort, figures never wrapped nor cut), the page engine refusing a figure
// that cannot fit and carrying the fitted size and line break, and the PDF
// drawing a wrapped text on two lines, uncut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "runtime/engine/page_engine.h"
#include "runtime/engine/text_fit.h"
#include "runtime/render/font_check.h"
#include "runtime/render/pdf_fonts.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/pdf_text_measurer.h"
#include "runtime/render/text_shaper.h"
#include "tests/render/pdf_tools.h"
#include "tests/support/scratch_directory.h"

namespace trct {
namespace {

constexpr double kTwoLinesHigh = 14;  // points: two lines up to about 6 pt
constexpr double kOneLineHigh = 9;    // points: never two lines at 5 pt

struct FitCase {
  const char* name;
  std::string text;
  double widthAt;     // the box is as wide as the text at this size...
  double widthShare;  // ...times this
  double height;      // points
  bool figure;
  double size;  // expected; 0: any size from the minimum up
  bool wrapped;
  bool cut;
};

class TextFitting : public testing::TestWithParam<FitCase> {
 protected:
  static PdfTextMeasurer& Measurer() {
    static PdfTextMeasurer measurer;
    return measurer;
  }
};

TEST_P(TextFitting, SetsTheTextSmallerThenOnTwoLinesAndCutsOnlyProse) {
  const FitCase& c = GetParam();
  PdfTextMeasurer& m = Measurer();
  TextBox box;
  box.width = c.widthShare * m.Width(c.text, c.widthAt, false) + 0.01;
  box.height = c.height;
  box.fontSize = 7;
  box.minFontSize = 5;
  box.figure = c.figure;
  const FittedText fitted = FitText(c.text, box, m);
  if (c.size > 0) {
    EXPECT_DOUBLE_EQ(fitted.fontSize, c.size);
  }
  EXPECT_GE(fitted.fontSize, box.minFontSize);
  EXPECT_EQ(fitted.secondLine != 0, c.wrapped);
  EXPECT_EQ(fitted.cut, c.cut);
  if (fitted.secondLine != 0) {
    ASSERT_EQ(c.text[fitted.secondLine - 1], ' ') << "broken at a blank";
    EXPECT_LE(2 * m.LineHeight(fitted.fontSize, false), box.height) << "two lines in the box's height";
  }
  if (!fitted.cut) {
    const std::size_t end = fitted.secondLine == 0 ? c.text.size() : fitted.secondLine - 1;
    EXPECT_LE(m.Width(c.text.substr(0, end), fitted.fontSize, false), box.width);
    if (fitted.secondLine != 0) {
      EXPECT_LE(m.Width(c.text.substr(fitted.secondLine), fitted.fontSize, false), box.width);
    }
  }
}

const std::string kItem = "50 Saldo de 15/dias Salário (líquido de 0/faltas acrescidas do DSR)";

INSTANTIATE_TEST_SUITE_P(
    Table, TextFitting,
    testing::Values(
        FitCase{"FitsAtItsSize", kItem, 7, 1, kOneLineHigh, false, 7, false, false},
        FitCase{"ShrinksToTheSizeThatFits", kItem, 6, 1, kOneLineHigh, false, 6, false, false},
        FitCase{"ShrinksInSteps", kItem, 6.3, 1, kOneLineHigh, false, 6.25, false, false},
        FitCase{"ShrinksDownToTheMinimum", kItem, 5, 1, kOneLineHigh, false, 5, false, false},
        FitCase{"ShrinksBeforeItWraps", kItem, 5, 1, kTwoLinesHigh, false, 5, false, false},
        FitCase{"WrapsWhenTheMinimumIsTooWide", kItem, 5, 0.6, kTwoLinesHigh, false, 0, true, false},
        FitCase{"CutOnOneLineWhenTheBoxIsTooLowForTwo", kItem, 5, 0.6, kOneLineHigh, false, 5, false, true},
        FitCase{"CutOnTwoLinesWhenEvenTwoAreTooWide", kItem, 5, 0.3, kTwoLinesHigh, false, 5, true, true},
        FitCase{"AOneWordTextIsCutOnOneLine", "Participação", 5, 0.5, kTwoLinesHigh, false, 5, false, true},
        FitCase{"AFigureShrinks", "123.456.789,12", 6, 1, kOneLineHigh, true, 6, false, false},
        FitCase{"AFigureIsNeverWrapped", "12.345.678/0001-95 14/03/1986", 5, 0.6, kTwoLinesHigh, true, 5, false, true},
        FitCase{"DigitsAreAFigureInAnyBox", "123.456.789,12", 5, 0.9, kTwoLinesHigh, false, 5, false, true}),
    [](const testing::TestParamInfo<FitCase>& row) { return std::string(row.param.name); });

// The measurer's widths are the drawn ones: numbers placed glyph by glyph,
// prose shaped directly, and texts only pango takes (a character outside
// Latin-1, a decomposed accent), at sizes the fitting steps through.
TEST(PdfTextMeasurerWidths, AreTheWidthsTheShaperDrawsWith) {
  TextShaper shaper(kPdfFontFamily);
  PdfTextMeasurer measurer;
  for (const std::string& text : std::vector<std::string>{"123.456.789,12", "14/03/1986", kItem,
                                                          "AVANÇO Ltda. — filial", "Lukasz \u0141", "Joa\u0303o", ""}) {
    for (const double size : {7.0, 6.25, 5.0}) {
      for (const bool bold : {false, true}) {
        const double drawn = shaper.Shape(text, size, bold, 1e6).width;
        EXPECT_DOUBLE_EQ(measurer.Width(text, size, bold), drawn) << text << " at " << size;
        EXPECT_DOUBLE_EQ(measurer.Width(text, size, bold), drawn) << text << " at " << size << ", cached";
      }
    }
  }
}

// The shaper's bound is never below the width, kerned pairs such as "AV",
// "To", "LT" included (there it is the unkerned width), and close above it
// for the captions, items and amounts of a form, so that it answers them.
TEST(PdfTextMeasurerWidths, TheBoundNeverSaysAWiderTextFits) {
  TextShaper shaper(kPdfFontFamily);
  struct Bounded {
    std::string text;
    bool close;
  };
  for (const Bounded& b : std::vector<Bounded>{{"AVATAR LTDA To Yo P. Vá", false},
                                               {"WAVE'S \"T\" f.", false},
                                               {kItem, true},
                                               {"123.456.789,12", true},
                                               {"Férias Proporcionais - 8/12 avos", true}}) {
    for (const double size : {7.0, 6.25, 5.0}) {
      for (const bool bold : {false, true}) {
        const double width = shaper.Width(b.text, size, bold);
        EXPECT_FALSE(shaper.WidthAtMost(b.text, size, bold, width - 1e-3)) << b.text << " at " << size;
        if (b.close) {
          EXPECT_TRUE(shaper.WidthAtMost(b.text, size, bold, width * 1.01 + 0.1)) << b.text << " at " << size;
        }
      }
    }
  }
  EXPECT_FALSE(shaper.WidthAtMost("\u0141ukasz", 7, false, 1e6)) << "not plain: measured, not bounded";
}

// A wrapped text breaks at the blank whose longer line is the shortest
// (the first of equals), as trying every blank finds it (a cut text breaks
// where its first line is full, and is left out): texts with one
// blank, blanks side by side, a long last word and a long first one, each
// in boxes from narrow to nearly wide enough, plain and bold.
TEST(TextFitting, WrapsAtTheBlankWhoseLongerLineIsShortest) {
  PdfTextMeasurer m;
  const auto shortest = [&m](const std::string& text, double size, bool bold) {
    std::size_t best = 0;
    double bestWidth = 1e9;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      if (text[i] != ' ') continue;
      const double width = std::max(m.Width(text.substr(0, i), size, bold), m.Width(text.substr(i + 1), size, bold));
      if (width < bestWidth) {
        bestWidth = width;
        best = i;
      }
    }
    return best + 1;
  };
  for (const std::string& text : std::vector<std::string>{
           kItem, "Aviso prévio", "13º Salário Proporcional  (indenizado)", "a bb ccc dddd eeeee ffffff",
           "Férias Vencidas Período Aquisitivo de 01/01/2020 a 31/12/2020", "Indenização adicional artigo 9",
           "Desconto", "x y", "MMMMMMMMMMMMMMMM i i i i", "i i i i MMMMMMMMMMMMMMMM", "VA VA VA VA VA"}) {
    for (const bool bold : {false, true}) {
      for (const double share : {0.3, 0.45, 0.55, 0.7, 0.9}) {
        TextBox box;
        box.width = share * m.Width(text, 5, bold);
        box.height = kTwoLinesHigh;
        box.bold = bold;
        const FittedText fitted = FitText(text, box, m);
        if (fitted.secondLine == 0 || fitted.cut) continue;  // on one line, or cut: no wrap chosen
        EXPECT_EQ(fitted.secondLine, shortest(text, box.fontSize, bold))
            << text << ", " << share << (bold ? " bold" : "");
      }
    }
  }
}

// Asked from a text's width at another size, the measurer answers as the
// width at the size itself would: at the limit, a thousandth of a point to
// either side of it, and well away, for prose, kerned capitals, amounts and
// texts only pango takes, from 5 to 9 points, known at 7 and at 5.
TEST(PdfTextMeasurerWidths, AnswerFromTheWidthAtAnotherSizeAsTheirOwnWidth) {
  PdfTextMeasurer m;
  for (const std::string& text : std::vector<std::string>{kItem, "AVATAR LTDA To Yo P. Vá", "WAVE'S \"T\" f.",
                                                          "123.456.789,12", "Lukasz \u0141", "Joa\u0303o", "x"}) {
    for (const bool bold : {false, true}) {
      for (const double knownAt : {7.0, 5.0}) {
        const double known = m.Width(text, knownAt, bold);
        for (double size = 5; size <= 9; size += kFontSizeStep) {
          const double width = m.Width(text, size, bold);
          for (const double limit : {width, width - 1e-3, width + 1e-3, width * 0.97, width * 1.03, width / 2}) {
            EXPECT_EQ(m.FitsScaled(text, size, bold, limit, knownAt, known), width <= limit)
                << text << " at " << size << " in " << limit << (bold ? " bold" : "");
          }
        }
      }
    }
  }
}

TEST(FigureText, IsDigitsWithTheSignsAroundThem) {
  for (const char* figure : {"0,00", "-1.234,56", "14/03/1986", "20:30", "20,00%", "24.871.356/0001-69", "(3)"}) {
    EXPECT_TRUE(IsFigureText(figure)) << figure;
  }
  for (const char* prose : {"", "SJ2", "Valor", "50 Saldo", "1 - Automático", ",.-"}) {
    EXPECT_FALSE(IsFigureText(prose)) << prose;
  }
}

ObjectDef Text(ObjectDef::Kind kind, double w, double h) {
  ObjectDef object;
  object.kind = kind;
  object.x = 0;
  object.y = 0;
  object.w = w;
  object.h = h;
  return object;
}

SectionDef Row(std::vector<ObjectDef> objects) {
  SectionDef section;
  section.number = 10;
  section.height = 10;
  section.objects = std::move(objects);
  return section;
}

TEST(FittingEngine, RefusesAFigureThatCannotFitNamingTheBoxAndTheValue) {
  PdfTextMeasurer measurer;
  PageEngine engine(PageDef{}, &measurer);
  ObjectDef amount = Text(ObjectDef::Kind::Field, 16, 3.4);
  amount.variable = "C4";
  const SectionDef section = Row({amount});
  try {
    engine.PrintSection(section, [](const ObjectDef&) { return std::string("9.999.999.999.999,99"); });
    FAIL() << "a figure too wide for its box was printed";
  } catch (const Exception& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"C4\""), std::string::npos) << message;
    EXPECT_NE(message.find("9.999.999.999.999,99"), std::string::npos) << message;
  }
  // The same value fits a wider box, at its size.
  amount.w = 40;
  engine.PrintSection(Row({amount}), [](const ObjectDef&) { return std::string("9.999.999.999.999,99"); });
  const PlacedItem& placed = engine.Model().pages.at(0).items.at(0);
  EXPECT_TRUE(placed.figure);
  EXPECT_DOUBLE_EQ(placed.fontSize, amount.fontSize);
}

// A model of one item wrapped by the engine, drawn as a PDF: pdftotext finds
// its two lines in full, the first above the second.
TEST(FittingEngine, ThePdfDrawsAWrappedTextOnItsTwoLinesUncut) {
  PdfTextMeasurer measurer;
  PageEngine engine(PageDef{}, &measurer);
  ObjectDef label = Text(ObjectDef::Kind::Label, 44, 4.4);
  label.text = kItem;
  label.fontSize = 6.5;
  engine.PrintSection(Row({label}), [](const ObjectDef&) { return std::string(); });
  const PageModel model = engine.TakeModel();
  const PlacedItem& placed = model.pages.at(0).items.at(0);
  ASSERT_NE(placed.secondLine, 0u) << "wrapped";
  EXPECT_LT(placed.fontSize, 6.5);

  ScratchDirectory dir;
  const std::string path = dir.File("wrapped.pdf");
  WritePdfFile(model, path);
  const std::string text = render_test::PdfLayoutText(path);
  const std::string first = kItem.substr(0, placed.secondLine - 1);
  const std::string second = kItem.substr(placed.secondLine);
  const auto firstAt = text.find(first);
  ASSERT_NE(firstAt, std::string::npos) << text;
  EXPECT_NE(text.find(second, firstAt + first.size()), std::string::npos) << text;
  EXPECT_EQ(text.find("…"), std::string::npos) << text;
}

}  // namespace
}  // namespace trct
