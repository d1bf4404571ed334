// The run's queries and the header of each contract, on a real payroll
// database: the SQL texts sent, the blank-form adjustments, the
// additional-pay percentages, the union, form field 27 and the judicial
// pension.
#include <gtest/gtest.h>

#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;

const std::string& Trct() { return trct::BuiltinTrctDefinitionText(); }

// Moves the contract list to its n-th row (from 0).
void GoTo(ReportFixture& f, int row) {
  auto& contracts = f.report().DataSet();
  // Rewinding first makes the row absolute, so tests may load contracts in whatever order they
  // like. GoTo does not check for the end, so the row must exist.
  contracts.First();
  for (int i = 0; i < row; ++i) contracts.Next();
}

// A run taken up to the point where contracts can be loaded: database, parameters, open contract
// list, then settings and queries. The probe is built on the fixture's report and is declared
// after it, so it is destroyed first.
struct PreparedRun {
  ReportFixture f;
  std::unique_ptr<ReportProbe> probe;
  PreparedRun(const std::string& sql, std::initializer_list<std::pair<const char*, const char*>> params)
      : f(sql, Trct()) {
    // Parameters go in before the contract list is opened and before Prepare reads them; a value
    // set later would not reach the settings already read.
    for (const auto& [name, value] : params) f.report().Params().SetValues(name, value);
    f.report().OpenDataSet();
    probe = std::make_unique<ReportProbe>(f.report());
    probe->Prepare();
  }
  // Moves the list and then loads that contract's header. The same probe is returned each time, so
  // a second Load overwrites what an earlier reference shows; check one contract before loading
  // the next.
  ReportProbe& Load(int row) {
    GoTo(f, row);
    probe->Load();
    return *probe;
  }
};

// The texts the report must send, written out here rather than taken from
// report/consultas.h, so that any change to what the report sends is caught.
const char* kEventsTemplate =
    "select R.CODIGOEMPRESA , R.CodigoFuncContr , R.COMPLEMENTAR , R.CODIGOEVENTO , E.CODIGOEVENTOHOMOLOGNET , "
    "R.BASEEVENTO , R.REFEREVENTO , R.VALOREVENTO , E.VALORCALCULO , E.CODIGOESTRUT , E.DESCREVENTO , "
    "E.TIPOEVENTO , E.REFEREVENTO EventoRefer from RESCISAOEVENTO R JOIN EVENTO E on E.CODIGOEVENTO = "
    "R.CODIGOEVENTO WHERE not E.CODIGOEVENTOHOMOLOGNET is null %sORDER BY 1, 2, 3, 4";
// The two blanks before %s belong to the expected text, since the comparison is exact.
const char* kPeriodsTemplate =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , P.DATAINICIAL , P.DATAFINAL , R.DATAINICIALFERIAS , "
    "R.DIASFERIAS , P.DIASFALTAS , P.DIASSERVMILIT FROM RECIBOFERIAS R JOIN PERIODOAQUIS P ON R.CODIGOEMPRESA = "
    "P.CODIGOEMPRESA AND R.CodigoFuncContr = P.CodigoFuncContr AND R.DATAINICIAL = P.DATAINICIAL WHERE "
    "R.TIPORECIBO = 3 AND P.DATAFINAL < R.DATAINICIALFERIAS  %s ORDER BY 1,2,3";
const char* kVacationTemplate =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , RF.DATAINICIAL , R.CODIGOEVENTO , R.REFEREVENTO , "
    "R.VALOREVENTO , R.BASEEVENTO , E.DESCREVENTO , E.TIPOEVENTO , E.REFEREVENTO EventoRefer FROM FERIASEVENTO R "
    "JOIN RECIBOFERIAS RF ON RF.CODIGOEMPRESA = R.CODIGOEMPRESA AND RF.CodigoFuncContr = R.CodigoFuncContr AND "
    "RF.DATAINICIAL = R.DATAINICIAL AND RF.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND RF.SEQRECIBOFERIAS = "
    "R.SEQRECIBOFERIAS JOIN EVENTO E on R.CODIGOEVENTO = E.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 30066 "
    "AND RF.TIPORECIBO = 3  %s ORDER BY 1, 2, 3, 4";

// Replaces the one placeholder. In the events template no blank follows %s: an empty filter gives
// "is null ORDER BY", while a filter brings its own closing blank before ORDER BY. A template
// without %s would make replace throw.
std::string WithFilter(const char* sqlTemplate, const std::string& filter) {
  std::string sql = sqlTemplate;
  sql.replace(sql.find("%s"), 2, filter);
  return sql;
}

// Compares whole statements with no normalising, so a changed blank or letter case counts as a
// different query.
bool Sent(const ReportFixture& f, const std::string& sql) {
  for (const auto& s : f.SqlSent()) {
    if (s == sql) return true;
  }
  return false;
}

TEST(Queries, TheTemplatesRunCharacterForCharacterWithTheSelectionFilter) {
  struct Case {
    const char* name;
    const char* companies;
    const char* contracts;
    std::string filter;
  };
  // Each selected field adds its own condition with a blank on both sides, which is why the case
  // with both has two blanks between them. A single number becomes an equality, "10-20" becomes
  // BETWEEN 10 AND 20, and a selection of blanks counts as none.
  const Case cases[] = {
      {"no selection", "", "", ""},
      {"blanks only", "  ", " ", ""},
      {"companies only", "1", "", " AND (R.CODIGOEMPRESA = 1) "},
      {"contracts only", "", "10", " AND (R.CodigoFuncContr = 10) "},
      {"both", "1", "10-20", " AND (R.CODIGOEMPRESA = 1)  AND (R.CodigoFuncContr BETWEEN 10 AND 20) "},
  };
  for (const auto& c : cases) {
    PreparedRun run(trct::testing::CompletePayrollSql(2),
                    {{"pCodigoEmpresa", c.companies}, {"pCodigoFuncContr", c.contracts}});
    // The official item list does not depend on the selection, so its text is the same in each
    // case.
    EXPECT_TRUE(Sent(run.f, "SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1"))
        << c.name;
    EXPECT_TRUE(Sent(run.f, WithFilter(kEventsTemplate, c.filter))) << c.name;
    EXPECT_TRUE(Sent(run.f, WithFilter(kPeriodsTemplate, c.filter))) << c.name;
    EXPECT_TRUE(Sent(run.f, WithFilter(kVacationTemplate, c.filter))) << c.name;
  }
}

TEST(Queries, NoQueryIsRepeatedPerContract) {
  PreparedRun run(trct::testing::CompletePayrollSql(3), {});
  // Taken after the constructor has run Prepare, so the run-wide queries are outside the count.
  const size_t before = run.f.SqlSent().size();
  run.Load(0);
  // The first contract sets the measure: if it sends n queries, the three loads together must send
  // 3n.
  const size_t perContract = run.f.SqlSent().size() - before;
  run.Load(1);
  run.Load(2);
  // Only the header's own small queries run again (additional pay, judicial
  // pension movement and percentages, daily workload), the same for every contract.
  EXPECT_EQ(run.f.SqlSent().size() - before, 3 * perContract);
  // An equal count alone would also hold if the events query ran once for every contract, so the
  // texts are searched for it as well.
  for (size_t i = before; i < run.f.SqlSent().size(); ++i) {
    EXPECT_EQ(run.f.SqlSent()[i].find("RESCISAOEVENTO R JOIN"), std::string::npos) << run.f.SqlSent()[i];
  }
}

// A blank form raises display 1 to 3 but leaves 5 alone, and the alignment follows the adjusted
// value: 3 and 4 give left, while 1, 2 and 5 give centre.
TEST(Queries, BlankFormAdjustmentsAndTheHeaderLabelAlignment) {
  struct Case {
    const char* name;
    const char* blank;
    const char* display;
    int exibir;
    const char* align;
  };
  const Case cases[] = {
      {"blank form raises 1 to 3", "1", "1", 3, "velpqaLeftJustify"},
      {"blank form keeps 5", "1", "5", 5, "velpqaCenter"},
      {"4 is left-justified", "0", "4", 4, "velpqaLeftJustify"},
      {"2 is centred", "0", "2", 2, "velpqaCenter"},
      {"1 is centred", "0", "1", 1, "velpqaCenter"},
  };
  for (const auto& c : cases) {
    // The log is requested in every case, so finding it off, with no log file object, is the
    // effect of the blank form.
    PreparedRun run(trct::testing::CompletePayrollSql(1),
                    {{"pListarEmBranco", c.blank}, {"pExibir", c.display}, {"pGerarLog", "1"}});
    EXPECT_EQ(run.probe->FExibir, c.exibir) << c.name;
    const bool blank = std::string(c.blank) == "1";
    EXPECT_EQ(run.probe->FGerarLog, !blank) << c.name;
    EXPECT_EQ(run.probe->FArquivoLog != nullptr, !blank) << c.name;
    // Without this flag a trace that never mentions the label would pass, as the loop would
    // compare nothing.
    bool traced = false;
    for (const auto& r : run.f.Trace()) {
      if (r["op"] == "property" && r["object"] == "EtiCabecalho") {
        traced = true;
        EXPECT_EQ(r["value"], c.align) << c.name;
      }
    }
    EXPECT_TRUE(traced) << c.name;
  }
}

// Contract 10 gets two additional-pay rows with different dates and contract 20 gets none.
// Contract 20 moves to a union whose code holds only dots and blanks, and to a cause whose codes
// are null, so it stands for the empty side of the header tests.
const char* kHeaderData = R"SQL(
INSERT INTO FUNCADICIONAL VALUES (1, 10, '2026-01-01', 10, 0);
INSERT INTO FUNCADICIONAL VALUES (1, 10, '2026-06-01', 20, 1234.5);
INSERT INTO SINDICATO VALUES (2, 'SIND SEM CODIGO', '   .   .     . ', '61.000.000/0001-00');
UPDATE FUNCCONTR SET CODIGOSIND = 2 WHERE CODIGOFUNCCONTR = 20;
INSERT INTO CAUSAAFASTAMENTO VALUES (2, 'Pedido de demissão', NULL, NULL, 'J');
UPDATE RESCISAO SET CODIGOCAUSAAFAST = 2 WHERE CODIGOFUNCCONTR = 20;
)SQL";

TEST(ContractHeader, AdditionalPayPercentagesFromTheLatestRow) {
  PreparedRun run(trct::testing::CompletePayrollSql(2) + kHeaderData, {});
  ReportProbe& first = run.Load(0);
  // The June row wins over the January one, so 20 is shown instead of 10.
  EXPECT_EQ(first.FPercentualIsalubridade, "20,00%");
  EXPECT_EQ(first.FPercentualPericulosidade, "1.234,50%");
  ReportProbe& second = run.Load(1);
  // A contract without additional-pay rows shows zero percentages, not empty texts.
  EXPECT_EQ(second.FPercentualIsalubridade, "0,00%");
  EXPECT_EQ(second.FPercentualPericulosidade, "0,00%");
}

TEST(ContractHeader, UnionEntityAndTheMinistryCodeForAnEmptyCode) {
  PreparedRun run(trct::testing::CompletePayrollSql(2) + kHeaderData, {});
  ReportProbe& first = run.Load(0);
  EXPECT_EQ(first.Var("RCodigoEntid"), "123.456.789.12345-6");
  EXPECT_EQ(first.Var("RNomeEntid"), "60.000.000/0001-00 - SIND COMERCIARIOS SP");
  ReportProbe& second = run.Load(1);
  // A code made only of dots and blanks counts as empty. The ministry then replaces the code and
  // the name together, so the union's own name is not shown.
  EXPECT_EQ(second.Var("RCodigoEntid"), "999.000.000.00000-3");
  EXPECT_EQ(second.Var("RNomeEntid"), "37.115.367/0035-00 - Ministério do Trabalho e Emprego - MTE");
}

// Origin 1 takes the code of the termination cause and origin 2 the withdrawal code; a missing
// code prints NÃO in both. The text "x" is no number, falls back to 2 and so gives the withdrawal
// code 01.
TEST(ContractHeader, FormField27ByItsOrigin) {
  struct Case {
    const char* name;
    const char* origin;
    int row;
    const char* text;
  };
  const Case cases[] = {
      {"withdrawal code", "2", 0, "01"}, {"no withdrawal code", "2", 1, "NÃO"},         {"cause code", "1", 0, "SJ2"},
      {"no cause code", "1", 1, "NÃO"},  {"origin not a number reads 2", "x", 0, "01"},
  };
  for (const auto& c : cases) {
    PreparedRun run(trct::testing::CompletePayrollSql(2) + kHeaderData, {{"pCampo27", c.origin}});
    EXPECT_EQ(run.Load(c.row).Var("RCodigoSaque"), c.text) << c.name;
  }
}

// For contract 10 the amounts under 97.02.01 and 97.02.05 count: 300 + 1000 = 1300. The 50 and 70
// stand under other codes, and the null amount under 97.02.06 adds nothing. The 999 belongs to
// contract 20 and must stay out of contract 10's total.
const char* kPensionEvents = R"SQL(
INSERT INTO EVENTO VALUES (901, 'Pensão alimentícia', 30100, '97.02.01', 0, 3, 2);
INSERT INTO EVENTO VALUES (902, 'Pensão alimentícia s/ férias', 30100, '97.02.05', 0, 3, 2);
INSERT INTO EVENTO VALUES (903, 'Pensão alimentícia (outra)', 30100, '97.02.02', 0, 3, 2);
INSERT INTO EVENTO VALUES (904, 'Pensão alimentícia s/ 13º', 30100, '97.02.04', 0, 3, 2);
INSERT INTO EVENTO VALUES (905, 'Pensão alimentícia s/ aviso', 30100, '97.02.06', 0, 3, 2);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 901, 0, 0, 300.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 902, 0, 0, 1000.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 903, 0, 0, 50.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 904, 0, 0, 70.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 905, 0, 0, NULL);
INSERT INTO RESCISAOEVENTO VALUES (1, 20, 0, 901, 0, 0, 999.00);
)SQL";

// A percentage is shown when there is one and no termination movement; otherwise the events are
// summed. The FGTS percentage is separate: with a movement the pension shows 1.300,00 while FGTS
// stays 30,00. An ended pension supplies neither, so FGTS drops to 0,00. Unlike the additional-pay
// texts, 1234.5 is written here without a thousands separator.
TEST(JudicialPension, PercentageOrEventAmountAndTheFgtsPercentage) {
  struct Case {
    const char* name;
    std::string extra;
    const char* pension;
    const char* fgts;
  };
  const Case cases[] = {
      {"library percentage", "INSERT INTO PENSAOJUDICIAL VALUES (1, 10, 1, 'FILHO', '2020-01-01', NULL, 12.5, 30);",
       "12,50%", "30,00"},
      {"no percentage: the events summed, other codes and a null value left out", "", "1.300,00", "0,00"},
      {"movement present: the events even with a percentage",
       "INSERT INTO PENSAOJUDICIAL VALUES (1, 10, 1, 'FILHO', '2020-01-01', NULL, 12.5, 30);"
       "INSERT INTO RESCISAOMOVIM VALUES (1, 10, 0, 901, 0, 300.00);",
       "1.300,00", "30,00"},
      {"percentage without thousands separator",
       "INSERT INTO PENSAOJUDICIAL VALUES (1, 10, 1, 'FILHO', '2020-01-01', NULL, 1234.5, 0);", "1234,50%", "0,00"},
      {"a pension that ended before the termination does not count",
       "INSERT INTO PENSAOJUDICIAL VALUES (1, 10, 1, 'FILHO', '2020-01-01', '2025-12-31', 12.5, 30);", "1.300,00",
       "0,00"},
  };
  for (const auto& c : cases) {
    PreparedRun run(trct::testing::CompletePayrollSql(2) + kPensionEvents + c.extra, {});
    ReportProbe& probe = run.Load(0);
    EXPECT_EQ(probe.Var("RPensaoJudicial"), c.pension) << c.name;
    EXPECT_EQ(probe.Var("RPensaoJudicialFGTS"), c.fgts) << c.name;
  }
}

// If the sum ran over both contracts, each would show 2.299,00 instead of its own 1.300,00 or
// 999,00.
TEST(JudicialPension, ABlankFormCountsOnlyTheCurrentContractsEvents) {
  PreparedRun run(trct::testing::CompletePayrollSql(2) + kPensionEvents, {{"pListarEmBranco", "1"}});
  EXPECT_EQ(run.Load(0).Var("RPensaoJudicial"), "1.300,00");
  EXPECT_EQ(run.Load(1).Var("RPensaoJudicial"), "999,00");
  // A blank form carries no absences either.
  EXPECT_EQ(run.probe->FFaltas, 0);
}

}  // namespace
