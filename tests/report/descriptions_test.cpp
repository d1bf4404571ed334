// The words of the TRCT items, on a real payroll database: the description
// under which each event is stored (overtime by percentage, due vacation by
// acquisition period with its twelfths, the sub-lines of items 112 and 114,
// the quantity in front of items 95 and 115), and the text printed for each
// entry.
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
using Params = std::vector<std::pair<const char*, const char*>>;

// Returned by reference, so the two helpers below copy the text into a local string before they
// edit it.
const std::string& Trct() { return trct::BuiltinTrctDefinitionText(); }

// The built-in definition without one of its parameters.
std::string WithoutParameter(const char* name) {
  // Works on a copy and cuts out one whole line, so the parameter's entry has to sit on a line of
  // its own in the definition text.
  std::string definition = Trct();
  const size_t at = definition.find("{\"name\": \"" + std::string(name) + "\"");
  // The ASSERT macros need a function that returns void, so this is a non-fatal EXPECT and the
  // lines after it still run when the name is missing.
  EXPECT_NE(at, std::string::npos) << name;
  // The line starts just after the previous newline. On the first line rfind gives npos, and npos
  // + 1 wraps to 0, the start of the text.
  const size_t lineStart = definition.rfind('\n', at) + 1;
  // The erased range includes the line's own newline, so no empty line stays behind in the
  // definition.
  definition.erase(lineStart, definition.find('\n', at) + 1 - lineStart);
  return definition;
}

// The built-in definition with one text of its contract-list query replaced.
std::string WithContractColumn(const char* column, const char* replacement) {
  std::string definition = Trct();
  // A plain substring search: the first occurrence anywhere in the definition is the one replaced,
  // so the text passed in must be specific enough to hit the contract query.
  const size_t at = definition.find(column);
  EXPECT_NE(at, std::string::npos) << column;
  // A column that is not found leaves at as npos, and replace then throws std::out_of_range, which
  // ends the test after the failure above is recorded.
  definition.replace(at, std::string(column).size(), replacement);
  return definition;
}

// A run prepared on the fixture's contracts, the first one loaded.
struct LoadedRun {
  // Declared before the probe, which is built on this fixture's report: members are destroyed in
  // reverse order, so the probe goes first.
  ReportFixture f;
  std::unique_ptr<ReportProbe> probe;
  // The case's sql runs after the fixture's own rows, so it can UPDATE them as well as add new
  // ones. Parameters are set before the data set opens and the probe prepares, and the first
  // contract is loaded last, so a test can ask for texts as soon as the object exists.
  LoadedRun(const std::string& sql, const Params& params = {}, const std::string& definition = Trct(),
            int contracts = 1)
      : f(trct::testing::CompletePayrollSql(contracts) + sql, definition) {
    for (const auto& [name, value] : params) f.report().Params().SetValues(name, value);
    f.report().OpenDataSet();
    probe = std::make_unique<ReportProbe>(f.report());
    probe->Prepare();
    Load(0);
  }
  // Loads the contract at a row of the contract list (from 0).
  ReportProbe& Load(int row) {
    // Rewinds and steps forward, so contracts can be loaded in either direction. The row must be
    // below the number of contracts the run was built with, as nothing here checks for the end of
    // the list.
    auto& contracts = f.report().DataSet();
    contracts.First();
    for (int i = 0; i < row; ++i) contracts.Next();
    probe->Load();
    return *probe;
  }
};

// An event of contract 10: its EVENTO row and its RESCISAOEVENTO row.
std::string EventSql(int code, const std::string& name, int homolognet, const std::string& structure, double factor,
                     int kind, int referKind, double refer, double value) {
  // Numbers go through std::to_string, which writes a double with six decimals (62.5 becomes
  // 62.500000). The name and the structure are put between quotes as they are, so neither may
  // contain an apostrophe.
  return "INSERT INTO EVENTO VALUES (" + std::to_string(code) + ", '" + name + "', " + std::to_string(homolognet) +
         ", '" + structure + "', " + std::to_string(factor) + ", " + std::to_string(kind) + ", " +
         std::to_string(referKind) + ");\nINSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, " + std::to_string(code) +
         ", 0, " + std::to_string(refer) + ", " + std::to_string(value) + ");\n";
}

// The group of an item as the contract's termination events fill it: every
// event the item takes, stored under its description with its quantity.
TRubricaItem StoreTerminationEvents(ReportProbe& probe, int item, const char* title) {
  TRubricaItem group(item);
  group.Descricao = title;
  // Has to come before the loop, because the fixed sub-lines must stand ahead of the events: for
  // item 112 without events the group still ends with two zero entries.
  probe.PrepararRubrica13Salario(group);
  double state = 0;
  for (const int code : probe.EventCodes()) {
    // Moves the probe to the event first. The calls below take no event code, so they describe,
    // measure and price whichever event is current.
    EXPECT_TRUE(probe.AtEvent(code));
    const int sign = probe.SinalEventoRubrica(probe.EventHomolognetCode(), item);
    // A sign of 0 means the item does not take this event. Otherwise the sign multiplies the
    // amount, so an event can add to the item or reduce it.
    if (sign == 0) continue;
    // Entries with the same description are added together, quantity and amount alike. Two
    // overtime events at 50% with 90 and 30 minutes, worth 100.00 and 20.00, become one entry of
    // 120 minutes and 120.00.
    group.Armazenar(probe.DescricaoRubrica(item), probe.ReferenciaRubrica(item, state), sign * probe.EventValue(),
                    TTipoRubrica::Normal);
  }
  return group;
}

// The group of item 66 as the vacation receipts fill it, one entry per
// receipt event stored under its description.
TRubricaItem StoreReceiptEvents(ReportProbe& probe) {
  // Walks the receipt events by position until the probe reports that there are no more. Unlike
  // the termination events, these are stored without a sign and without preparing sub-lines first.
  TRubricaItem group(66);
  group.Descricao = "Férias Vencidas";
  double state = 0;
  for (int position = 0; probe.AtReceiptEvent(position); ++position) {
    group.Armazenar(probe.DescricaoRubrica(66), probe.ReferenciaRubrica(66, state), probe.EventValue(),
                    TTipoRubrica::Normal);
  }
  return group;
}

// Entry order is kept, so comparing this list also checks the order in which descriptions were
// first stored.
std::vector<std::string> Descriptions(const TRubricaItem& group) {
  std::vector<std::string> texts;
  for (const auto& entry : group.Itens) texts.push_back(entry.Descricao);
  return texts;
}

// Prints by position from 0. The item number gets a suffix from that position (56.1, 56.2) when
// the group has several entries, and stands alone when it has one.
std::vector<std::string> PrintedLines(ReportProbe& probe, const TRubricaItem& group) {
  std::vector<std::string> lines;
  for (int i = 0; i < group.Count(); ++i) lines.push_back(probe.TextoLinhaRubrica(group, i));
  return lines;
}

// A group made of entries, as the item tables receive it.
TRubricaItem Group(int item, const char* title, const std::vector<TRubricaLinha>& entries, int referenceKind = 0) {
  // Sets the entries directly instead of through Armazenar, so nothing is merged and a test
  // controls the quantity, amount and reference kind that the printing code sees.
  TRubricaItem group(item);
  group.Descricao = title;
  group.TipoReferencia = referenceKind;
  group.Itens = entries;
  return group;
}

// Overtime at 50% (twice) and at 100%: the quantities are minutes.
const std::string kOvertime = EventSql(561, "Horas extras 50%", 30056, "01.01.05.01", 50, 1, 1, 90, 100.00) +
                              EventSql(562, "Horas extras 100%", 30056, "01.01.05.02", 100, 1, 1, 45, 80.00) +
                              EventSql(563, "Horas extras 50% noturnas", 30056, "01.01.05.03", 50, 1, 1, 30, 20.00);

// Events 561 and 563 share the factor 50 but not the name, and end in one line, so the factor
// makes the description. Their 90 + 30 = 120 minutes print as 2:00, or 2,00 in hundredths; the 45
// minutes at 100% print as 0:45 or 0,75. A definition without pImprHoraCentes prints hours and
// minutes, as with the value 0.
TEST(Descriptions, OvertimeByPercentagePrintedWithItsHours) {
  struct Case {
    const char* name;
    Params params;
    std::string definition;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hours and minutes",
       {{"pImprHoraCentes", "0"}},
       Trct(),
       {"56.1 Horas-Extras 2:00 horas 50%", "56.2 Horas-Extras 0:45 horas 100%"}},
      {"hundredths of an hour",
       {{"pImprHoraCentes", "1"}},
       Trct(),
       {"56.1 Horas-Extras 2,00 horas 50%", "56.2 Horas-Extras 0,75 horas 100%"}},
      {"a report without the hundredths setting",
       {},
       WithoutParameter("pImprHoraCentes"),
       {"56.1 Horas-Extras 2:00 horas 50%", "56.2 Horas-Extras 0:45 horas 100%"}},
  };
  for (const Case& c : cases) {
    LoadedRun run(kOvertime, c.params, c.definition);
    const TRubricaItem group = StoreTerminationEvents(*run.probe, 56, "Horas Extras");
    EXPECT_EQ(Descriptions(group), (std::vector<std::string>{"50%", "100%"})) << c.name;
    // Fatal, because the next two lines index the entries and must not run on a shorter group.
    ASSERT_EQ(group.Count(), 2) << c.name;
    // Exact comparison is enough for these amounts: 100.00 + 20.00 are whole numbers, which a
    // double adds without rounding.
    EXPECT_EQ(group.Itens[0].Valor, 120.00) << c.name;
    EXPECT_EQ(group.Itens[1].Valor, 80.00) << c.name;
    EXPECT_EQ(PrintedLines(*run.probe, group), c.lines) << c.name;
  }
}

TEST(Descriptions, AFractionalFactorAndMinutesRoundedHalfToEven) {
  // The factor is printed with a decimal comma and without trailing zeros: 62.5 gives 62,5%.
  LoadedRun run(EventSql(561, "Horas extras 62,5%", 30056, "01.01.05.01", 62.5, 1, 1, 90, 10.00));
  ASSERT_TRUE(run.probe->AtEvent(561));
  EXPECT_EQ(run.probe->DescricaoRubrica(56), "62,5%");

  // Minutes are rounded to a whole number first and split into hours afterwards. Halves go to the
  // even neighbour: 90.5 becomes 90 (1:30), 91.5 becomes 92 (1:32) and 0.5 becomes 0. Since 59.6
  // rounds to 60 before the split, it prints 1:00 and not 0:60.
  struct Case {
    double minutes;
    const char* text;
  };
  for (const Case c : {Case{90.5, "56 Horas-Extras 1:30 horas 50%"}, Case{91.5, "56 Horas-Extras 1:32 horas 50%"},
                       Case{0.5, "56 Horas-Extras 0:00 horas 50%"}, Case{59.6, "56 Horas-Extras 1:00 horas 50%"}}) {
    const TRubricaItem group = Group(56, "Horas Extras", {{"50%", c.minutes, 10.00}});
    EXPECT_EQ(run.probe->TextoLinhaRubrica(group, 0), c.text) << c.minutes;
  }
}

// The reference kind decides how the same number reads: kind 3 is a percentage, while kinds 1 and
// 0 are minutes shown as hours, so 125 prints as 2:05. The hundredths setting touches the hours
// and leaves the percentage alone, as the 12,5% case shows. The space at the end of each expected
// text is part of the printed line.
TEST(Descriptions, NightShiftAsAPercentageOrAsHours) {
  struct Case {
    const char* name;
    const char* centesimal;
    // Goes into the group's TipoReferencia, not into an event, so the run needs no events of its
    // own.
    int referenceKind;
    double reference;
    const char* text;
  };
  const Case cases[] = {
      {"a percentage", "0", 3, 20, "55 Adicional Noturno 20% "},
      {"a fractional percentage", "1", 3, 12.5, "55 Adicional Noturno 12,5% "},
      {"hours", "0", 1, 90, "55 Adicional Noturno 1:30 horas "},
      {"hours in hundredths", "1", 1, 90, "55 Adicional Noturno 1,50 horas "},
      {"no reference kind: hours", "0", 0, 125, "55 Adicional Noturno 2:05 horas "},
  };
  for (const Case& c : cases) {
    LoadedRun run("", {{"pImprHoraCentes", c.centesimal}});
    const TRubricaItem group = Group(55, "Adicional Noturno", {{"", c.reference, 35.00}}, c.referenceKind);
    EXPECT_EQ(run.probe->TextoLinhaRubrica(group, 0), c.text) << c.name;
  }
}

// Both items have their events in the same run. Each case therefore also checks that the sign test
// keeps the other item's events out of the group.
const std::string kThirteenthAndItem67 =
    EventSql(641, "13º Salário Indenizado", 30064, "04.03.01.01", 0, 1, 4, 12, 3000.00) +
    EventSql(642, "Média 13º Salário", 30064, "04.03.02.01", 0, 1, 2, 0, 250.00) +
    EventSql(671, "Férias em dobro", 30067, "05.11.01.01", 0, 1, 4, 30, 500.00) +
    EventSql(672, "1/3 Férias em dobro", 30067, "05.11.02.01", 0, 1, 2, 0, 166.67);

// With the setting at 0 both events get an empty description, so they merge into one entry that
// prints the title without a suffix or a dash. With 1 each event keeps its own name, which gives
// two entries and the lines .1 and .2.
TEST(Descriptions, ThirteenthSalaryAndItem67ByTheSeparationSetting) {
  struct Case {
    const char* name;
    // Value given to pSepararEv64_66_67.
    const char* separate;
    int item;
    const char* title;
    std::vector<std::string> descriptions;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"64 together", "0", 64, "13º Salário Exercício", {""}, {"64 13º Salário Exercício"}},
      {"67 together", "0", 67, "Férias em Dobro", {""}, {"67 Férias em Dobro"}},
      {"64 separated",
       "1",
       64,
       "13º Salário Exercício",
       {"13º Salário Indenizado", "Média 13º Salário"},
       {"64.1 13º Salário Exercício - 13º Salário Indenizado", "64.2 13º Salário Exercício - Média 13º Salário"}},
      {"67 separated",
       "1",
       67,
       "Férias em Dobro",
       {"Férias em dobro", "1/3 Férias em dobro"},
       {"67.1 Férias em Dobro - Férias em dobro", "67.2 Férias em Dobro - 1/3 Férias em dobro"}},
  };
  for (const Case& c : cases) {
    LoadedRun run(kThirteenthAndItem67, {{"pSepararEv64_66_67", c.separate}});
    const TRubricaItem group = StoreTerminationEvents(*run.probe, c.item, c.title);
    EXPECT_EQ(Descriptions(group), c.descriptions) << c.name;
    EXPECT_EQ(PrintedLines(*run.probe, group), c.lines) << c.name;
  }
}

// The vacation event has a quantity of 0 and its text still says 10/12, so the twelfths come from
// the contract's data and not from the event. Days of notice keep a fraction with a decimal comma:
// 7.5 gives 7,5 dias.
TEST(Descriptions, ProportionalVacationAndIndemnifiedNoticeFromTheContract) {
  struct Case {
    const char* name;
    std::string sql;
    int item;
    const char* title;
    const char* description;
    const char* line;
  };
  const Case cases[] = {
      {"twelfths of proportional vacation",
       EventSql(651, "Férias proporcionais", 30065, "05.09.01.01", 0, 1, 4, 0, 2500), 65, "Férias Proporcionais",
       "10/12 avos", "65 Férias Proporcionais - 10/12 avos"},
      {"days of notice", EventSql(691, "Aviso prévio indenizado", 30069, "06.01.01.01", 0, 1, 4, 36, 3600), 69,
       "Aviso Prévio Indenizado", "36 dias", "69 Aviso Prévio Indenizado - 36 dias"},
      {"fractional days of notice",
       EventSql(691, "Aviso prévio indenizado", 30069, "06.01.01.01", 0, 1, 4, 7.5, 750) +
           "UPDATE RESCISAO SET DIASAVINDEN = 7.5;",
       69, "Aviso Prévio Indenizado", "7,5 dias", "69 Aviso Prévio Indenizado - 7,5 dias"},
  };
  for (const Case& c : cases) {
    LoadedRun run(c.sql);
    const TRubricaItem group = StoreTerminationEvents(*run.probe, c.item, c.title);
    EXPECT_EQ(Descriptions(group), (std::vector<std::string>{c.description})) << c.name;
    EXPECT_EQ(PrintedLines(*run.probe, group), (std::vector<std::string>{c.line})) << c.name;
  }
}

// Two due acquisition periods of contract 10 with termination receipts; the
// second lost two twelfths to military service.
const char* kTwoDuePeriods = R"SQL(
INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);
INSERT INTO EVENTO VALUES (660, 'Férias Vencidas', 30066, '05.10.01.01', 0, 1, 4);
INSERT INTO EVENTO VALUES (661, '1/3 Férias Vencidas', 30066, '05.10.02.01', 0, 1, 2);
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2023-02-03', '2024-02-02', 0, 0);
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2024-02-03', '2025-02-02', 0, 65);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 3, 30);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 3, 30);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 660, 30, 3000.00, 3000.00);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 661, 0, 1000.00, 3000.00);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 660, 30, 2500.00, 3000.00);
)SQL";

// The period is part of the description, and that keeps the two periods apart. With the setting at
// 0, events 660 and 661 of the first period share one description and add up to 3000 + 1000 =
// 4000. With 1 the event's name comes in front, so the same two stay separate and the group has
// three entries. The 65 in the second period's row brings its twelfths from 12 down to 10.
TEST(Descriptions, DueVacationNamesEachAcquisitionPeriodAndItsTwelfths) {
  struct Case {
    const char* name;
    const char* separate;
    std::vector<std::string> descriptions;
    std::vector<double> amounts;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one line per period",
       "0",
       {"Per. Aquis. 03/02/2023 à 02/02/2024 12/12", "Per. Aquis. 03/02/2024 à 02/02/2025 10/12"},
       {4000.00, 2500.00},
       {"66.1 Férias Vencidas - Per. Aquis. 03/02/2023 à 02/02/2024 12/12",
        "66.2 Férias Vencidas - Per. Aquis. 03/02/2024 à 02/02/2025 10/12"}},
      {"one line per period and kind of event",
       "1",
       {"Férias Vencidas Per. Aquis. 03/02/2023 à 02/02/2024 12/12",
        "1/3 Férias Vencidas Per. Aquis. 03/02/2023 à 02/02/2024 12/12",
        "Férias Vencidas Per. Aquis. 03/02/2024 à 02/02/2025 10/12"},
       {3000.00, 1000.00, 2500.00},
       {"66.1 Férias Vencidas - Férias Vencidas Per. Aquis. 03/02/2023 à 02/02/2024 12/12",
        "66.2 Férias Vencidas - 1/3 Férias Vencidas Per. Aquis. 03/02/2023 à 02/02/2024 12/12",
        "66.3 Férias Vencidas - Férias Vencidas Per. Aquis. 03/02/2024 à 02/02/2025 10/12"}},
  };
  for (const Case& c : cases) {
    LoadedRun run(kTwoDuePeriods, {{"pSepararEv64_66_67", c.separate}});
    const TRubricaItem group = StoreReceiptEvents(*run.probe);
    EXPECT_EQ(Descriptions(group), c.descriptions) << c.name;
    // Collected into one vector so that a mismatch in the number of entries and a wrong amount
    // fail in the same comparison.
    std::vector<double> amounts;
    for (const auto& entry : group.Itens) amounts.push_back(entry.Valor);
    EXPECT_EQ(amounts, c.amounts) << c.name;
    EXPECT_EQ(PrintedLines(*run.probe, group), c.lines) << c.name;
  }
}

// The two parts of the text come from different cursors: the name from the current event, the
// period from the receipt the probe was last placed on. The termination event itself carries no
// period.
TEST(Descriptions, DueVacationOfATerminationEventNamesThePeriodTheReceiptCursorStandsOn) {
  LoadedRun run(std::string(kTwoDuePeriods) + "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 660, 0, 30, 5500.00);",
                {{"pSepararEv64_66_67", "1"}});
  // Positions 0 and 1 are the two events of the 2023 period, and position 2 is the first of the
  // 2024 period. This must come before AtEvent, which then makes the termination event current
  // again.
  ASSERT_TRUE(run.probe->AtReceiptEvent(2));
  // The termination event is the current event; the receipt cursor stays.
  ASSERT_TRUE(run.probe->AtEvent(660));
  EXPECT_EQ(run.probe->DescricaoRubrica(66), "Férias Vencidas Per. Aquis. 03/02/2024 à 02/02/2025 10/12");
}

// One due acquisition period that is not a whole year: March from the 20th
// (12 days) to December up to the 10th (10 days).
const char* kPartialPeriod = R"SQL(
INSERT INTO EVENTO VALUES (660, 'Férias Vencidas', 30066, '05.10.01.01', 0, 1, 4);
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2024-03-20', '2024-12-10', 0, 0);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2024-03-20', '2026-12-01', 1, 3, 30);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-03-20', '2026-12-01', 1, 660, 30, 2000.00, 3000.00);
)SQL";

// The sample period holds eight whole months, April to November, and two part months of 12 and 10
// days. The cases change the rule while the dates stay the same. Where no twelfths can be worked
// out the text still names the period and shows 0/12 instead of failing.
TEST(Descriptions, TwelfthsOfAPeriodByTheUnionsRuleAndTheContractType) {
  struct Case {
    const char* name;
    std::string sql;
    const char* description;
  };
  // At 15 days neither part month counts, which leaves 8. At 10 days both do, which gives 10;
  // there the rule starting in January 2026 wins over the older one, and the one starting in
  // December 2026 is not yet in force. When the contract type counts by days, the two part months
  // earn one twelfth between them, which gives 9.
  const Case cases[] = {
      {"calendar months, a part month earns from 15 days",
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);", "Per. Aquis. 20/03/2024 à 10/12/2024 8/12"},
      {"the rule in force at the termination: from 10 days",
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);"
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2026-01-01', 1, 10);"
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2026-12-01', 1, 15);",
       "Per. Aquis. 20/03/2024 à 10/12/2024 10/12"},
      {"the contract type counts part months by days",
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);"
       "UPDATE TIPOCONTRATO SET PROPORCCALCULOFERIASDIA = '1';",
       "Per. Aquis. 20/03/2024 à 10/12/2024 9/12"},
      {"more than 32 days of absence lose the period",
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);"
       "UPDATE PERIODOAQUIS SET DIASFALTAS = 33;",
       "Per. Aquis. 20/03/2024 à 10/12/2024 0/12"},
      {"a union without a vacation rule", "", "Per. Aquis. 20/03/2024 à 10/12/2024 0/12"},
      {"a union whose rule starts after the termination",
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2026-12-01', 1, 15);", "Per. Aquis. 20/03/2024 à 10/12/2024 0/12"},
      {"a contract without a contract type",
       "INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);"
       "UPDATE FUNCCONTR SET CODIGOTIPOCONTR = NULL;",
       "Per. Aquis. 20/03/2024 à 10/12/2024 0/12"},
  };
  for (const Case& c : cases) {
    // The shared rows leave out SINDICATOFERIAS, since the rule is what varies: each case adds its
    // own rows or, for the union without a rule, none.
    LoadedRun run(kPartialPeriod + c.sql);
    ASSERT_TRUE(run.probe->AtReceiptEvent(0)) << c.name;
    EXPECT_EQ(run.probe->DescricaoRubrica(66), c.description) << c.name;
  }
}

// Checks two things together: the cursors are created once and kept, and they still follow the
// loaded contract. A reused cursor that kept the first contract's data would print 12/12 for the
// second contract too.
TEST(Descriptions, TheUnionAndContractTypeCursorsAreReusedForEveryContract) {
  // Contract 20 belongs to a union without a vacation rule and has the same
  // acquisition period as contract 10.
  const std::string sql =
      std::string(kTwoDuePeriods) +
      "INSERT INTO SINDICATO VALUES (2, 'SIND SEM REGRA', '222.222.222.22222-2', "
      "'62.000.000/0001-00');"
      "UPDATE FUNCCONTR SET CODIGOSIND = 2 WHERE CODIGOFUNCCONTR = 20;"
      "INSERT INTO PERIODOAQUIS VALUES (1, 20, '2023-02-03', '2024-02-02', 0, 0);"
      "INSERT INTO RECIBOFERIAS VALUES (1, 20, '2023-02-03', '2026-12-01', 1, 3, 30);"
      "INSERT INTO FERIASEVENTO VALUES (1, 20, '2023-02-03', '2026-12-01', 1, 660, 30, 3000.00, 0);";
  // Asks for two contracts: row 0 is contract 10 and row 1 is contract 20.
  LoadedRun run(sql, {}, Trct(), 2);
  // Preparing the run and loading a contract do not open this cursor. It is first created when a
  // due-vacation description needs it.
  EXPECT_EQ(run.probe->curSindicato, nullptr);
  ASSERT_TRUE(run.probe->AtReceiptEvent(0));
  EXPECT_EQ(run.probe->DescricaoRubrica(66), "Per. Aquis. 03/02/2023 à 02/02/2024 12/12");
  // Plain pointers kept for comparing identity at the end. The probe still owns both cursors.
  const TDataSet* unionCursor = run.probe->curSindicato.get();
  const TDataSet* contractTypeCursor = run.probe->curTipoContrato.get();
  ASSERT_NE(unionCursor, nullptr);
  ASSERT_NE(contractTypeCursor, nullptr);

  // Contract 20's union has no rule, so the same period drops to 0/12. Going back to row 0 must
  // restore 12/12, which shows that the lookup is repeated for each load.
  run.Load(1);
  ASSERT_TRUE(run.probe->AtReceiptEvent(0));
  EXPECT_EQ(run.probe->DescricaoRubrica(66), "Per. Aquis. 03/02/2023 à 02/02/2024 0/12");
  run.Load(0);
  ASSERT_TRUE(run.probe->AtReceiptEvent(0));
  EXPECT_EQ(run.probe->DescricaoRubrica(66), "Per. Aquis. 03/02/2023 à 02/02/2024 12/12");
  EXPECT_EQ(run.probe->curSindicato.get(), unionCursor);
  EXPECT_EQ(run.probe->curTipoContrato.get(), contractTypeCursor);
}

// Receipts whose vacation began before their period ended: no due period.
const char* kReceiptsWithoutDuePeriod = R"SQL(
INSERT INTO EVENTO VALUES (660, 'Férias Vencidas', 30066, '05.10.01.01', 0, 1, 4);
INSERT INTO EVENTO VALUES (661, '1/3 Férias Vencidas', 30066, '05.10.02.01', 0, 1, 2);
INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2025-02-03', '2026-02-02', 0, 0);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2025-02-03', '2026-01-10', 1, 3, 30);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2025-02-03', '2026-01-10', 1, 660, 30, 3000.00, 3000.00);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2025-02-03', '2026-01-10', 1, 661, 0, 1000.00, 3000.00);
)SQL";

// The vacation starts on 10/01/2026, before the period ends on 02/02/2026, so no period is named.
// The union does have a rule here, so the missing text is not the 0/12 case. With separate lines
// the description is the event name followed by a space and an empty period, which is why the
// expected texts end in a space.
TEST(Descriptions, DueVacationWithoutItsPeriodNamesNoPeriod) {
  struct Case {
    const char* name;
    const char* separate;
    std::vector<std::string> descriptions;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the receipts share one line", "0", {""}, {"66 Férias Vencidas"}},
      {"one line per kind of event",
       "1",
       {"Férias Vencidas ", "1/3 Férias Vencidas "},
       {"66.1 Férias Vencidas - Férias Vencidas ", "66.2 Férias Vencidas - 1/3 Férias Vencidas "}},
  };
  for (const Case& c : cases) {
    LoadedRun run(kReceiptsWithoutDuePeriod, {{"pSepararEv64_66_67", c.separate}});
    const TRubricaItem group = StoreReceiptEvents(*run.probe);
    EXPECT_EQ(Descriptions(group), c.descriptions) << c.name;
    EXPECT_EQ(PrintedLines(*run.probe, group), c.lines) << c.name;
  }
}

// The sub-line depends on the item together with the event's structure code: 98.03.03 means the
// 13th salary under item 114 and nothing under 112, and 98.02.05 the reverse. The codes do not
// form a simple range either, as 98.02.07 gives no text between 98.02.06 and 98.02.08.
TEST(Descriptions, SocialSecurityAndIncomeTaxBySalaryOrThirteenthSalary) {
  struct Case {
    int item;
    const char* structure;
    const char* description;
  };
  const Case cases[] = {
      {112, "98.02.01", ""},
      {112, "98.02.04", "S/13º Salário"},
      {112, "98.02.05", "S/13º Salário"},
      {112, "98.02.06", "S/13º Salário"},
      {112, "98.02.08", "S/13º Salário"},
      {112, "98.02.07", ""},
      {112, "98.03.03", ""},
      {114, "98.03.01", ""},
      {114, "98.03.03", "S/13º Salário"},
      {114, "98.03.06", "S/Participação nos Lucros"},
      {114, "98.02.05", ""},
  };
  std::string sql;
  // One run holds an event for every case. The code 1100 + i ties the event to its row in the
  // table, and the loop below uses the same sum to find it: row 4, structure 98.02.08, is event
  // 1104.
  for (size_t i = 0; i < std::size(cases); ++i) {
    sql +=
        EventSql(1100 + static_cast<int>(i), "Desconto", 30000 + cases[i].item, cases[i].structure, 0, 3, 2, 0, 10.00);
  }
  LoadedRun run(sql);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ASSERT_TRUE(run.probe->AtEvent(1100 + static_cast<int>(i))) << c.structure;
    EXPECT_EQ(run.probe->DescricaoRubrica(c.item), c.description) << c.item << " " << c.structure;
  }
}

// The first two sub-lines exist before any event is stored, so a salary event adds to the first
// and a 13th salary event to the second, and their numbers stay fixed. Profit sharing matches
// neither description, so it is appended as a third line while the first two remain at 0.
TEST(Descriptions, SocialSecurityAndIncomeTaxLinesAddIntoTheirFixedSubLines) {
  struct Case {
    const char* name;
    std::string sql;
    int item;
    const char* title;
    std::vector<double> amounts;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"no events: the two zero sub-lines",
       "",
       112,
       "Previdência Social",
       {0, 0},
       {"112.1 Previdência Social", "112.2 Previdência Social - S/13º Salário"}},
      {"the salary and the 13th salary",
       EventSql(1121, "INSS", 30112, "98.02.01", 0, 3, 2, 0, 300.00) +
           EventSql(1122, "INSS 13º Salário", 30112, "98.02.05", 0, 3, 2, 0, 50.00),
       112,
       "Previdência Social",
       {300.00, 50.00},
       {"112.1 Previdência Social", "112.2 Previdência Social - S/13º Salário"}},
      {"profit sharing opens a third line",
       EventSql(1141, "IRRF PLR", 30114, "98.03.06", 0, 3, 2, 0, 120.00),
       114,
       "IRRF",
       {0, 0, 120.00},
       {"114.1 IRRF", "114.2 IRRF - S/13º Salário", "114.3 IRRF - S/Participação nos Lucros"}},
  };
  for (const Case& c : cases) {
    LoadedRun run(c.sql);
    const TRubricaItem group = StoreTerminationEvents(*run.probe, c.item, c.title);
    std::vector<double> amounts;
    for (const auto& entry : group.Itens) amounts.push_back(entry.Valor);
    EXPECT_EQ(amounts, c.amounts) << c.name;
    // The second sub-line keeps its description even when its amount is 0, unlike overtime, where
    // a zero amount drops it.
    EXPECT_EQ(PrintedLines(*run.probe, group), c.lines) << c.name;
  }
}

// Events of items 95 and 115 with each kind of quantity (EVENTOREFER): hours
// (minutes), value, percentage, days.
const std::string kOtherItems = EventSql(951, "Prêmio assiduidade", 37, "01.09.01.01", 0, 1, 1, 90, 100.00) +
                                EventSql(952, "Comissão extra", 37, "01.09.02.01", 0, 1, 3, 12.5, 100.00) +
                                EventSql(953, "Diárias", 37, "01.09.03.01", 0, 1, 4, 1234.5, 100.00) +
                                EventSql(954, "Reembolso", 37, "01.09.04.01", 0, 1, 2, 5, 100.00) +
                                EventSql(1151, "Desconto diverso", 37, "02.09.01.01", 0, 3, 1, 150, 40.00);

// The event's reference kind selects the prefix: 1 is minutes shown as hours with three digits (90
// gives 001:30, or 001,50 in hundredths), 3 a percentage, 4 days, and 2 adds nothing. Percentages
// and days have two decimals and a dot for thousands, so 1234.5 reads 1.234,50. Of the settings
// tried, 1 turns the prefix on, while 0, 2 and a text that is not a number leave the bare event
// name.
TEST(Descriptions, OtherEarningsAndDeductionsWithTheirQuantityInFront) {
  struct Case {
    const char* name;
    // Value given to pListarReferenciaEventos95And115.
    const char* listReference;
    const char* centesimal;
    int event;
    int item;
    const char* description;
  };
  const Case cases[] = {
      {"hours", "1", "0", 951, 95, "001:30 Hs - Prêmio assiduidade"},
      {"hours in hundredths", "1", "1", 951, 95, "001,50 Hs - Prêmio assiduidade"},
      {"a percentage", "1", "0", 952, 95, "12,50% - Comissão extra"},
      {"days", "1", "0", 953, 95, "1.234,50 Dias - Diárias"},
      {"a value has no quantity in front", "1", "0", 954, 95, "Reembolso"},
      {"a deduction in hours", "1", "0", 1151, 115, "002:30 Hs - Desconto diverso"},
      {"setting off", "0", "0", 951, 95, "Prêmio assiduidade"},
      {"setting off, a deduction", "0", "0", 1151, 115, "Desconto diverso"},
      {"setting 2", "2", "0", 952, 95, "Comissão extra"},
      {"setting not a number reads 0", "sim", "0", 953, 95, "Diárias"},
  };
  for (const Case& c : cases) {
    LoadedRun run(kOtherItems,
                  {{"pListarReferenciaEventos95And115", c.listReference}, {"pImprHoraCentes", c.centesimal}});
    ASSERT_TRUE(run.probe->AtEvent(c.event)) << c.name;
    EXPECT_EQ(run.probe->DescricaoRubrica(c.item), c.description) << c.name;
  }
}

// A definition without this parameter is an error for item 95, while a missing pImprHoraCentes
// falls back to hours and minutes. The parameter is read at the moment an item needs it, so the
// run itself still prepares and loads.
TEST(Descriptions, OtherItemsNeedTheirReferenceSettingInTheReport) {
  LoadedRun run(kOtherItems, {}, WithoutParameter("pListarReferenciaEventos95And115"));
  ASSERT_TRUE(run.probe->AtEvent(951));
  EXPECT_THROW(run.probe->DescricaoRubrica(95), Exception);
  // Other items do not read it.
  EXPECT_EQ(run.probe->DescricaoRubrica(51), "");
}

// The quantity setting is on and the contract has overtime and other events, so the empty texts
// come from the blank form alone. No event is selected first: the descriptions must come back
// empty without one.
TEST(Descriptions, ABlankFormDescribesNothing) {
  LoadedRun run(kOvertime + kOtherItems, {{"pListarEmBranco", "1"}, {"pListarReferenciaEventos95And115", "1"}});
  for (const int item : {50, 56, 64, 65, 66, 67, 69, 95, 112, 114, 115}) {
    EXPECT_EQ(run.probe->DescricaoRubrica(item), "") << item;
  }
}

TEST(PrintedText, ZeroEntriesPrintTheCodeAndTitleOnly) {
  struct Case {
    const char* name;
    TRubricaItem group;
    // Counts from 0, so position 1 is printed with the suffix .2.
    int position;
    const char* text;
  };
  const Case cases[] = {
      {"an always-listed item without events", Group(51, "Comissões", {{"", 0, 0}}), 0, "51 Comissões"},
      {"13th salary", Group(63, "13º Salário Proporcional", {{"", 0, 0}}), 0, "63 13º Salário Proporcional"},
      {"overtime with a description", Group(56, "Horas Extras", {{"50%", 90, 0}}), 0, "56 Horas Extras"},
      {"a zero second line keeps its number", Group(56, "Horas Extras", {{"50%", 90, 10.00}, {"100%", 30, 0}}), 1,
       "56.2 Horas Extras"},
      {"proportional vacation", Group(65, "Férias Proporcionais", {{"10/12 avos", 0, 0}}), 0,
       "65 Férias Proporcionais"},
      {"a negative amount is not zero", Group(51, "Comissões", {{"Estorno", 0, -5.00}}), 0, "51 Comissões - Estorno"},
      {"additional pay", Group(53, "Adicional de Insalubridade", {{"", 0, 0}}), 0, "53 Adicional de Insalubridade"},
  };
  // One run serves all cases, because the groups are made by hand and the texts here do not depend
  // on contract data that a case changes.
  LoadedRun run("");
  for (const Case& c : cases) {
    EXPECT_EQ(run.probe->TextoLinhaRubrica(c.group, c.position), c.text) << c.name;
  }
}

// Item 50 has a sentence of its own and ignores the zero-amount rule: it prints its days and
// absences whatever the amount is. Absences come from the contract's events, so an absence event
// with a quantity of 2 gives 2/faltas.
TEST(PrintedText, SalaryBalanceWithItsDaysAndAbsences) {
  struct Case {
    const char* name;
    std::string sql;
    Params params;
    std::string definition;
    double amount;
    const char* text;
  };
  // The fallback to the days worked is for text that is not a number: 'trinta' gives the 22 of
  // DIASTRAB. A NULL is different and reads as 0, even with DIASTRAB at 22. The blank form has
  // underscores for both numbers, with two spaces before the second.
  const Case cases[] = {
      {"days and no absences",
       "",
       {},
       Trct(),
       3000.00,
       "50 Saldo de 30/dias Salário (líquido de 0/faltas acrescidas do DSR)"},
      {"a zero amount still prints its days",
       "",
       {},
       Trct(),
       0,
       "50 Saldo de 30/dias Salário (líquido de 0/faltas acrescidas do DSR)"},
      {"fractional days",
       "UPDATE RESCISAO SET DIASSALDOSALARIO = 12.5;",
       {},
       Trct(),
       1250.00,
       "50 Saldo de 12,5/dias Salário (líquido de 0/faltas acrescidas do DSR)"},
      {"absences from the contract's absence events",
       EventSql(301, "Faltas", 30115, "03.01.01.01", 0, 3, 4, 2, 200.00),
       {},
       Trct(),
       2800.00,
       "50 Saldo de 30/dias Salário (líquido de 2/faltas acrescidas do DSR)"},
      {"days that are not a number: the days worked",
       "UPDATE RESCISAO SET DIASTRAB = 22;",
       {},
       WithContractColumn("RS.Diassaldosalario", "'trinta' Diassaldosalario"),
       2200.00,
       "50 Saldo de 22/dias Salário (líquido de 0/faltas acrescidas do DSR)"},
      {"no days read as 0",
       "UPDATE RESCISAO SET DIASSALDOSALARIO = NULL, DIASTRAB = 22;",
       {},
       Trct(),
       0,
       "50 Saldo de 0/dias Salário (líquido de 0/faltas acrescidas do DSR)"},
      {"a blank form",
       "",
       {{"pListarEmBranco", "1"}},
       Trct(),
       0,
       "50 Saldo de ___/dias Salário (líquido de  ___/faltas acrescidas do DSR)"},
  };
  for (const Case& c : cases) {
    LoadedRun run(c.sql, c.params, c.definition);
    // The entry's quantity stays at 30 in all cases, so the 12,5 and the 22 in the expected texts
    // can come from the contract only.
    const TRubricaItem group = Group(50, "Saldo de Salário", {{"", 30, c.amount}});
    EXPECT_EQ(run.probe->TextoLinhaRubrica(group, 0), c.text) << c.name;
  }
}

TEST(PrintedText, FractionalAbsenceDays) {
  LoadedRun run("");
  // Set after the run has loaded its contract, in place of an absence event, to reach the
  // fractional format directly.
  run.probe->FFaltas = 1.5;
  const TRubricaItem group = Group(50, "Saldo de Salário", {{"", 30, 100.00}});
  EXPECT_EQ(run.probe->TextoLinhaRubrica(group, 0),
            "50 Saldo de 30/dias Salário (líquido de 1,5/faltas acrescidas do DSR)");
}

// The last two columns of the row are the percentages for items 53 and 54, in that order. They
// print with two decimals and a dot for thousands, and the wording with "Adic." replaces the
// group's own title. The entry's quantity of 0 plays no part; the amount must not be 0, or the
// plain title is printed.
TEST(PrintedText, AdditionalPayWithTheContractsPercentages) {
  LoadedRun run("INSERT INTO FUNCADICIONAL VALUES (1, 10, '2026-01-01', 20, 1234.5);");
  EXPECT_EQ(run.probe->TextoLinhaRubrica(Group(53, "Adicional de Insalubridade", {{"", 0, 600.00}}), 0),
            "53 Adic. de Insalubridade 20,00%");
  EXPECT_EQ(run.probe->TextoLinhaRubrica(Group(54, "Adicional de Periculosidade", {{"", 0, 900.00}}), 0),
            "54 Adic. de Periculosidade 1.234,50%");
}

// Months of maternity leave are added to the entry's twelfths: 9 plus January and February gives
// 11/12. A fraction is kept with a decimal comma, and the texts end in a space.
TEST(PrintedText, ThirteenthSalaryTwelfthsWithMaternityLeave) {
  struct Case {
    const char* name;
    const char* sql;
    double reference;
    const char* text;
  };
  const Case cases[] = {
      {"no leave", "", 9, "63 13º Salário Proporcional 9/12 avos "},
      {"a leave over January and February",
       "INSERT INTO LICENCAMATERNIDADE VALUES (1, 10, '2026-01-01', '2026-02-28');", 9,
       "63 13º Salário Proporcional 11/12 avos "},
      {"fractional twelfths", "", 10.5, "63 13º Salário Proporcional 10,5/12 avos "},
  };
  for (const Case& c : cases) {
    LoadedRun run(c.sql);
    const TRubricaItem group = Group(63, "13º Salário Proporcional", {{"", c.reference, 2500.00}});
    EXPECT_EQ(run.probe->TextoLinhaRubrica(group, 0), c.text) << c.name;
  }
}

// The groups carry zero amounts, so overtime and notice shrink to code and title, without
// underscores for the missing quantities. Position 1 of item 112 keeps its description, as the two
// sub-lines could not be told apart otherwise.
TEST(PrintedText, BlankFormPrintsCodesAndTitles) {
  LoadedRun run("", {{"pListarEmBranco", "1"}});
  EXPECT_EQ(run.probe->TextoLinhaRubrica(Group(56, "Horas Extras", {{"", 0, 0}}), 0), "56 Horas Extras");
  EXPECT_EQ(run.probe->TextoLinhaRubrica(Group(69, "Aviso Prévio Indenizado", {{"", 0, 0}}), 0),
            "69 Aviso Prévio Indenizado");
  EXPECT_EQ(run.probe->TextoLinhaRubrica(Group(112, "Previdência Social", {{"", 0, 0}, {"S/13º Salário", 0, 0}}), 1),
            "112.2 Previdência Social - S/13º Salário");
}

}  // namespace
