// The report object as the plug-in sees it: sections traced with the
// variables they show and the current contract, page fit, printable-object
// properties, and the selection filters of the main dataset.
#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;

// Drives the report object over a three-row contract table and observes it through the trace, the
// page model and the dataset's row count. Each test builds its own fixture from a minimal
// definition and opens the dataset before printing, because sections take their current contract
// from its row. Selection parameters are set before that opening, which is when they are applied
// or refused. Pages fill section by section until one no longer fits or EndOfPage closes them.
const char* kContracts =
    "CREATE TABLE T (CODIGOEMPRESA INTEGER, CodigoFuncContr INTEGER);"
    "INSERT INTO T VALUES (1, 10), (1, 20), (2, 5);";
// The condition 1=1 keeps the statement valid when nothing replaces %s. The ordering is relied on
// below: 1/10, then 1/20, then 2/5.
const std::string kQuery = "SELECT CODIGOEMPRESA, CodigoFuncContr FROM T T WHERE 1=1 %s ORDER BY 1, 2";

TEST(ReportObject, TracesASectionWithItsVariablesAndTheCurrentContract) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  // Moves to the second row, so the trace must show contract 20 and not the first one.
  f.report().DataSet().Next();
  f.report().GetParams().SetValues("CAB1", "DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS");
  f.report().PrintSection(9);
  f.report().PrintSection(12);
  const auto trace = f.Trace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_EQ(
      trace[0].dump(),
      R"({"op":"section","n":9,"company":1,"contract":20,"vars":{"CAB1":"DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS","CAB2":"","CAB3":""}})");
  // Section 12 shows no variables, and its entry still carries an empty object instead of lacking
  // the key.
  EXPECT_EQ(trace[1]["vars"], nlohmann::ordered_json::object());
}

TEST(ReportObject, AnUnknownSectionIsAnError) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  EXPECT_THROW(f.report().PrintSection(7), Exception);
  EXPECT_THROW(f.report().CanPrintSection({7, 1}), Exception);
  // The list is read in pairs led by a section number, so a lone 10 is malformed even though
  // section 10 exists.
  EXPECT_THROW(f.report().CanPrintSection({10}), Exception);
}

TEST(ReportObject, CanPrintSectionAddsTheHeightsOfTheListedSections) {
  // Sections of 10 mm on a page of 35 mm: three fit, the fourth does not.
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery, 10, 35));
  f.report().OpenDataSet();
  // Sections 9 and 10 need 20 mm of the 35. After two printed sections 15 mm remain: enough for
  // one more, not for both, until EndOfPage gives a fresh page.
  EXPECT_TRUE(f.report().CanPrintSection({9, 1, 10, 1}));
  f.report().PrintSection(8);
  f.report().PrintSection(10);
  EXPECT_TRUE(f.report().CanPrintSection({10, 1}));
  EXPECT_FALSE(f.report().CanPrintSection({9, 1, 10, 1}));
  f.report().EndOfPage();
  EXPECT_TRUE(f.report().CanPrintSection({9, 1, 10, 1}));
}

// Sections of 10 mm on a page of 35 mm; section 13 is the running head and
// shows the contract of the dataset's row.
std::string DefinitionWithRunningHead() {
  nlohmann::ordered_json def = nlohmann::ordered_json::parse(trct::testing::MinimalTrctDefinition(kQuery, 10, 35));
  // Iterating by reference matters: the objects have to be added inside the definition, not to a
  // copy of the section.
  for (auto& section : def["sections"]) {
    if (section["number"] != 13) continue;
    section["objects"].push_back(
        {{"kind", "label"}, {"text", "{pagina}/{paginas}"}, {"x", 0}, {"y", 0}, {"w", 20}, {"h", 4}});
    section["objects"].push_back(
        {{"kind", "field"}, {"column", "CodigoFuncContr"}, {"x", 20}, {"y", 0}, {"w", 20}, {"h", 4}});
  }
  def["running_head"] = 13;
  return def.dump();
}

// Each item gives one entry, even if its text is empty, so an empty result means the page holds no
// items at all.
std::vector<std::string> TextsOf(const trct::Page& page) {
  std::vector<std::string> texts;
  for (const auto& item : page.items) texts.push_back(item.text);
  return texts;
}

// Pages are named by the contract they are printed for, streamed or not, and
// numbered within it; the definition's running head heads a continuation
// page with the contract's own values.
TEST(ReportObject, PagesAreNumberedPerContractUnderTheDefinitionsRunningHead) {
  ReportFixture f(kContracts, DefinitionWithRunningHead());
  f.report().OpenDataSet();
  for (int i = 0; i < 4; ++i) f.report().PrintSection(10);  // 1/10: the fourth goes to page 2, below the head
  // The row moves on before the page is closed, yet that page must keep the name 1-10: its
  // contract is the one it was printed for, not the one current when it ends.
  f.report().DataSet().Next();
  f.report().EndOfPage();
  f.report().PrintSection(10);  // 1/20
  const trct::PageModel model = f.report().TakePages();
  ASSERT_EQ(model.pages.size(), 3u);
  EXPECT_EQ(model.pages[0].document, "1-10");
  EXPECT_EQ(model.pages[1].document, "1-10");
  EXPECT_EQ(model.pages[2].document, "1-20");
  // The page total is 2, not 3, because the count covers this contract alone; "10" is the head's
  // field.
  EXPECT_EQ(TextsOf(model.pages[1]), (std::vector<std::string>{"2/2", "10"}));
  EXPECT_TRUE(TextsOf(model.pages[2]).empty()) << "a page begun after a page end has no head";
}

TEST(ReportObject, ObjectPropertiesAreTracedAndApplied) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  // Properties are set before printing, so they affect the sections that follow. The trace keeps
  // the value's type: a text stays a string and false stays a boolean.
  f.report().ObjProperty("EtiCabecalho", "Alignment", Variant("velpqaLeftJustify"));
  f.report().ObjProperty("EtqAssinaturaFunc", "Enabled", Variant(false));
  const auto trace = f.Trace();
  EXPECT_EQ(trace[0].dump(),
            R"({"op":"property","object":"EtiCabecalho","property":"Alignment","value":"velpqaLeftJustify"})");
  EXPECT_EQ(trace[1]["value"], false);
  f.report().PrintSection(12);
  f.report().PrintSection(8);
  const auto& page = f.report().Engine().Model().pages.at(0);
  bool signature = false;
  for (const auto& item : page.items) signature = signature || item.text == "Assinatura";
  EXPECT_FALSE(signature) << "a disabled object prints nothing";
  // An unknown object and an unknown alignment value both raise instead of being ignored.
  EXPECT_THROW(f.report().ObjProperty("Inexistente", "Enabled", Variant(true)), Exception);
  EXPECT_THROW(f.report().ObjProperty("EtiCabecalho", "Alignment", Variant("meio")), Exception);
}

TEST(ReportObject, TheSelectionParametersFilterTheMainDataset) {
  struct Case {
    const char* name;
    const char* companies;
    const char* contracts;
    int rows;
  };
  // Blank text counts as no filter. The range 1-2 admits all three rows and contract 5 then leaves
  // only 2/5; the list 10;20 matches both contracts of company 1.
  const Case cases[] = {
      {"everything", "", "", 3},         {"blanks only", "  ", " ", 3},
      {"one company", "1", "", 2},       {"company range and contract", "1-2", "5", 1},
      {"contract list", "", "10;20", 2},
  };
  for (const auto& c : cases) {
    // A new fixture per case keeps one selection from carrying over into the next.
    ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
    f.report().Params().SetValues("pCodigoEmpresa", c.companies);
    f.report().Params().SetValues("pCodigoFuncContr", c.contracts);
    f.report().OpenDataSet();
    EXPECT_EQ(f.report().DataSet().RecordCount(), c.rows) << c.name;
  }
}

TEST(ReportObject, AHostileSelectionIsRefusedAndNeverReachesTheDatabase) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  // Pasted into the condition, this text would change its logic instead of naming companies.
  // OpenDataSet has to raise, quoting the refused value.
  f.report().Params().SetValues("pCodigoEmpresa", "1) OR (1=1");
  try {
    f.report().OpenDataSet();
    FAIL() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("1) OR (1=1"), std::string::npos) << e.what();
  }
}

}  // namespace
