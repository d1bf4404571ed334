// What the panel makes of a print for the clerk: messages once per
// contract, the summary, the PDF's name and title; and the cookie parsing
// of the request guard.
#include <gtest/gtest.h>

#include "app/panel_guard.h"
#include "app/panel_print_result.h"

namespace {

using Line = TvelLinhaMensagem;

// The first group holds six lines that fold into three: the warning three times, the other text
// twice, and the warning of contract 106 once. The same text for another contract stays a line of
// its own, and lines keep the order of their first appearance.
TEST(PanelResults, AMessageRepeatedForEachCopyIsListedOnceWithItsCount) {
  trct::MessageListFrame frame;
  const Line warning{Line::Tipo::Aviso, "Campo sem valor.", 1, 105};
  const Line other{Line::Tipo::Aviso, "Outro campo sem valor.", 1, 105};
  const Line later{Line::Tipo::Aviso, "Campo sem valor.", 1, 106};
  frame.Mostrar({{"Outras Inconsistências", TvelTipoMensagem{}, {warning, other, warning, later, other, warning}},
                 {"Férias Vencidas", TvelTipoMensagem{}, {{Line::Tipo::Inconsistencia, "", 2, 203}}}});
  const nlohmann::json groups = trct::GroupedMessages(frame);
  ASSERT_EQ(groups.size(), 2u);
  const auto& lines = groups[0]["lines"];
  ASSERT_EQ(lines.size(), 3u) << lines.dump();
  EXPECT_EQ(lines[0]["text"], "Campo sem valor.");
  EXPECT_EQ(lines[0]["copies"], 3);
  EXPECT_EQ(lines[1]["copies"], 2);
  EXPECT_EQ(lines[2]["contract"], 106);
  EXPECT_EQ(lines[2]["copies"], 1);
  EXPECT_EQ(groups[1]["lines"][0]["kind"], "inconsistency");
  // Contracts 105 and 106 of company 1 and 203 of company 2; 105 has two different messages and
  // counts once.
  EXPECT_EQ(trct::ContractsWithMessages(groups), 3);
}

// Held back is selected less printed, 12 - 10 = 2, and stops at zero: 1 selected with 3 printed
// gives 0, not -2.
TEST(PanelResults, TheSummarySaysHowManyWerePrintedAndHeldBack) {
  EXPECT_EQ(trct::PrintSummary(12, 10), "12 contrato(s) selecionado(s), 10 impresso(s), 2 retido(s)");
  EXPECT_EQ(trct::PrintSummary(0, 0), "0 contrato(s) selecionado(s), 0 impresso(s), 0 retido(s)");
  EXPECT_EQ(trct::PrintSummary(1, 3), "1 contrato(s) selecionado(s), 3 impresso(s), 0 retido(s)");
}

struct Named {
  std::set<std::string> documents;
  const char* file;
  const char* title;
};

TEST(PanelResults, ThePdfIsNamedAndTitledAfterItsContractsInNumericOrder) {
  // The set orders its strings as text, where "1-1008" comes before "1-101" and "1-99", so the
  // range 99 to 1008 shows that the numbers are compared. The company is repeated in the file name
  // only when it changes, and "capa", which is no company and contract, is left out.
  const Named cases[] = {
      {{}, "trct.pdf", "TRCT"},
      {{"1-101"}, "trct-1-101.pdf", "TRCT — empresa 1, contrato 101"},
      {{"1-1008", "1-101", "1-99"}, "trct-1-99-1008.pdf", "TRCT — empresa 1, contratos 99 a 1008"},
      {{"2-203", "1-101", "1-106"}, "trct-1-101-2-203.pdf", "TRCT — empresas 1 a 2, 3 contratos"},
      {{"capa", "1-101"}, "trct-1-101.pdf", "TRCT — empresa 1, contrato 101"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trct::DownloadName(c.documents), c.file) << c.title;
    EXPECT_EQ(trct::DocumentTitle(c.documents), c.title) << c.file;
  }
}

// The name must match whole: neither a longer name ending in it nor one beginning with it gives a
// value, and a cookie that is not there gives an empty string.
TEST(PanelGuard, FindsItsCookieAmongOthers) {
  EXPECT_EQ(trct::CookieValue("trct_chave=abc", "trct_chave"), "abc");
  EXPECT_EQ(trct::CookieValue("a=1; trct_chave=abc; b=2", "trct_chave"), "abc");
  EXPECT_EQ(trct::CookieValue("xtrct_chave=abc; trct_chave_2=d", "trct_chave"), "");
  EXPECT_EQ(trct::CookieValue("", "trct_chave"), "");
}

}  // namespace
