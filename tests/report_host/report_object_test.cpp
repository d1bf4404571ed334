// The report object as the plug-in sees it: sections traced with the
// variables they show and the current contract, page fit, printable-object
// properties, and the selection filters of the main dataset.
#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;

// Drives the report object directly and checks what it leaves behind: the JSON trace, the page
// model, the row count or an exception. Each test builds its own fixture from these three rows and
// a minimal definition, so nothing carries over between tests. Selection parameters are set before
// OpenDataSet, and sections are printed only once the dataset is open.
const char* kContracts =
    "CREATE TABLE T (CODIGOEMPRESA INTEGER, CodigoFuncContr INTEGER);"
    "INSERT INTO T VALUES (1, 10), (1, 20), (2, 5);";
// The condition 1=1 keeps the WHERE clause valid when nothing is put at %s. The ORDER BY fixes the
// row order as (1, 10), (1, 20), (2, 5), on which the traced contract depends.
const std::string kQuery = "SELECT CODIGOEMPRESA, CodigoFuncContr FROM T T WHERE 1=1 %s ORDER BY 1, 2";

TEST(ReportObject, TracesASectionWithItsVariablesAndTheCurrentContract) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  // Moves from the first row, contract 10, to contract 20, so the trace must follow the cursor and
  // not the first row.
  f.report().DataSet().Next();
  f.report().GetParams().SetValues("CAB1", "DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS");
  f.report().PrintSection(9);
  f.report().PrintSection(12);
  const auto trace = f.Trace();
  ASSERT_EQ(trace.size(), 2u);
  // Comparing the dumped text also fixes the order of the keys. CAB2 and CAB3 were not set and
  // still appear, as empty texts.
  EXPECT_EQ(trace[0].dump(),
            R"({"op":"section","n":9,"company":1,"contract":20,"vars":{"CAB1":"DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS","CAB2":"","CAB3":""}})");
  EXPECT_EQ(trace[1]["vars"], nlohmann::ordered_json::object());
}

TEST(ReportObject, AnUnknownSectionIsAnError) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  EXPECT_THROW(f.report().PrintSection(7), Exception);
  EXPECT_THROW(f.report().CanPrintSection({7, 1}), Exception);
  // The list is read in pairs, so a lone 10 is refused although section 10 exists.
  EXPECT_THROW(f.report().CanPrintSection({10}), Exception);
}

TEST(ReportObject, CanPrintSectionAddsTheHeightsOfTheListedSections) {
  // Sections of 10 mm on a page of 35 mm: three fit, the fourth does not.
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery, 10, 35));
  f.report().OpenDataSet();
  EXPECT_TRUE(f.report().CanPrintSection({9, 1, 10, 1}));
  f.report().PrintSection(8);
  f.report().PrintSection(10);
  EXPECT_TRUE(f.report().CanPrintSection({10, 1}));
  // Two printed sections use 20 mm of the 35. One more makes 30 and fits; two more make 40 and do
  // not.
  EXPECT_FALSE(f.report().CanPrintSection({9, 1, 10, 1}));
  f.report().EndOfPage();
  EXPECT_TRUE(f.report().CanPrintSection({9, 1, 10, 1}));
}

TEST(ReportObject, ObjectPropertiesAreTracedAndApplied) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  f.report().ObjProperty("EtiCabecalho", "Alignment", Variant("velpqaLeftJustify"));
  f.report().ObjProperty("EtqAssinaturaFunc", "Enabled", Variant(false));
  const auto trace = f.Trace();
  EXPECT_EQ(trace[0].dump(),
            R"({"op":"property","object":"EtiCabecalho","property":"Alignment","value":"velpqaLeftJustify"})");
  // The value stays a JSON boolean and does not become the text "false".
  EXPECT_EQ(trace[1]["value"], false);
  f.report().PrintSection(12);
  f.report().PrintSection(8);
  const auto& page = f.report().Engine().Model().pages.at(0);
  bool signature = false;
  for (const auto& item : page.items) signature = signature || item.text == "Assinatura";
  EXPECT_FALSE(signature) << "a disabled object prints nothing";
  EXPECT_THROW(f.report().ObjProperty("Inexistente", "Enabled", Variant(true)), Exception);
  EXPECT_THROW(f.report().ObjProperty("EtiCabecalho", "Alignment", Variant("meio")), Exception);
}

TEST(ReportObject, TheSelectionParametersFilterTheMainDataset) {
  struct Case { const char* name; const char* companies; const char* contracts; int rows; };
  // Blank texts select like empty ones. The range 1-2 covers all three rows, and contract 5 then
  // leaves only (2, 5), so the two parameters must hold together.
  const Case cases[] = {
      {"everything", "", "", 3},
      {"blanks only", "  ", " ", 3},
      {"one company", "1", "", 2},
      {"company range and contract", "1-2", "5", 1},
      {"contract list", "", "10;20", 2},
  };
  for (const auto& c : cases) {
    ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
    f.report().Params().SetValues("pCodigoEmpresa", c.companies);
    f.report().Params().SetValues("pCodigoFuncContr", c.contracts);
    f.report().OpenDataSet();
    EXPECT_EQ(f.report().DataSet().RecordCount(), c.rows) << c.name;
  }
}

TEST(ReportObject, AHostileSelectionIsRefusedAndNeverReachesTheDatabase) {
  ReportFixture f(kContracts, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().Params().SetValues("pCodigoEmpresa", "1) OR (1=1");
  try {
    f.report().OpenDataSet();
    FAIL() << "accepted";
  } catch (const Exception& e) {
    // The error must quote the refused selection, so the user can tell which value to correct.
    EXPECT_NE(std::string(e.what()).find("1) OR (1=1"), std::string::npos) << e.what();
  }
}

}  // namespace
