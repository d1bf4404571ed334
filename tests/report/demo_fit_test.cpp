// The demo printed in-process at every display mode, filled and blank:
// every text of the page model is drawn by the PDF uncut (each of its lines
// fits its box at the size the engine chose, measured with the PDF's own
// metrics, so the renderer has nothing to cut), and the long item texts of
// demo contract 2/207 keep the month that tells them apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "plugin/velrwBaseDllReg.h"
#include "runtime/definition/report_definition.h"
#include "runtime/demo/demo_database.h"
#include "runtime/render/pdf_text_measurer.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::PlacedItem;

std::vector<std::string> Lines(const PlacedItem& text) {
  if (text.secondLine == 0) return {text.text};
  return {text.text.substr(0, text.secondLine - 1), text.text.substr(text.secondLine)};
}

struct Printed {
  std::vector<std::string> cut;    // texts some line of which is wider than its box
  std::vector<std::string> texts;  // every text, in page order
};

Printed PrintDemo(int display, bool blank) {
  trct::testing::ReportFixture f(trct::SchemaSql() + trct::DemoDataSql(), trct::BuiltinTrctDefinitionText());
  f.report().Params().SetValues("pExibir", std::to_string(display));
  f.report().Params().SetValues("pListarEmBranco", blank ? "1" : "0");
  // Both terms, with everything they can print filled in (they print with
  // the official form only).
  for (const auto& [name, value] : std::map<std::string, std::string>{
           {"pRelatorios", "23"},
           {"pCopiasHomologacao", "1"},
           {"pCopiasQuitacao", "1"},
           {"pListarLiquidoHomolog", "1"},
           {"pListarLiquidoQuit", "1"},
           {"pLocal", "São José dos Campos"},
           {"pData", "21/10/2024"},
           {"pOrgaoHomolog", "Sindicato dos Empregados no Comércio de São José dos Campos e Região"},
           {"pInfoCaixa", "Saque do FGTS com código 01 e multa rescisória depositada na conta vinculada"}}) {
    f.report().Params().SetValues(name, value);
  }
  f.report().OpenDataSet();
  Imprimir(f.report().Handle());
  const trct::PageModel model = f.report().TakePages();
  trct::PdfTextMeasurer measurer;
  Printed printed;
  for (const trct::Page& page : model.pages) {
    for (const PlacedItem& item : page.items) {
      if (item.kind != PlacedItem::Kind::Text) continue;
      printed.texts.push_back(item.text);
      const double room = trct::TextRoomPoints(item, model.page.width);
      for (const std::string& line : Lines(item)) {
        if (measurer.Width(line, item.fontSize, item.bold) > room) printed.cut.push_back(item.text);
      }
    }
  }
  return printed;
}

class DemoFit : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(DemoFit, NoTextIsCut) {
  const auto [display, blank] = GetParam();
  const Printed printed = PrintDemo(display, blank);
  EXPECT_GT(printed.texts.size(), 100u) << "the demo printed";
  const bool terms = std::find(printed.texts.begin(), printed.texts.end(),
                               "TERMO DE HOMOLOGAÇÃO DE RESCISÃO DO CONTRATO DE TRABALHO") != printed.texts.end();
  EXPECT_EQ(terms, display == 4) << "the terms go with the official form";
  for (const std::string& text : printed.cut) ADD_FAILURE() << "cut: \"" << text << "\"";
}

INSTANTIATE_TEST_SUITE_P(EveryDisplayMode, DemoFit, testing::Combine(testing::Range(1, 6), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& row) {
                           return "Exibir" + std::to_string(std::get<0>(row.param)) +
                                  (std::get<1>(row.param) ? "Blank" : "Filled");
                         });

// 2/207's commission differences and travel advances, one line a month:
// each keeps its month, so that no two read alike.
TEST(DemoFitMonths, TheMonthlyLinesOf207KeepTheirMonth) {
  const Printed printed = PrintDemo(4, false);
  const std::regex monthly(R"(^(95|115)\.\d+ .*(Dif\. Comissão|Adiant\. Viagem) (\d\d/\d{4})$)");
  std::map<std::string, std::set<std::string>> months;  // kind -> months
  for (const std::string& text : printed.texts) {
    std::smatch match;
    if (std::regex_match(text, match, monthly)) months[match[2]].insert(match[3]);
  }
  EXPECT_EQ(months["Dif. Comissão"].size(), 24u);
  EXPECT_EQ(months["Adiant. Viagem"].size(), 24u);
  EXPECT_TRUE(printed.cut.empty());
}

}  // namespace
