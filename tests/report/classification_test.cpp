// Classification of termination events into TRCT items, on a real payroll
// database: the item and sign of every kind of Homolognet code, the
// always-listed and dropped items, the fixed sub-lines of items 112 and 114,
// the quantity stored with each entry and the reference kind of item 55.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;

// A run prepared on the one contract of the fixture, its header loaded.
struct LoadedRun {
  // The fixture must stay declared before the probe: the probe is built on the fixture's report,
  // and since members are destroyed in reverse order, the probe goes before that report does.
  ReportFixture f;
  std::unique_ptr<ReportProbe> probe;
  // The extra SQL follows the base payroll data, so it can also change rows the base inserted, as
  // the UPDATE of FUNCCONTR in the salary balance test does.
  explicit LoadedRun(const std::string& sql)
      : f(trct::testing::CompletePayrollSql(1) + sql, trct::BuiltinTrctDefinitionText()) {
    f.report().OpenDataSet();
    probe = std::make_unique<ReportProbe>(f.report());
    probe->Prepare();
    // The contract list has to stand on a row before Load is called. With a single contract, the
    // first row is the right one.
    f.report().DataSet().First();
    probe->Load();
  }
};

// An event of the contract: its EVENTO row and its RESCISAOEVENTO row.
std::string EventSql(int code, int homolognet, const std::string& structure, int kind, double refer, double base,
                     double value, int referKind = 2) {
  // The parameters come as quantity, base, value, but the RESCISAOEVENTO row stores base first: a
  // call with 90, 3000, 2500 writes 3000, 90, 2500. Both inserts are positional, so a change in
  // the column order of either table must be repeated here. The structure goes in unescaped and
  // must not contain a quote.
  return "INSERT INTO EVENTO VALUES (" + std::to_string(code) + ", 'Evento " + std::to_string(code) + "', " +
         std::to_string(homolognet) + ", '" + structure + "', 0, " + std::to_string(kind) + ", " +
         std::to_string(referKind) + ");\nINSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, " + std::to_string(code) + ", " +
         std::to_string(base) + ", " + std::to_string(refer) + ", " + std::to_string(value) + ");\n";
}

using Matches = std::vector<std::pair<int, int>>;  // item and sign

// The items of a list that take the current event, with their signs: the
// earnings (items 50 to 99) or the deductions (items 100 to 150).
Matches ItemsTaking(ReportProbe& probe, bool deductions) {
  // The flag chooses the list being built and has to be set before any sign is asked for. It keeps
  // its value after the return, which does no harm here because each call sets it again.
  probe.FRubricaDeducoes = deductions;
  Matches found;
  // The whole range is asked, not just up to the first match, so an event taken by two items gives
  // two pairs and fails the comparison. For code 10002 the earnings pass yields only (50, -1).
  for (int item = deductions ? 100 : 50; item <= (deductions ? 150 : 99); ++item) {
    const int sign = probe.SinalEventoRubrica(probe.EventHomolognetCode(), item);
    if (sign != 0) found.emplace_back(item, sign);
  }
  return found;
}

TEST(Classification, EventsGoToTheirItemsWithTheirSigns) {
  struct Case {
    const char* name;
    int homolognet;
    // Going by the cases below, 1 is an earning, 2 an earning for bases, 3 a deduction and 4
    // information. Kinds 4 and 0 are held back by neither item 95 nor item 115.
    int kind;  // TIPOEVENTO
    Matches earnings;
    Matches deductions;
  };
  // Codes 30050 to 30150 name their item as the code less 30000, so 30099 goes to item 99. Codes
  // outside the known ones fall to item 95, item 115 or both, by kind. A code that names 95 or 115
  // still has to pass that item's kind filter and does not move to the other one: 30095 as a
  // deduction ends up in no list at all.
  const Case cases[] = {
      {"10002 subtracts from the salary balance", 10002, 1, {{50, -1}}, {}},
      {"35 is the salary balance like 5", 35, 1, {{50, 1}}, {}},
      {"5 is the salary balance", 5, 1, {{50, 1}}, {}},
      {"4 is overtime", 4, 1, {{56, 1}}, {}},
      {"1 names no item", 1, 1, {}, {}},
      {"2 names no item", 2, 1, {}, {}},
      {"3 names no item", 3, 4, {}, {}},
      {"unclassified 37, an earning: other earnings only", 37, 1, {{95, 1}}, {}},
      {"unclassified 37, an earning for bases: other earnings only", 37, 2, {{95, 1}}, {}},
      {"unclassified 37, a deduction: other deductions only", 37, 3, {}, {{115, 1}}},
      {"unclassified 37, information: both", 37, 4, {{95, 1}}, {{115, 1}}},
      {"unclassified 37, kind 0: both", 37, 0, {{95, 1}}, {{115, 1}}},
      {"unclassified 20000, an earning", 20000, 1, {{95, 1}}, {}},
      {"unclassified 20000, an earning for bases", 20000, 2, {{95, 1}}, {}},
      {"unclassified 20000, a deduction", 20000, 3, {}, {{115, 1}}},
      {"unclassified 20000, information", 20000, 4, {{95, 1}}, {{115, 1}}},
      {"30049 is below the official codes: unclassified", 30049, 4, {{95, 1}}, {{115, 1}}},
      {"30095 as a deduction is refused by item 95", 30095, 3, {}, {}},
      {"30095 as an earning", 30095, 1, {{95, 1}}, {}},
      {"30115 as an earning is refused by item 115", 30115, 1, {}, {}},
      {"30115 as an earning for bases is refused by item 115", 30115, 2, {}, {}},
      {"30115 as a deduction", 30115, 3, {}, {{115, 1}}},
      {"10011 as an earning is refused by item 115", 10011, 1, {}, {}},
      {"10011 as a deduction", 10011, 3, {}, {{115, 1}}},
      {"30050 names item 50", 30050, 1, {{50, 1}}, {}},
      {"30099 names item 99", 30099, 1, {{99, 1}}, {}},
      {"30150 names item 150", 30150, 3, {}, {{150, 1}}},
      {"30151 is in no list", 30151, 3, {}, {}},
      {"30200 is in no list", 30200, 1, {}, {}},
  };
  std::string sql;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // All cases share one database, so the event code 1000 + i is what ties an event back to its
    // case. Quantity and base stay 0 because only item and sign are compared.
    sql += EventSql(1000 + static_cast<int>(i), cases[i].homolognet, "01.01.01.01", cases[i].kind, 0, 0, 100);
  }
  LoadedRun run(sql);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // AtEvent moves the cursor that ItemsTaking reads from. If it fails, the test has to stop, or
    // the checks below would judge another event.
    ASSERT_TRUE(run.probe->AtEvent(1000 + static_cast<int>(i))) << c.name;
    EXPECT_EQ(ItemsTaking(*run.probe, false), c.earnings) << c.name;
    EXPECT_EQ(ItemsTaking(*run.probe, true), c.deductions) << c.name;
  }
}

TEST(Classification, EveryOlderHomolognetCodeFeedsOneItem) {
  struct Case {
    int homolognet;
    int item;
    int sign;
  };
  // The table runs without gaps over 4 to 36 and 10000 to 10013. Item 50 is fed three times: by 5
  // and 35 with a plus, and by 10002 with a minus.
  const Case cases[] = {
      {4, 56, 1},      {5, 50, 1},      {6, 72, 1},      {7, 51, 1},      {8, 73, 1},      {9, 60, 1},
      {10, 74, 1},     {11, 57, 1},     {12, 55, 1},     {13, 53, 1},     {14, 54, 1},     {15, 75, 1},
      {16, 76, 1},     {17, 52, 1},     {18, 77, 1},     {19, 78, 1},     {20, 79, 1},     {21, 80, 1},
      {22, 81, 1},     {23, 82, 1},     {24, 83, 1},     {25, 84, 1},     {26, 85, 1},     {27, 86, 1},
      {28, 87, 1},     {29, 88, 1},     {30, 89, 1},     {31, 90, 1},     {32, 91, 1},     {33, 92, 1},
      {34, 93, 1},     {35, 50, 1},     {36, 98, 1},     {10000, 101, 1}, {10001, 102, 1}, {10002, 50, -1},
      {10003, 106, 1}, {10004, 108, 1}, {10005, 107, 1}, {10006, 109, 1}, {10007, 105, 1}, {10008, 104, 1},
      {10009, 113, 1}, {10010, 110, 1}, {10011, 115, 1}, {10012, 111, 1}, {10013, 118, 1},
  };
  std::string sql;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Information events pass the kind filter of both "other" items.
    sql += EventSql(2000 + static_cast<int>(i), cases[i].homolognet, "01.01.01.01", 4, 0, 0, 100);
  }
  LoadedRun run(sql);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(run.probe->AtEvent(2000 + static_cast<int>(i))) << c.homolognet;
    // The item decides the list, not the range of the code: 10002 lies among the deduction codes
    // but belongs to item 50, so it is looked for among the earnings.
    const bool deductions = c.item >= 100;
    EXPECT_EQ(ItemsTaking(*run.probe, deductions), (Matches{{c.item, c.sign}})) << c.homolognet;
    // A code wrongly treated as unclassified would show up here, because an information event
    // would then be taken by the "other" item of this list too.
    EXPECT_EQ(ItemsTaking(*run.probe, !deductions), Matches{}) << c.homolognet;
  }
}

TEST(Classification, ItemsListedWithoutAValueByDisplayMode) {
  struct Case {
    int item;
    bool mainItemsMode;  // display mode 1
    bool otherModes;     // display modes 2 to 5
  };
  // Items 61 and 105 count as always listed in modes 2 to 5 although the next test has them
  // dropped when empty; the two rules are separate. Item 49 lies just below the first item and is
  // listed in no mode.
  const Case cases[] = {
      {50, true, true},    {51, false, true},  {61, false, true},  {63, false, true},   {66, false, true},
      {67, false, false},  {68, false, true},  {71, false, true},  {72, false, false},  {98, false, false},
      {99, true, true},    {100, false, true}, {105, false, true}, {106, false, false}, {112, false, false},
      {115, false, false}, {49, false, false},
  };
  LoadedRun run("");
  for (const Case& c : cases) {
    for (int mode = 1; mode <= 5; ++mode) {
      // One run serves all modes, since the display mode is simply overwritten before each
      // question.
      run.probe->FExibir = mode;
      EXPECT_EQ(run.probe->RubricaSempreListada(c.item), mode == 1 ? c.mainItemsMode : c.otherModes)
          << "item " << c.item << ", mode " << mode;
    }
  }
}

TEST(Classification, OnlyTheIndemnitiesAndThePayrollLoanAreDroppedWhenEmpty) {
  struct Case {
    int item;
    bool dropped;
  };
  // The neighbours 60, 62, 103 and 106 pin the edges, so that a rule widened to a range would
  // fail.
  for (const Case c : {Case{61, true}, Case{104, true}, Case{105, true}, Case{60, false}, Case{62, false},
                       Case{103, false}, Case{106, false}, Case{50, false}}) {
    EXPECT_EQ(ReportProbe::RubricaDescartadaSeVazia(c.item), c.dropped) << c.item;
  }
}

TEST(Classification, SocialSecurityAndIncomeTaxStartWithTheirTwoFixedSubLines) {
  LoadedRun run("");
  for (const int item : {112, 114}) {
    TRubricaItem group(item);
    run.probe->PrepararRubrica13Salario(group);
    // The count is asserted, not just expected, because the next lines index both entries.
    ASSERT_EQ(group.Count(), 2) << item;
    EXPECT_EQ(group.Itens[0].Descricao, "") << item;
    EXPECT_EQ(group.Itens[1].Descricao, "S/13º Salário") << item;
    for (const auto& entry : group.Itens) {
      EXPECT_EQ(entry.Referencia, 0) << item;
      EXPECT_EQ(entry.Valor, 0) << item;
    }
  }
  for (const int item : {50, 111, 113, 115}) {
    TRubricaItem group(item);
    run.probe->PrepararRubrica13Salario(group);
    EXPECT_EQ(group.Count(), 0) << item;
  }
}

TEST(Reference, TheSalaryBalanceTakesTheQuantityWhenTheSheetIsKeptInHours) {
  struct Case {
    const char* name;
    int sheetInHours;  // FOLHAHORADIA
    int salaryKind;    // TIPOSALARIO
    double reference;
  };
  // Either condition alone is enough to take the quantity, 90: a sheet in hours or salary kind 2.
  // Only when neither holds does the base, 3000, become the reference.
  const Case cases[] = {
      {"sheet in hours", 1, 1, 90},
      {"hourly salary", 0, 2, 90},
      {"monthly salary in days: the base", 0, 1, 3000},
      {"daily salary in days: the base", 0, 3, 3000},
  };
  for (const Case& c : cases) {
    // Each case needs its own run because it changes the contract row itself, which must be in
    // place before the run is prepared.
    LoadedRun run(EventSql(501, 30050, "01.01.01.01", 1, 90, 3000, 2500) + "UPDATE FUNCCONTR SET FOLHAHORADIA = " +
                  std::to_string(c.sheetInHours) + ", TIPOSALARIO = " + std::to_string(c.salaryKind) + ";");
    ASSERT_TRUE(run.probe->AtEvent(501)) << c.name;
    double state = 0;
    EXPECT_EQ(run.probe->ReferenciaRubrica(50, state), c.reference) << c.name;
    EXPECT_EQ(state, 0) << c.name;
  }
}

TEST(Reference, TheThirteenthSalaryTakesItsTwelfthsFromTheFirstEventThatCarriesThem) {
  struct Event {
    const char* structure;
    double refer;
    double base;
  };
  struct Case {
    const char* name;
    std::vector<Event> events;  // in the cursor's order
    std::vector<double> references;
    // The twelfths found so far, carried from event to event; 0 means that none has been found
    // yet.
    double state;
  };
  const Case cases[] = {
      {"a structure in no list, then two of the reference list",
       {{"07.01.01.01", 3, 0}, {"05.12.01.01", 5, 0}, {"04.01.01.01", 7, 0}},
       {0, 5, 0},
       5},
      {"a group of the base list takes BASEEVENTO", {{"05.12.07.02", 3, 11}}, {11}, 11},
      {"05.12.07.01 itself takes REFEREVENTO", {{"05.12.07.01", 4, 11}}, {4}, 4},
      {"05.12.08 takes BASEEVENTO and a later qualifying event adds nothing",
       {{"05.12.08.01", 1, 6}, {"04.01.09.03", 1, 9}},
       {6, 0},
       6},
      {"a qualifying event without a quantity leaves the way open",
       {{"05.12.01.01", 0, 0}, {"04.01.09.03", 2, 8}},
       {0, 8},
       8},
      {"04.02.07.01 is in the reference list", {{"04.02.07.01", 12, 1}}, {12}, 12},
      {"a neighbouring group is in no list", {{"05.12.09.01", 3, 4}, {"04.01.10.01", 3, 4}}, {0, 0}, 0},
      {"a short structure is in no list", {{"05.12", 3, 4}}, {0}, 0},
  };
  for (const Case& c : cases) {
    std::string sql;
    for (size_t i = 0; i < c.events.size(); ++i) {
      sql += EventSql(631 + static_cast<int>(i), 30063, c.events[i].structure, 1, c.events[i].refer, c.events[i].base,
                      100);
    }
    LoadedRun run(sql);
    // Declared outside the event loop on purpose: resetting it for each event would let every
    // qualifying event count.
    double state = 0;
    std::vector<double> references;
    for (const int code : run.probe->EventCodes()) {
      ASSERT_TRUE(run.probe->AtEvent(code)) << c.name;
      references.push_back(run.probe->ReferenciaRubrica(63, state));
    }
    EXPECT_EQ(references, c.references) << c.name;
    EXPECT_EQ(state, c.state) << c.name;
  }
}

TEST(Reference, EveryOtherItemTakesTheEventsQuantityAndLeavesTheStateAlone) {
  // The structure is one that item 63 would accept, and the base differs from the quantity, so a
  // result of 90 shows that the item number alone rules out the special cases.
  LoadedRun run(EventSql(561, 30056, "05.12.01.01", 1, 90, 3000, 150));
  ASSERT_TRUE(run.probe->AtEvent(561));
  for (const int item : {51, 56, 64, 66, 95, 115}) {
    // A starting value other than 0 reveals both a write to the state and a wrong use of item 63's
    // rule, which would return 0 once the state is set.
    double state = 7;
    EXPECT_EQ(run.probe->ReferenciaRubrica(item, state), 90) << item;
    EXPECT_EQ(state, 7) << item;
  }
}

TEST(Reference, NightShiftReferenceKindFromItsOwnEvent) {
  struct Event {
    int homolognet;
    const char* structure;
    int referKind;  // EVENTOREFER
  };
  struct Case {
    const char* name;
    int item;
    std::vector<Event> events;  // in the cursor's order
    int kind;
  };
  const Case cases[] = {
      {"a percentage", 55, {{30055, "01.01.11.04", 3}}, 3},
      {"hours", 55, {{30055, "01.01.11.04", 1}}, 1},
      {"another structure leaves it", 55, {{30055, "01.01.11.05", 3}}, 0},
      {"the older code of item 55 leaves it", 55, {{12, "01.01.11.04", 3}}, 0},
      {"a later event overwrites an earlier one", 55, {{30055, "01.01.11.04", 3}, {30055, "01.01.11.04", 1}}, 1},
      {"a later event that does not qualify keeps it", 55, {{30055, "01.01.11.04", 3}, {30055, "01.01.11.01", 1}}, 3},
      {"only item 55 has a reference kind", 56, {{30055, "01.01.11.04", 3}}, 0},
  };
  for (const Case& c : cases) {
    std::string sql;
    for (size_t i = 0; i < c.events.size(); ++i) {
      sql += EventSql(551 + static_cast<int>(i), c.events[i].homolognet, c.events[i].structure, 1, 60, 0, 10,
                      c.events[i].referKind);
    }
    LoadedRun run(sql);
    // One group collects over all events of the case; its kind stays 0 if none of them qualifies.
    TRubricaItem group(c.item);
    for (const int code : run.probe->EventCodes()) {
      ASSERT_TRUE(run.probe->AtEvent(code)) << c.name;
      run.probe->DefinirTipoReferencia55(group);
    }
    EXPECT_EQ(group.TipoReferencia, c.kind) << c.name;
  }
}

}  // namespace
