// The host's termination-simulation statement: every event of the
// contract's simulated termination, earnings and deductions apart, with
// totals and the net value.
#include <gtest/gtest.h>

#include "host/modules.h"
#include "host/sysutils.h"
#include "runtime/modules/statement_module.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

// Prints the statement through the report object and searches the texts placed on the pages. The
// module has its own query, whose parameters choose the company and contract and must be set
// before PrintModule. The figures are picked so that a wrong row or a wrong sum gives a different
// text: 3000.10 + 0.20 = 3000.30 in earnings, less 270.00, leaves 2730.30.
const char* kEvents = R"SQL(
INSERT INTO EVENTO VALUES (101, 'Saldo de Salário', 30050, '01.01.01.01', 0, 1, 4);
INSERT INTO EVENTO VALUES (111, 'Horas Extras 50%', 30056, '01.02.01.01', 50, 1, 1);
INSERT INTO EVENTO VALUES (901, 'INSS', 30112, '98.02.01', 0, 3, 3);
INSERT INTO EVENTO VALUES (951, 'FGTS do mês', NULL, '99.01.01', 0, 4, 3);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 3000.00, 30, 3000.10);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 111, 20.45, 90, 0.20);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 901, 3000.00, 9, 270.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 951, 3000.00, 8, 240.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 20, 0, 101, 3000.00, 30, 5555.55);
)SQL";

// Flattens the pages into one list, in page and item order, leaving out items that are not text.
std::vector<std::string> Texts(const trct::PageModel& model) {
  std::vector<std::string> texts;
  for (const auto& page : model.pages) {
    for (const auto& item : page.items) {
      if (item.kind == trct::PlacedItem::Kind::Text) texts.push_back(item.text);
    }
  }
  return texts;
}

// Matches a whole item, not a part of one: "270,00" is not found in "1.270,00".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(StatementModule, PrintsTheContractsEventsWithTotalsAndNet) {
  // The payroll script goes first because the event rows need its tables.
  trct::testing::ReportFixture f(trct::testing::CompletePayrollSql(2) + kEvents, trct::BuiltinTrctDefinitionText());
  f.report().OpenDataSet();
  TvelDMReport& module = ComoDMReport(CriarDM(trct::kStatementModuleName, nullptr, "TRCT"));
  module.PowerQuery().GetParams().SetValues("pCodigoEmpresa", "1");
  module.PowerQuery().GetParams().SetValues("pCodigoFuncContr", "10");
  f.report().PrintModule(module);

  const auto texts = Texts(f.report().Engine().Model());
  EXPECT_TRUE(Has(texts, "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA"));
  EXPECT_TRUE(Has(texts, "EMPREGADO 10"));
  EXPECT_TRUE(Has(texts, "30/11/2026"));
  EXPECT_TRUE(Has(texts, "PROVENTOS"));
  EXPECT_TRUE(Has(texts, "DESCONTOS"));
  // The row for event 111 holds 90, shown as 1:30, so the quantity is taken as minutes.
  EXPECT_TRUE(Has(texts, "1:30")) << "hours are shown as hours";
  EXPECT_TRUE(Has(texts, "3.000,30")) << "earnings total, in whole cents";
  EXPECT_TRUE(Has(texts, "270,00"));
  EXPECT_TRUE(Has(texts, "2.730,30")) << "net value";
  EXPECT_FALSE(Has(texts, "5.555,55")) << "another contract's event";
  EXPECT_TRUE(Has(texts, "240,00")) << "informative events are listed";
  // This is what 3000.30 + 240.00 would give if event 951 were added to the earnings.
  EXPECT_FALSE(Has(texts, "3.240,30")) << "informative events stay out of the totals";

  const auto trace = f.Trace();
  ASSERT_FALSE(trace.empty());
  // The statement is the last operation traced. pEmpresaAtiva was not set here and is traced as an
  // empty text.
  EXPECT_EQ(trace.back().dump(),
            R"({"op":"statement","params":{"pEmpresaAtiva":"","pCodigoEmpresa":"1","pCodigoFuncContr":"10"}})");
}

TEST(StatementModule, NeedsOneCompanyAndOneContract) {
  trct::testing::ReportFixture f(trct::testing::CompletePayrollSql(1), trct::BuiltinTrctDefinitionText());
  f.report().OpenDataSet();
  TvelDMReport& module = ComoDMReport(CriarDM(trct::kStatementModuleName, nullptr, "TRCT"));
  // A range is a valid selection for the main dataset, but the statement covers a single contract,
  // so PrintModule raises.
  module.PowerQuery().GetParams().SetValues("pCodigoEmpresa", "1-3");
  module.PowerQuery().GetParams().SetValues("pCodigoFuncContr", "10");
  EXPECT_THROW(f.report().PrintModule(module), Exception);
}

}  // namespace
