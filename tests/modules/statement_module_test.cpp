// The host's termination-simulation statement: every event of the
// contract's simulated termination, earnings and deductions apart, with
// totals and the net value.
#include <gtest/gtest.h>

#include "host/modules.h"
#include "host/sysutils.h"
#include "runtime/modules/report_module.h"
#include "runtime/modules/statement_module.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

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

// Flattens the pages into one list, in page order and then item order, and drops what is not text.
// Which page a text came from is lost; PageTexts keeps that apart.
std::vector<std::string> Texts(const trct::PageModel& model) {
  std::vector<std::string> texts;
  for (const auto& page : model.pages) {
    for (const auto& item : page.items) {
      if (item.kind == trct::PlacedItem::Kind::Text) texts.push_back(item.text);
    }
  }
  return texts;
}

// Matches a whole printed text, not a part of one: "240,00" is not found inside "3.240,30". The
// negative expectations below depend on this as much as the positive ones.
bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(StatementModule, PrintsTheContractsEventsWithTotalsAndNet) {
  trct::testing::ReportFixture f(trct::testing::CompletePayrollSql(2) + kEvents, trct::BuiltinTrctDefinitionText());
  f.report().OpenDataSet();
  TvelDMReport& module = ComoDMReport(CriarDM(trct::kStatementModuleName, nullptr, "TRCT"));
  // The module takes its contract from these parameters, so they have to be set before PrintModule
  // runs.
  module.PowerQuery().GetParams().SetValues("pCodigoEmpresa", "1");
  module.PowerQuery().GetParams().SetValues("pCodigoFuncContr", "10");
  f.report().PrintModule(module);

  const auto texts = Texts(f.report().Engine().Model());
  EXPECT_TRUE(Has(texts, "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA"));
  EXPECT_TRUE(Has(texts, "EMPREGADO 10"));
  EXPECT_TRUE(Has(texts, "30/11/2026"));
  EXPECT_TRUE(Has(texts, "PROVENTOS"));
  EXPECT_TRUE(Has(texts, "DESCONTOS"));
  // The reference of event 111 is stored as 90 and printed as 1:30, so it is a number of minutes.
  EXPECT_TRUE(Has(texts, "1:30")) << "hours are shown as hours";
  EXPECT_TRUE(Has(texts, "3.000,30")) << "earnings total, in whole cents";
  EXPECT_TRUE(Has(texts, "270,00"));
  EXPECT_TRUE(Has(texts, "2.730,30")) << "net value";
  EXPECT_FALSE(Has(texts, "5.555,55")) << "another contract's event";
  EXPECT_TRUE(Has(texts, "240,00")) << "informative events are listed";
  // 3000.30 + 240.00 would be 3240.30, the total if event 951 were added to the earnings.
  EXPECT_FALSE(Has(texts, "3.240,30")) << "informative events stay out of the totals";

  const auto trace = f.Trace();
  // back() needs an element, so an empty trace must end the test here.
  ASSERT_FALSE(trace.empty());
  // The entry is compared as one string, so the order of the parameters counts too, and so does
  // pEmpresaAtiva, which the test never sets and which is traced as empty.
  EXPECT_EQ(trace.back().dump(),
            R"({"op":"statement","params":{"pEmpresaAtiva":"","pCodigoEmpresa":"1","pCodigoFuncContr":"10"}})");
}

// Enough earnings for contract 10 to run the statement onto a second page,
// and a deduction after them.
std::string ManyEvents() {
  std::string sql;
  // Codes 5000 to 5069 at 10.00 each make earnings of 700.00. Fewer rows could fit on one page,
  // and the test below needs exactly two.
  for (int i = 0; i < 70; ++i) {
    const std::string code = std::to_string(5000 + i);
    sql += "INSERT INTO EVENTO VALUES (" + code + ", 'Verba " + code + "', 30095, '01.09.01.01', 0, 1, 2);\n";
    sql += "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, " + code + ", NULL, 0, 10.00);\n";
  }
  return sql +
         "INSERT INTO EVENTO VALUES (901, 'INSS', 30112, '98.02.01', 0, 3, 3);\n"
         "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 901, 700.00, 9, 63.00);\n";
}

// The texts of one page in the order they were placed, so that a test can tell what stands first
// on it.
std::vector<std::string> PageTexts(const trct::Page& page) {
  std::vector<std::string> texts;
  for (const auto& item : page.items) {
    if (item.kind == trct::PlacedItem::Kind::Text) texts.push_back(item.text);
  }
  return texts;
}

// Printed into an engine that has a running head of its own, the statement
// heads its continuation page with its own, and puts the other one back.
TEST(StatementModule, ItsContinuationPageCarriesItsOwnHeadAndTheReportsComesBack) {
  trct::testing::ReportFixture f(trct::testing::CompletePayrollSql(1) + ManyEvents(),
                                 trct::BuiltinTrctDefinitionText());
  TvelDMReport& module = ComoDMReport(CriarDM(trct::kStatementModuleName, nullptr, "TRCT"));
  module.PowerQuery().GetParams().SetValues("pCodigoEmpresa", "1");
  module.PowerQuery().GetParams().SetValues("pCodigoFuncContr", "10");
  // An engine of the test's own, so that it can set a running head before the print and take the
  // model after it.
  trct::PageEngine engine(f.report().Definition().page);
  trct::SectionDef reportHead;
  // The number serves as a mark by which this head is recognised once the statement has been
  // printed.
  reportHead.number = 99;
  reportHead.height = 5;
  trct::ObjectDef label;
  label.text = "CABEÇA DO RELATÓRIO";
  label.w = 50;
  label.h = 4;
  reportHead.objects.push_back(label);
  engine.SetRunningHead(trct::RunningHead{reportHead, [](const trct::ObjectDef&) { return std::string(); }});

  // The cast is to a reference, so a module of another type would throw std::bad_cast instead of
  // giving a null pointer.
  dynamic_cast<trct::ReportModule&>(module).PrintReport(engine);
  // SetRunningHead returns the head that was in place before the call. Setting none is therefore
  // the way to read what the statement left behind; an empty result would mean that it removed the
  // report's head without restoring it.
  const std::optional<trct::RunningHead> after = engine.SetRunningHead(std::nullopt);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->section.number, 99) << "the report's head is back";

  const trct::PageModel model = engine.TakeModel();
  ASSERT_EQ(model.pages.size(), 2u);
  // Indexing the pages relies on the size assertion just above.
  const auto first = PageTexts(model.pages[0]);
  const auto second = PageTexts(model.pages[1]);
  EXPECT_FALSE(Has(first, "Página 1 de 2")) << "the first page has the statement's own heading";
  ASSERT_FALSE(second.empty());
  // The head has to be the first text placed on the page, ahead of the rows that continue there.
  EXPECT_EQ(second[0], "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA (continuação)");
  EXPECT_TRUE(Has(second, "EMPREGADO 10"));
  EXPECT_TRUE(Has(second, "10"));
  EXPECT_TRUE(Has(second, "Página 2 de 2"));
  EXPECT_FALSE(Has(second, "CABEÇA DO RELATÓRIO"));
  // The deduction comes after all 70 earnings, so finding it here shows that the rows ran over the
  // page break and were not cut off.
  EXPECT_TRUE(Has(second, "63,00")) << "the rows go on below the head";
}

TEST(StatementModule, NeedsOneCompanyAndOneContract) {
  trct::testing::ReportFixture f(trct::testing::CompletePayrollSql(1), trct::BuiltinTrctDefinitionText());
  f.report().OpenDataSet();
  TvelDMReport& module = ComoDMReport(CriarDM(trct::kStatementModuleName, nullptr, "TRCT"));
  // A range, which names more than one company; the contract alone is a valid single value, so the
  // company is what gets the print refused.
  module.PowerQuery().GetParams().SetValues("pCodigoEmpresa", "1-3");
  module.PowerQuery().GetParams().SetValues("pCodigoFuncContr", "10");
  EXPECT_THROW(f.report().PrintModule(module), Exception);
}

// Totals at and past the limit of exact cents (9.999.999.999.999,99): at it
// they print; past it, however they get there, the statement is refused
// naming the contract, never printed wrapped round or rounded.
struct TotalsCase {
  const char* name;
  const char* events;  // RESCISAOEVENTO rows of contract 10, events of kLargeEvents
  const char* prints;  // a text of the statement; "" when refused
};

// GoogleTest finds this overload through the type's namespace and shows the case by name in its
// output. Without it the struct would be shown as raw bytes.
void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }

// Two earnings and one deduction, so that a case can pass the limit through the sum of the
// earnings or only through the net value.
const char* kLargeEvents = R"SQL(
INSERT INTO EVENTO VALUES (101, 'Saldo de Salário', 30050, '01.01.01.01', 0, 1, 4);
INSERT INTO EVENTO VALUES (102, 'Aviso Prévio', 30069, '01.01.02.01', 0, 1, 4);
INSERT INTO EVENTO VALUES (901, 'INSS', 30112, '98.02.01', 0, 3, 3);
)SQL";

class StatementTotals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(StatementTotals, StayWithinExactCents) {
  const TotalsCase& c = GetParam();
  trct::testing::ReportFixture f(trct::testing::CompletePayrollSql(1) + kLargeEvents + c.events,
                                 trct::BuiltinTrctDefinitionText());
  f.report().OpenDataSet();
  TvelDMReport& module = ComoDMReport(CriarDM(trct::kStatementModuleName, nullptr, "TRCT"));
  module.PowerQuery().GetParams().SetValues("pCodigoEmpresa", "1");
  module.PowerQuery().GetParams().SetValues("pCodigoFuncContr", "10");
  // The empty text marks a refusal. It is turned into a std::string because comparing the pointers
  // would not compare the contents.
  if (std::string(c.prints).empty()) {
    try {
      f.report().PrintModule(module);
      FAIL() << "the statement was printed";
    } catch (const Exception& e) {
      // rfind with position 0 can match only at the start, so the message must begin with the
      // company and contract.
      EXPECT_EQ(std::string(e.what()).rfind("Demonstrativo da empresa 1, contrato 10: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("9.999.999.999.999,99, o limite dos valores exatos ao centavo"),
                std::string::npos)
          << e.what();
    }
    // Refused cases end here; going on would print a second time, outside the try block, and look
    // for an empty text.
    return;
  }
  f.report().PrintModule(module);
  EXPECT_TRUE(Has(Texts(f.report().Engine().Model()), c.prints)) << c.prints;
}

// One cent separates the accepted from the refused. 9999999999999.99 + 0.01 passes the limit, and
// so does 9999999999999.99 - (-0.01), where earnings and deductions each stay within it and only
// the net goes over. With a deduction of +0.01 the net ends in ,98 and prints.
const TotalsCase kTotalsCases[] = {
    {"OneEarningAtTheLimit", "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 0, 30, 9999999999999.99);",
     "9.999.999.999.999,99"},
    {"NetJustBelowTheLimit",
     "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 0, 30, 9999999999999.99);"
     "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 901, 0, 9, 0.01);",
     "9.999.999.999.999,98"},
    {"TwoEarningsPastTheLimit",
     "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 0, 30, 9999999999999.99);"
     "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 102, 0, 30, 0.01);",
     ""},
    {"NetPastTheLimitThroughANegativeDeduction",
     "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 0, 30, 9999999999999.99);"
     "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 901, 0, 9, -0.01);",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Limits, StatementTotals, ::testing::ValuesIn(kTotalsCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
