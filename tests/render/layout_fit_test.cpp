// The built-in definitions against the PDF renderer's font metrics: every
// label's text fits its box, in width and in height, at its own font size,
// so nothing a form always prints is cut with an ellipsis. A label showing
// the page number is measured with a three-digit number.
#include <gtest/gtest.h>

#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_engine.h"
#include "runtime/render/pdf_renderer.h"

namespace trct {
namespace {

std::string WithWidestPageNumber(std::string text) {
  for (size_t at = text.find(kPageNumberMark); at != std::string::npos; at = text.find(kPageNumberMark, at)) {
    text.replace(at, kPageNumberMark.size(), "888");
  }
  return text;
}

void ExpectLabelsFit(const ReportDefinition& definition) {
  int labels = 0;
  for (const auto& [number, section] : definition.sections) {
    for (const ObjectDef& object : section.objects) {
      if (object.kind != ObjectDef::Kind::Label || object.text.empty()) continue;
      ++labels;
      const PdfTextExtent extent = MeasurePdfText(WithWidestPageNumber(object.text), object.fontSize, object.bold);
      EXPECT_LE(extent.width, object.w) << definition.name << " section " << number << ": \"" << object.text << "\" at "
                                        << object.fontSize << " pt";
      EXPECT_LE(extent.height, object.h) << definition.name << " section " << number << ": \"" << object.text
                                         << "\" at " << object.fontSize << " pt";
    }
  }
  EXPECT_GT(labels, 10) << definition.name;
}

TEST(BuiltinLayout, EveryTrctLabelFitsItsBox) {
  ExpectLabelsFit(LoadDefinition(BuiltinTrctDefinitionText(), "trct.json"));
}

TEST(BuiltinLayout, EveryStatementLabelFitsItsBox) {
  ExpectLabelsFit(LoadDefinition(BuiltinStatementDefinitionText(), "demonstrativo.json"));
}

TEST(BuiltinLayout, MeasuringFollowsTheTextAndTheFont) {
  const PdfTextExtent one = MeasurePdfText("Valor", 7, false);
  const PdfTextExtent twice = MeasurePdfText("ValorValor", 7, false);
  EXPECT_GT(one.width, 5);
  EXPECT_NEAR(twice.width, 2 * one.width, 0.05);
  EXPECT_GT(MeasurePdfText("Valor", 7, true).width, one.width) << "bold is wider";
  EXPECT_NEAR(MeasurePdfText("Valor", 14, false).width, 2 * one.width, 0.05);
  // DejaVu Sans: a line is about 1.16 em high; 7 pt = 2.47 mm.
  EXPECT_NEAR(one.height, 7 * 1.164 * 25.4 / 72, 0.1);
}

}  // namespace
}  // namespace trct
