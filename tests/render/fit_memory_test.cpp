// The engine's memory of fits, with the PDF's own metrics: every kept fit
// is the one FitText gives, for boxes that differ in a single field and
// while the generations turn over; a kept fit measures nothing again; the
// memory stays within its two generations.
#include "runtime/engine/fit_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/text_fit.h"
#include "runtime/render/pdf_text_measurer.h"

namespace trct {
namespace {

// The PDF's measurer, counting what it is asked.
class CountingMeasurer final : public TextMeasurer {
 public:
  double Width(const std::string& text, double points, bool bold) override {
    ++asked;
    return pdf.Width(text, points, bold);
  }
  double LineHeight(double points, bool bold) override {
    ++asked;
    return pdf.LineHeight(points, bold);
  }
  bool Fits(const std::string& text, double points, bool bold, double width) override {
    ++asked;
    return pdf.Fits(text, points, bold, width);
  }
  PdfTextMeasurer pdf;
  int asked = 0;
};

struct Fitting {
  std::string text;
  TextBox box;
};

// Texts that fit, shrink, wrap, are cut, and a figure; each in a box and in
// boxes that differ from it in one field only.
std::vector<Fitting> Fittings(TextMeasurer& measurer) {
  const std::vector<std::string> texts = {
      "Saldo de salário", "50 Saldo de 15/dias Salário (líquido de 0/faltas acrescidas do DSR)", "1.234.567,89",
      "Multa do art. 477 da CLT por atraso no pagamento das verbas rescisórias devidas"};
  std::vector<Fitting> fittings;
  for (const std::string& text : texts) {
    TextBox box;
    box.width = 0.6 * measurer.Width(text, 7, false);
    box.height = 14;
    std::vector<TextBox> boxes(7, box);
    boxes[1].width = 2 * box.width;
    boxes[2].height = 9;
    boxes[3].fontSize = 6.5;
    boxes[4].minFontSize = 4;
    boxes[5].bold = true;
    boxes[6].figure = true;
    for (const TextBox& b : boxes) fittings.push_back({text, b});
  }
  return fittings;
}

void ExpectSame(const FittedText& kept, const FittedText& fitted, const Fitting& f) {
  EXPECT_DOUBLE_EQ(kept.fontSize, fitted.fontSize) << f.text << " in " << f.box.width << " x " << f.box.height;
  EXPECT_EQ(kept.secondLine, fitted.secondLine) << f.text;
  EXPECT_EQ(kept.cut, fitted.cut) << f.text;
}

TEST(FitMemory, GivesTheFitsOfFitTextWhileItsGenerationsTurnOver) {
  PdfTextMeasurer measurer;
  const std::vector<Fitting> fittings = Fittings(measurer);
  std::vector<FittedText> expected;
  for (const Fitting& f : fittings) expected.push_back(FitText(f.text, f.box, measurer));
  // The fits differ among themselves, so a mixed-up key would show.
  int distinct = 0;
  for (size_t i = 1; i < expected.size(); ++i) {
    distinct +=
        expected[i].fontSize != expected[i - 1].fontSize || expected[i].secondLine != expected[i - 1].secondLine;
  }
  ASSERT_GT(distinct, 5);

  FitMemory memory(5);
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < fittings.size(); ++i) {
      // Forwards, then backwards, then every other one twice.
      const size_t at = round == 1 ? fittings.size() - 1 - i : i;
      ExpectSame(memory.Fit(fittings[at].text, fittings[at].box, measurer), expected[at], fittings[at]);
      if (round == 2) ExpectSame(memory.Fit(fittings[at].text, fittings[at].box, measurer), expected[at], fittings[at]);
    }
  }
  EXPECT_LE(memory.Size(), 10u);
}

TEST(FitMemory, AKeptFitMeasuresNothingAndTheOldestAreForgotten) {
  CountingMeasurer measurer;
  const std::vector<Fitting> fittings = Fittings(measurer);
  ASSERT_GE(fittings.size(), 8u);
  FitMemory memory(4);
  memory.Fit(fittings[0].text, fittings[0].box, measurer);
  int asked = measurer.asked;
  memory.Fit(fittings[0].text, fittings[0].box, measurer);
  EXPECT_EQ(measurer.asked, asked) << "a kept fit is not measured again";

  // Four more fill the newer generation and push the first into the older
  // one, where it is still found; four after them forget it.
  for (size_t i = 1; i <= 4; ++i) memory.Fit(fittings[i].text, fittings[i].box, measurer);
  asked = measurer.asked;
  memory.Fit(fittings[0].text, fittings[0].box, measurer);
  EXPECT_EQ(measurer.asked, asked) << "found in the older generation";
  for (size_t i = 5; i < 13; ++i) memory.Fit(fittings[i].text, fittings[i].box, measurer);
  EXPECT_LE(memory.Size(), 8u);
  asked = measurer.asked;
  memory.Fit(fittings[0].text, fittings[0].box, measurer);
  EXPECT_GT(measurer.asked, asked) << "forgotten after two generations";
}

}  // namespace
}  // namespace trct
