// The item tables, the net value and the signature block, seen through the
// host's trace of sections and variables: the three-column grid, the
// balancing blank rows, item 99 beside the gross total, amounts of zero and
// of the blank form, page ends inside a table and before a totals row, and
// the total lines of the calculation log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;
using Json = nlohmann::ordered_json;

const char* const kRule = "___________________________________________________________";

// The official items of these tests; item 99 is added where a test needs it.
const char* kOfficialItems = R"SQL(
INSERT INTO EVENTOHOMOLOGNET VALUES (30050, 'Saldo de Salário');
INSERT INTO EVENTOHOMOLOGNET VALUES (30095, 'Outras Verbas');
INSERT INTO EVENTOHOMOLOGNET VALUES (30115, 'Outras Deduções');
)SQL";
const char* kItem99 = "INSERT INTO EVENTOHOMOLOGNET VALUES (30099, 'Ajuste do Saldo Devedor');\n";
// Event 990 belongs to code 30099 and gives contract 10 an amount of 150.00, which the gross total
// of 450,00 below includes.
const char* kItem99Event = R"SQL(
INSERT INTO EVENTO VALUES (990, 'Ajuste do saldo', 30099, '09.09.01', 0, 1, 2);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 990, 0, 0, 150.00);
)SQL";

// The built-in definition on a page whose printable height is `usable` mm.
std::string TrctWithUsableHeight(double usable) {
  auto json = Json::parse(trct::BuiltinTrctDefinitionText());
  auto& page = json["page"];
  // The margins are added back because the page height counts them: a usable height of 27 gives 27
  // mm plus the top and bottom margins, leaving exactly 27 mm to print on.
  page["height_mm"] = usable + page["margins_mm"]["top"].get<double>() + page["margins_mm"]["bottom"].get<double>();
  return json.dump();
}

// The built-in definition on a page of `usable` printable mm, with the
// heights (mm) of some sections replaced.
std::string TrctWithSectionHeights(double usable, std::initializer_list<std::pair<int, double>> heights) {
  auto json = Json::parse(TrctWithUsableHeight(usable));
  for (auto& section : json["sections"]) {
    for (const auto& [number, height] : heights) {
      if (section["number"] == number) section["height_mm"] = height;
    }
  }
  return json.dump();
}

// Each run has its own database, report and probe, prepared and loaded, so that a test can replace
// lists, counts and totals and call one printing step by itself.
struct TableRun {
  ReportFixture f;
  std::unique_ptr<ReportProbe> probe;
  size_t mark = 0;

  TableRun(const std::string& extraSql, std::initializer_list<std::pair<const char*, const char*>> params,
           const std::string& definition = trct::BuiltinTrctDefinitionText())
      : f(trct::testing::CompletePayrollSql(1) + kOfficialItems + extraSql, definition) {
    for (const auto& [name, value] : params) f.report().Params().SetValues(name, value);
    f.report().OpenDataSet();
    probe = std::make_unique<ReportProbe>(f.report());
    probe->Prepare();
    // Load runs before the test body, so lists and totals that a test assigns afterwards stay as
    // assigned.
    probe->Load();
    // Records up to here come from preparing and loading; Trace leaves them out, so a layout
    // starts with the test's first printed section.
    mark = f.Trace().size();
  }

  // The trace since the run was prepared.
  std::vector<Json> Trace() const {
    auto all = f.Trace();
    return std::vector<Json>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
  }
  // Sections by number and page ends, in order.
  std::vector<std::string> Layout() const {
    std::vector<std::string> out;
    for (const auto& r : Trace()) {
      if (r["op"] == "section") out.push_back(std::to_string(r["n"].get<int>()));
      if (r["op"] == "end_of_page") out.push_back("end_of_page");
    }
    return out;
  }
  // The variables of every traced section n.
  std::vector<Json> Vars(int n) const {
    std::vector<Json> out;
    for (const auto& r : Trace()) {
      // Each record holds the variables as they stood when its section printed, while Var gives
      // their present value; after a grid row prints the two differ, because the grid is emptied.
      if (r["op"] == "section" && r["n"] == n) out.push_back(r["vars"]);
    }
    return out;
  }
  std::string Var(const char* name) const { return probe->Var(name); }
  // Only for runs with pGerarLog set to 1: without the log FArquivoLog is null.
  std::vector<std::string> Log() const { return probe->FArquivoLog->Lines(); }
};

// A group of an item with entries of distinct descriptions.
std::unique_ptr<TRubricaItem> Group(int item, const char* title,
                                    std::initializer_list<std::pair<const char*, double>> entries) {
  auto group = std::make_unique<TRubricaItem>(item);
  group->Descricao = title;
  for (const auto& [description, amount] : entries) group->Armazenar(description, 0, amount, TTipoRubrica::Normal);
  return group;
}

std::unique_ptr<TListaRubricas> List(std::unique_ptr<TRubricaItem> group) {
  auto list = std::make_unique<TListaRubricas>();
  list->push_back(std::move(group));
  return list;
}

// The grid variables of a traced row, C1 .. C6.
std::vector<std::string> Grid(const Json& vars) {
  std::vector<std::string> out;
  // The Json is const, so a missing key is not added but breaks the lookup's precondition; pass
  // only variables of sections that carry the whole grid, here 10 and 11.
  for (const char* name : {"C1", "C2", "C3", "C4", "C5", "C6"}) out.push_back(vars[name].get<std::string>());
  return out;
}

const std::vector<std::string> kEmptyGrid(6, "");

TEST(Balancing, BlankRowsAimAtTenEarningsAndFourDeductionsRows) {
  struct Case {
    const char* name;
    int earnings, deductions;
    int blankEarnings, blankDeductions;
  };
  // Ten and four make a form of fourteen rows. When one table overflows, the other gets what is
  // left of the fourteen: 12 earnings and 1 deduction leave 14 - 12 - 1 = 1, and 12 with 3 give
  // -1, which is kept as it is. With both over, as in 11 and 5, both counts are 0.
  const Case cases[] = {
      {"both fit", 2, 1, 8, 3},
      {"nothing to list", 0, 0, 10, 4},
      {"both exactly full", 10, 4, 0, 0},
      {"earnings overflow, deductions fill the rest", 12, 1, 0, 1},
      {"earnings overflow past fourteen rows", 12, 3, 0, -1},
      {"earnings overflow by one", 11, 4, 0, -1},
      {"deductions overflow, earnings fill the rest", 3, 6, 5, 0},
      {"deductions overflow leaving two", 6, 6, 2, 0},
      {"deductions overflow past fourteen rows", 8, 7, -1, 0},
      {"deductions overflow by one", 10, 5, -1, 0},
      {"both overflow", 11, 5, 0, 0},
  };
  TableRun run("", {});
  for (const auto& c : cases) {
    run.probe->FLinhasVerbas = c.earnings;
    run.probe->FLinhasDeducoes = c.deductions;
    run.probe->CalcularLinhasEmBranco();
    EXPECT_EQ(run.probe->FQtdeLinhasVerbas, c.blankEarnings) << c.name;
    EXPECT_EQ(run.probe->FQtdeLinhasDeducoes, c.blankDeductions) << c.name;
  }
}

TEST(ItemGrid, FourEntriesPrintAFullRowAndARowWithOnlyColumnOne) {
  TableRun run("", {{"pGerarLog", "1"}});
  run.probe->FRubricasVerbas =
      List(Group(95, "Outras Verbas", {{"Gratificação", 100}, {"Prêmio", 200}, {"Bônus", 300}, {"Abono", 400.5}}));
  // Taken after the list is in place, which owns the group; the reference holds as long as
  // FRubricasVerbas is not replaced.
  const TRubricaItem& group = *(*run.probe->FRubricasVerbas)[0];
  run.probe->LimparColunas();
  // From zero, FTotal ends as the sum of the amounts: 100 + 200 + 300 + 400.5 = 1000.5.
  run.probe->FTotal = 0;
  run.probe->ImprimirRubricasVerbas();

  const auto rows = run.Vars(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(Grid(rows[0]),
            (std::vector<std::string>{run.probe->TextoLinhaRubrica(group, 0), run.probe->TextoLinhaRubrica(group, 1),
                                      run.probe->TextoLinhaRubrica(group, 2), "100,00", "200,00", "300,00"}));
  EXPECT_EQ(Grid(rows[1]),
            (std::vector<std::string>{run.probe->TextoLinhaRubrica(group, 3), "", "", "400,50", "", ""}));
  // The number after the dot counts entries from 1 while the index counts from 0, so index 3 reads
  // 95.4.
  EXPECT_EQ(run.probe->TextoLinhaRubrica(group, 3), "95.4 Outras Verbas - Abono");
  EXPECT_EQ(run.probe->FTotal, 1000.5);
  EXPECT_EQ(run.probe->FColuna, 1);
  EXPECT_EQ(run.Var("C1"), "");  // the grid is emptied after every row

  // Amounts end at character 56: 9 for the label, 41 blanks and 6 for 100,00. A longer amount
  // takes its room from the blanks, as 1.250,00 does with 39.
  const std::vector<std::string> log = {
      "[1] Total" + std::string(41, ' ') + "100,00", "[2] Total" + std::string(41, ' ') + "200,00",
      "[3] Total" + std::string(41, ' ') + "300,00", "[4] Total" + std::string(41, ' ') + "400,50"};
  EXPECT_EQ(run.Log(), log);
}

TEST(ItemGrid, AFullLastRowLeavesNoPartialRow) {
  TableRun run("", {});
  // Three entries fill the columns exactly; the row prints with them and FColuna returns to 1, so
  // no empty second row may follow.
  run.probe->FRubricasDeducoes = List(Group(115, "Outras Deduções", {{"A", 1}, {"B", 2}, {"C", 3}}));
  run.probe->LimparColunas();
  run.probe->ImprimirRubricasDeducoes();
  EXPECT_EQ(run.Layout(), (std::vector<std::string>{"10"}));
  EXPECT_EQ(run.probe->FColuna, 1);
}

TEST(ItemGrid, BlankRowsOnlyInDisplayModesThreeAndFourButThePartialRowAlways) {
  struct Case {
    const char* name;
    int exibir, column, count;
    size_t rows;
  };
  // The expected rows are the partial row, if the column is past 1, plus a positive count when the
  // mode is 3 or 4: mode 4 at column 2 with count 2 gives 1 + 2 = 3, mode 2 at column 2 with count
  // 5 gives 1.
  const Case cases[] = {
      {"mode 3", 3, 1, 3, 3},
      {"mode 4 closes the partial row first", 4, 2, 2, 3},
      {"mode 2: only the partial row", 2, 2, 5, 1},
      {"mode 1: nothing", 1, 1, 5, 0},
      {"mode 5: nothing", 5, 1, 5, 0},
      {"no blank row for 0", 3, 1, 0, 0},
      {"no blank row for a negative count", 3, 1, -1, 0},
  };
  for (const auto& c : cases) {
    TableRun run("", {});
    run.probe->LimparColunas();
    // A column past 1 means that earlier columns are filled, so C1 gets a text that the partial
    // row must still show.
    if (c.column > 1) run.f.report().Params().SetValues("C1", "resto");
    run.probe->FColuna = c.column;
    run.probe->FExibir = c.exibir;
    run.probe->ImprimirLinhasEmBranco(c.count);
    const auto rows = run.Vars(10);
    ASSERT_EQ(rows.size(), c.rows) << c.name;
    for (size_t i = 0; i < rows.size(); ++i) {
      // The partial row comes first with its leftover text; the blank rows after it must be empty,
      // which requires the grid to be cleared in between.
      if (i == 0 && c.column > 1) {
        EXPECT_EQ(rows[i]["C1"], "resto") << c.name;
      } else {
        EXPECT_EQ(Grid(rows[i]), kEmptyGrid) << c.name << " row " << i;
      }
    }
    EXPECT_EQ(run.probe->FColuna, 1) << c.name;
  }
}

TEST(ItemGrid, ZeroAndBlankFormAmounts) {
  struct Case {
    const char* name;
    const char* blank;
    const char* zeros;
    std::vector<std::string> amounts;  // C4, C5 of the row
    const char* total;                 // C6 of the totals row
  };
  // pListarZerados set to 1 hides zero amounts and 0 shows them as 0,00. The blank form hides
  // nonzero amounts as well, here the 12,50.
  const Case cases[] = {
      {"zeros listed", "0", "0", {"0,00", "12,50"}, "0,00"},
      {"zeros not listed", "0", "1", {"", "12,50"}, ""},
      {"blank form", "1", "0", {"", ""}, ""},
      {"blank form, zeros not listed", "1", "1", {"", ""}, ""},
  };
  for (const auto& c : cases) {
    TableRun run("", {{"pListarEmBranco", c.blank}, {"pListarZerados", c.zeros}});
    run.probe->FRubricasVerbas = List(Group(95, "Outras Verbas", {{"Zero", 0}, {"Doze", 12.5}}));
    run.probe->LimparColunas();
    run.probe->FTotal = 0;
    run.probe->ImprimirRubricasVerbas();
    const auto rows = run.Vars(10);
    ASSERT_EQ(rows.size(), 1u) << c.name;
    EXPECT_EQ(rows[0]["C4"], c.amounts[0]) << c.name;
    EXPECT_EQ(rows[0]["C5"], c.amounts[1]) << c.name;
    EXPECT_NE(rows[0]["C1"], "") << c.name;  // the text is written even when its amount is not
    // Hidden amounts still count: the total is 12.5 on the blank form too.
    EXPECT_EQ(run.probe->FTotal, 12.5) << c.name;

    // Reset so that the totals row has a zero amount to show or hide.
    run.probe->FTotal = 0;
    run.probe->ImprimirTotal("TOTAL");
    const auto totals = run.Vars(11);
    ASSERT_EQ(totals.size(), 1u) << c.name;
    EXPECT_EQ(totals[0]["C3"], "TOTAL") << c.name;
    EXPECT_EQ(totals[0]["C6"], c.total) << c.name;
  }
}

TEST(EarningsTable, AnEmptyListPrintsTheHeadingTheBalancingBlankRowsAndTheTotal) {
  // Mode 3 is one of the two that print blank rows; in mode 2 the layout would be only heading and
  // total.
  TableRun run("", {{"pExibir", "3"}});
  run.probe->FRubricasVerbas = std::make_unique<TListaRubricas>();
  run.probe->FLinhasVerbas = 0;
  run.probe->FLinhasDeducoes = 0;
  // Must follow the two counts above: 0 and 0 give ten blank earnings rows, which ImprimirVerbas
  // then prints.
  run.probe->CalcularLinhasEmBranco();
  run.probe->ImprimirVerbas();

  std::vector<std::string> expected = {"9"};
  expected.insert(expected.end(), 10, "10");
  expected.push_back("11");
  EXPECT_EQ(run.Layout(), expected);
  const auto heading = run.Vars(9);
  ASSERT_EQ(heading.size(), 1u);
  EXPECT_EQ(heading[0]["CAB1"], "DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS");
  EXPECT_EQ(heading[0]["CAB2"], "VERBAS RESCISÓRIAS");
  EXPECT_EQ(heading[0]["CAB3"], "Rubrica");
  for (const auto& row : run.Vars(10)) EXPECT_EQ(Grid(row), kEmptyGrid);
  // No item 99 in the official items: the totals row shows only the total.
  EXPECT_EQ(Grid(run.Vars(11)[0]), (std::vector<std::string>{"", "", "TOTAL BRUTO", "", "", "0,00"}));
  EXPECT_EQ(run.probe->FTotalVerbas, 0);
}

TEST(EarningsTable, ItemNinetyNineStandsInColumnTwoOfTheTotalsRowAndCountsInTheGrossTotal) {
  // Both the official item and its event are loaded: the first brings the line in column 2, the
  // second its 150,00.
  TableRun run(std::string(kItem99) + kItem99Event, {{"pExibir", "2"}, {"pGerarLog", "1"}});
  run.probe->FRubricasVerbas = List(Group(95, "Outras Verbas", {{"Gratificação", 100}, {"Prêmio", 200}}));
  run.probe->ImprimirVerbas();

  EXPECT_EQ(run.Layout(), (std::vector<std::string>{"9", "10", "11"}));
  const auto row = run.Vars(10)[0];
  EXPECT_EQ(row["C3"], "");
  EXPECT_EQ(row["C5"], "200,00");
  EXPECT_EQ(Grid(run.Vars(11)[0]),
            (std::vector<std::string>{"", "99 Ajuste do Saldo Devedor", "TOTAL BRUTO", "", "150,00", "450,00"}));
  // 100 + 200 from the list and 150 from item 99.
  EXPECT_EQ(run.probe->FTotalVerbas, 450);
  // Column 2 was taken by item 99, and the totals row does not return FColuna to 1 as a grid row
  // does.
  EXPECT_EQ(run.probe->FColuna, 3);

  // The earnings' totals, then item 99's events and total.
  const auto log = run.Log();
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].substr(0, 10), "[1] Total ");
  EXPECT_EQ(log[1].substr(0, 10), "[2] Total ");
  EXPECT_EQ(log[2], "");
  EXPECT_EQ(log[3], "Campo 99: Ajuste do Saldo Devedor");
  EXPECT_EQ(log[4], "[1]   990-Ajuste do saldo" + std::string(20, ' ') + "     150,00");
  EXPECT_EQ(log[5], "[1] Total" + std::string(41, ' ') + "150,00");
}

TEST(EarningsTable, ItemNinetyNineWithoutEventsStillShowsItsLine) {
  struct Case {
    const char* name;
    const char* zeros;
    const char* amount;
  };
  const Case cases[] = {{"zeros listed", "0", "0,00"}, {"zeros not listed", "1", ""}};
  for (const auto& c : cases) {
    TableRun run(kItem99, {{"pExibir", "2"}, {"pListarZerados", c.zeros}});
    run.probe->FRubricasVerbas = std::make_unique<TListaRubricas>();
    run.probe->ImprimirVerbas();
    EXPECT_EQ(run.Layout(), (std::vector<std::string>{"9", "11"})) << c.name;
    // The item is official but has no event, so the line's text stays and its zero amount follows
    // pListarZerados, as does the empty table's gross total.
    const auto totals = run.Vars(11)[0];
    EXPECT_EQ(totals["C2"], "99 Ajuste do Saldo Devedor") << c.name;
    EXPECT_EQ(totals["C5"], c.amount) << c.name;
    EXPECT_EQ(totals["C6"], c.amount) << c.name;
  }
}

TEST(PageFit, ARowThatDoesNotFitEndsThePageAndRepeatsTheHeadingATotalsRowDoesNot) {
  // 27 mm of page: the heading (9) and three rows (5 each) fill the first
  // page; the second takes the continuation heading (12), the table heading
  // and one row, and has no room left for the totals row.
  TableRun run("", {{"pExibir", "2"}}, TrctWithUsableHeight(27));
  run.probe->FRubricasVerbas = List(Group(95, "Outras Verbas",
                                          {{"a", 1},
                                           {"b", 1},
                                           {"c", 1},
                                           {"d", 1},
                                           {"e", 1},
                                           {"f", 1},
                                           {"g", 1},
                                           {"h", 1},
                                           {"i", 1},
                                           {"j", 1},
                                           {"k", 1},
                                           {"l", 1}}));
  run.probe->ImprimirVerbas();
  // Page one uses 9 + 3 x 5 = 24 mm, and 3 mm do not take a row. Page two uses 12 + 9 + 5 = 26 mm,
  // and 1 mm does not take the totals row, which then follows section 13 without a table heading.
  EXPECT_EQ(run.Layout(), (std::vector<std::string>{"9", "10", "10", "10", "end_of_page", "13", "9", "10",
                                                    "end_of_page", "13", "11"}));
  const auto headings = run.Vars(9);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_EQ(headings[1], headings[0]);
  // Three rows of three entries precede it, so the fourth row starts with entry 10; the page end
  // neither loses nor repeats one.
  EXPECT_EQ(run.Vars(10)[3]["C1"], "95.10 Outras Verbas - j");
  EXPECT_EQ(run.Vars(11)[0]["C6"], "12,00");
}

TEST(PageFit, EachCheckAsksForTheRoomOfTheSectionThatFollows) {
  // Rows of 8 mm and totals rows of 5 mm on a 38 mm page: after the heading
  // (9) and three rows 5 mm are left, room for a totals row but not for
  // another row; the next page takes 13 (12), 9, a row and the totals row.
  struct Case {
    const char* name;
    int entries;
    std::vector<std::string> layout;
  };
  // Heading and three rows use 9 + 3 x 8 = 33 of 38 mm. The 5 mm left fit a 5 mm totals row
  // exactly, so an equal height counts as fitting; with 12 entries the second page uses 12 + 9 + 8
  // + 5 = 34 mm.
  const Case cases[] = {
      {"the totals row fits in the room a row would not", 9, {"9", "10", "10", "10", "11"}},
      {"a fourth row does not fit in the room of a totals row",
       12,
       {"9", "10", "10", "10", "end_of_page", "13", "9", "10", "11"}},
  };
  for (const auto& c : cases) {
    TableRun run("", {{"pExibir", "2"}}, TrctWithSectionHeights(38, {{10, 8}}));
    auto group = std::make_unique<TRubricaItem>(95);
    for (int i = 0; i < c.entries; ++i) group->Armazenar(std::to_string(i), 0, 1, TTipoRubrica::Normal);
    run.probe->FRubricasVerbas = List(std::move(group));
    run.probe->ImprimirVerbas();
    EXPECT_EQ(run.Layout(), c.layout) << c.name;
  }
}

TEST(PageFit, TheDeductionsTableStartsOnANewPageWithoutRoomForItsHeadingAndOneRow) {
  // After the earnings (9, one row, 11: 19 mm of 27) only 8 mm are left,
  // less than the deductions heading and a row (14 mm).
  TableRun run("", {{"pExibir", "2"}}, TrctWithUsableHeight(27));
  run.probe->FRubricasVerbas = List(Group(95, "Outras Verbas", {{"a", 1000}}));
  // The list is empty and prints no row, yet the check before the table still asks for one.
  run.probe->FRubricasDeducoes = std::make_unique<TListaRubricas>();
  run.probe->ImprimirVerbas();
  run.probe->ImprimirDeducoes();
  run.probe->ImprimirLiquido();
  // The second page holds 12 + 9 + 5 = 26 mm, so the net value has no room there and prints on a
  // third page below section 13 only.
  EXPECT_EQ(run.Layout(),
            (std::vector<std::string>{"9", "10", "11", "end_of_page", "13", "9", "11", "end_of_page", "13", "11"}));
  const auto headings = run.Vars(9);
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_EQ(headings[1]["CAB1"], "DISCRIMINAÇÃO DAS DEDUÇÕES");
  EXPECT_EQ(headings[1]["CAB2"], "DEDUÇÕES");
  EXPECT_EQ(headings[1]["CAB3"], "Desconto");
}

TEST(NetValue, GrossLessDeductionsAfterTheDeductionsTotal) {
  TableRun run("", {{"pExibir", "2"}, {"pGerarLog", "1"}});
  run.probe->FRubricasDeducoes = List(Group(115, "Outras Deduções", {{"Adiantamento", 1250}}));
  // Stands for a printed earnings table: ImprimirLiquido takes the gross from FTotalVerbas and the
  // deductions from FTotal, so ImprimirDeducoes has to run just before it.
  run.probe->FTotalVerbas = 1000;
  run.probe->ImprimirDeducoes();
  run.probe->ImprimirLiquido();

  EXPECT_EQ(run.Layout(), (std::vector<std::string>{"9", "10", "11", "11"}));
  const auto totals = run.Vars(11);
  EXPECT_EQ(Grid(totals[0]), (std::vector<std::string>{"", "", "TOTAL DEDUÇÕES", "", "", "1.250,00"}));
  EXPECT_EQ(Grid(totals[1]), (std::vector<std::string>{"", "", "VALOR LÍQUIDO", "", "", "-250,00"}));
  // FTotal changes meaning here: it held the deductions, 1250, and now holds 1000 - 1250 = -250.
  EXPECT_EQ(run.probe->FTotal, -250);
  EXPECT_EQ(run.Log(), (std::vector<std::string>{"[1] Total" + std::string(39, ' ') + "1.250,00", kRule}));
}

TEST(NetValue, TheDifferenceIsExactInCents) {
  TableRun run("", {});
  // The comparison below has no tolerance, so the result must be the very double that 999.80
  // stands for.
  run.probe->FTotalVerbas = 1000.10;
  run.probe->FTotal = 0.30;
  run.probe->ImprimirLiquido();
  EXPECT_EQ(run.probe->FTotal, 999.80);  // a plain difference gives 999.8000000000001
  EXPECT_EQ(run.Var("C6"), "999,80");
}

// The built-in definition with amounts that may be set as small as 1 pt, so
// that the largest amounts fit their boxes and only the totals' limit stops
// the print.
std::string TinyAmountsDefinition() {
  Json definition = Json::parse(trct::BuiltinTrctDefinitionText());
  for (auto& section : definition["sections"]) {
    for (auto& object : section["objects"]) {
      // Objects without a variable get an empty text here and keep their font size.
      const std::string variable = object.value("variable", "");
      if (variable == "C4" || variable == "C5" || variable == "C6") object["min_font_size"] = 1;
    }
  }
  return definition.dump();
}

// Totals are whole cents; past 9.999.999.999.999,99 a double no longer holds
// every cent, so the print stops naming the contract rather than print
// another amount.
TEST(Totals, PastExactCentsTheyStopThePrintNamingTheContract) {
  struct Case {
    const char* name;
    std::vector<double> earnings;
    double deductions;
    const char* says;  // empty: the totals print
  };
  // The limit itself still prints. Two earnings of 5.000.000.000.000,00 sum to
  // 10.000.000.000.000,00, one cent past it. In the last case the gross passes, and taking away
  // -0.01 adds the cent that puts the net value over.
  const Case cases[] = {
      {"at the limit", {9999999999999.99}, 0, ""},
      {"earnings past it", {5000000000000.00, 5000000000000.00}, 0, "o total dos itens passa de"},
      {"net value past it", {9999999999999.99}, -0.01, "o valor líquido passa de"},
  };
  for (const auto& c : cases) {
    TableRun run("", {{"pExibir", "2"}}, TinyAmountsDefinition());
    auto earnings = std::make_unique<TRubricaItem>(95);
    earnings->Descricao = "Outras Verbas";
    for (size_t i = 0; i < c.earnings.size(); ++i) {
      earnings->Armazenar("Verba " + std::to_string(i), 0, c.earnings[i], TTipoRubrica::Normal);
    }
    run.probe->FRubricasVerbas = List(std::move(earnings));
    run.probe->FRubricasDeducoes = List(Group(115, "Outras Deduções", {{"Desconto", c.deductions}}));
    try {
      run.probe->ImprimirVerbas();
      run.probe->ImprimirDeducoes();
      run.probe->ImprimirLiquido();
      // Reached only if nothing was thrown, so the case must expect no message.
      EXPECT_STREQ(c.says, "") << c.name << ": printed";
    } catch (const Exception& e) {
      // Needed before the search: find with an empty text succeeds at position 0, so an exception
      // in the case that should print would go unnoticed.
      EXPECT_NE(std::string(c.says), "") << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("Empresa 1, contrato 10"), std::string::npos) << e.what();
    }
  }
}

TEST(NetValue, EqualTotals) {
  struct Case {
    const char* name;
    const char* blank;
    const char* zeros;
    const char* amount;
  };
  const Case cases[] = {
      {"zeros listed", "0", "0", "0,00"},
      {"zeros not listed", "0", "1", ""},
      {"blank form", "1", "0", ""},
  };
  for (const auto& c : cases) {
    TableRun run("", {{"pListarEmBranco", c.blank}, {"pListarZerados", c.zeros}});
    // 870.35 less itself is zero; FTotal is 0 in the three cases, and only the printed text
    // depends on the parameters.
    run.probe->FTotalVerbas = 870.35;
    run.probe->FTotal = 870.35;
    run.probe->ImprimirLiquido();
    const auto totals = run.Vars(11);
    ASSERT_EQ(totals.size(), 1u) << c.name;
    EXPECT_EQ(totals[0]["C3"], "VALOR LÍQUIDO") << c.name;
    EXPECT_EQ(totals[0]["C6"], c.amount) << c.name;
    EXPECT_EQ(run.probe->FTotal, 0) << c.name;
  }
}

TEST(Signature, TheBlockBelowDisplayModeFourWithTheEmployeeLabelByParameter) {
  struct Case {
    const char* name;
    const char* exibir;
    const char* fillName;
    bool printed;
    bool enabled;
  };
  // Only the text 1 enables the label: sim leaves it off, as 0 does. Modes 1 to 3 print the block.
  const Case cases[] = {
      {"mode 2, name not filled", "2", "0", true, false}, {"mode 2, name filled", "2", "1", true, true},
      {"mode 3, name filled", "3", "1", true, true},      {"mode 1, a text other than 1", "1", "sim", true, false},
      {"mode 4: no block", "4", "1", false, false},       {"mode 5: no block", "5", "1", false, false},
  };
  for (const auto& c : cases) {
    TableRun run("", {{"pExibir", c.exibir}, {"pPreencherNomeFunc", c.fillName}});
    run.probe->ImprimirAssinatura();
    std::vector<std::string> ops;
    // Operations of whatever kind are gathered, so a mode without the block may not even set the
    // label's property.
    for (const auto& r : run.Trace()) ops.push_back(r["op"].get<std::string>());
    if (!c.printed) {
      EXPECT_TRUE(ops.empty()) << c.name;
      continue;
    }
    const auto trace = run.Trace();
    ASSERT_EQ(trace.size(), 2u) << c.name;
    // The property comes before the section so that it applies to the block being printed; it is
    // written for false too, which clears a value left by an earlier print.
    EXPECT_EQ(trace[0]["op"], "property") << c.name;
    EXPECT_EQ(trace[0]["object"], "EtqAssinaturaFunc") << c.name;
    EXPECT_EQ(trace[0]["property"], "Enabled") << c.name;
    EXPECT_EQ(trace[0]["value"], c.enabled) << c.name;
    EXPECT_EQ(trace[1]["op"], "section") << c.name;
    EXPECT_EQ(trace[1]["n"], 12) << c.name;
  }
}

}  // namespace
