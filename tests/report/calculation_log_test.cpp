// The calculation log: the line layouts (widths in characters, Brazilian
// number texts, descriptions cut without splitting a character) and the two
// writers, driven on a real payroll database's termination events.
#include <gtest/gtest.h>

#include "report/log_format.h"
#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;
namespace registro = trct::registro;

// Checks the log in two layers. The first tests call the registro functions with plain values and
// compare whole lines, counting width in characters and not in bytes. The later ones build a
// LogRun, which loads a payroll database with extra events, place its cursors on one event and
// call the probe's writers, then read the collected lines. The writers share FUltimaRubrica, the
// item whose heading was last written, so a test resets it with StartGroup before the first event
// of a group.
std::string Spaces(size_t n) { return std::string(n, ' '); }

// The width is a minimum: a shorter number is filled with blanks on the left, a longer one is kept
// whole. 1234567.89 needs 12 characters, so a width of 10 gives all 12, and a width of 46 puts 34
// blanks before it.
TEST(LogFormat, AmountsAreRightAlignedBrazilianNumbersThatTakeTheRoomTheyNeed) {
  struct Case {
    const char* name;
    double value;
    int width;
    std::string text;
  };
  const Case cases[] = {
      {"thousands", 1500, 10, "  1.500,00"},
      {"negative", -1500, 10, " -1.500,00"},
      {"zero", 0, 10, "      0,00"},
      {"below half a cent is never -0,00", -0.004, 10, "      0,00"},
      {"cents", 12.5, 10, "     12,50"},
      {"exactly the width", 1234567.8, 12, "1.234.567,80"},
      {"wider than the field", 1234567.89, 10, "1.234.567,89"},
      {"wider and negative", -1234567.89, 10, "-1.234.567,89"},
      {"total field", 1234567.89, 46, Spaces(34) + "1.234.567,89"},
  };
  for (const auto& c : cases) EXPECT_EQ(registro::Valor(c.value, c.width), c.text) << c.name;
}

TEST(LogFormat, TextsAreCutAndFilledByCharactersNotBytes) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::string cut;
  };
  // The stray byte's literal is split in two because b is a hexadecimal digit and would otherwise
  // be read as part of the \x80 escape. Bytes that form no full UTF-8 sequence count one each, so
  // a lone \xC3 at width 2 gets one blank.
  const Case cases[] = {
      {"short text filled", "Salário", 10, "Salário   "},
      {"empty text", "", 3, "   "},
      {"exact width", "abcde", 5, "abcde"},
      {"cut inside plain text", "abcdefgh", 5, "abcde"},
      {"two-byte letters count once", "ÇÃÉÍÕ", 5, "ÇÃÉÍÕ"},
      {"cut after an accented letter", "açãoxyz", 3, "açã"},
      {"three-byte character", "a€b", 2, "a€"},
      {"four-byte character", "😀x", 1, "😀"},
      {"a stray byte is one character",
       std::string("a\x80"
                   "b"),
       2, std::string("a\x80")},
      {"a truncated sequence is one character per byte", std::string("\xC3"), 2, std::string("\xC3 ")},
      {"long Portuguese description", "Indenização adicional do art. 9º da Lei nº 7.238/84", 35,
       "Indenização adicional do art. 9º da"},
  };
  for (const auto& c : cases) {
    const std::string cut = registro::TextoCortado(c.text, c.width);
    EXPECT_EQ(cut, c.cut) << c.name;
    // Cut or filled, the result has exactly the asked width in characters, which is what keeps the
    // amounts after it in their column. The long description's 35 characters take 38 bytes, as ç,
    // ã and º have two each.
    EXPECT_EQ(registro::Caracteres(cut), c.width) << c.name;
  }
}

// The event line adds up as 3 for the bracketed number, a blank, 5 for the event code, a dash, 35
// for the description, a blank and 10 for the amount: 56. The total line reaches the same with
// "[1] Total ", 10 characters, and an amount field of 46.
TEST(LogFormat, EventAndTotalLinesWithAOneDigitNumberAreBoth56Characters) {
  const std::string event = registro::LinhaEvento(1, 10, "Salário", 1500);
  EXPECT_EQ(event, "[1]    10-Salário" + Spaces(28) + "   1.500,00");
  EXPECT_EQ(registro::Caracteres(event), 56);

  const std::string total = registro::LinhaTotal(1, 1500);
  EXPECT_EQ(total, "[1] Total" + Spaces(39) + "1.500,00");
  EXPECT_EQ(registro::Caracteres(total), 56);
  // Taking the last ten bytes is the same as the last ten characters here, since amounts and their
  // blanks are plain ASCII.
  EXPECT_EQ(event.substr(event.size() - 10), total.substr(total.size() - 10));

  const std::string accented = registro::LinhaEvento(9, 3, "Indenização adicional do art. 9º da Lei nº 7.238/84", -7.5);
  EXPECT_EQ(accented, "[9]     3-Indenização adicional do art. 9º da      -7,50");
  EXPECT_EQ(registro::Caracteres(accented), 56);
}

TEST(LogFormat, WiderFieldsPushTheLineLonger) {
  EXPECT_EQ(registro::LinhaTotal(1, 1234567.89), "[1] Total " + Spaces(34) + "1.234.567,89");
  EXPECT_EQ(registro::Caracteres(registro::LinhaTotal(12, 5)), 57);
  EXPECT_EQ(registro::LinhaEvento(2, 123456, "X", 10), "[2] 123456-X" + Spaces(34) + "      10,00");
  EXPECT_EQ(registro::LinhaEvento(1, 10, "", 12345678.9), "[1]    10-" + Spaces(35) + " 12.345.678,90");
}

TEST(LogFormat, TheItemHeadingAndTheRule) {
  EXPECT_EQ(registro::LinhaCampo(50, "Saldo de Salário"), "Campo 50: Saldo de Salário");
  EXPECT_EQ(std::string(registro::kLinhaSeparadora), std::string(59, '_'));
}

// Official items 50 and 51 and the events of contract 10.
const char* kEvents = R"SQL(
INSERT INTO EVENTOHOMOLOGNET VALUES (30050, 'Saldo de Salário');
INSERT INTO EVENTOHOMOLOGNET VALUES (30051, 'Comissões');
INSERT INTO EVENTO VALUES (10, 'Salário', 30050, '01.01.01', 0, 1, 2);
INSERT INTO EVENTO VALUES (11, 'Diferença de salário', 30050, '01.01.02', 0, 1, 2);
INSERT INTO EVENTO VALUES (12, 'Salário (estorno)', 30050, '01.01.03', 0, 1, 2);
INSERT INTO EVENTO VALUES (13, 'Indenização adicional do art. 9º da Lei nº 7.238/84', 30051, '01.02.01', 0, 1, 2);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 10, 0, 30, 1500.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 11, 0, 0, 500.00);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 12, 0, 0, 0);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 13, 0, 0, 1234567.89);
)SQL";

// The probe works on the report held by f, so f is declared first: it is built before the probe
// and destroyed after it.
struct LogRun {
  ReportFixture f;
  std::unique_ptr<ReportProbe> probe;
  explicit LogRun(const char* log = "1")
      : f(trct::testing::CompletePayrollSql(1) + kEvents, trct::BuiltinTrctDefinitionText()) {
    // The log parameter is set before the data set is opened and the probe prepared. With "1" the
    // probe has a line list in FArquivoLog, with "0" that pointer stays null.
    f.report().Params().SetValues("pGerarLog", log);
    f.report().OpenDataSet();
    probe = std::make_unique<ReportProbe>(f.report());
    probe->Prepare();
    probe->Load();
    probe->BindTerminationEvents();
  }
  // Stands the termination events on an event and the official items on its
  // item, as the group builder does before it logs the event.
  void StandOn(int officialCode, int event) {
    // A failed assertion in this helper returns from the helper only, so the calling test goes on
    // after the failure is recorded.
    ASSERT_TRUE(probe->GoToOfficialItem(officialCode));
    TDataSet& events = probe->TerminationEvents();
    for (events.First(); !events.Eof(); events.Next()) {
      // Returning from inside the loop leaves the cursor on the matching row, from which the
      // writer takes the event's code, description and value.
      if (events.FieldByName("CODIGOEVENTO").AsInteger() == event) return;
    }
    FAIL() << "no event " << event;
  }
  // A new group starts: its heading is written before its first event.
  void StartGroup() { probe->FUltimaRubrica = 0; }
  // Needs a run with the log on, because FArquivoLog is dereferenced without a check.
  const std::vector<std::string>& Lines() const { return probe->FArquivoLog->Lines(); }
};

TEST(CalculationLog, TheFirstEventOfAnItemComesAfterAnEmptyLineAndTheItemHeading) {
  LogRun run;
  run.StartGroup();
  run.StandOn(30050, 10);
  // The arguments are the item number, the entry's index counted from zero and the sign. Index 0
  // is therefore printed as [1], and the item is 50 although the cursor was placed with the
  // official code 30050.
  run.probe->GravarLogEvento(50, 0, 1);
  ASSERT_EQ(run.Lines().size(), 3u);
  EXPECT_EQ(run.Lines()[0], "");
  EXPECT_EQ(run.Lines()[1], "Campo 50: Saldo de Salário");
  const std::string& event = run.Lines()[2];
  EXPECT_EQ(event, "[1]    10-Salário" + Spaces(28) + "   1.500,00");
  EXPECT_EQ(registro::Caracteres(event), 56);
  EXPECT_EQ(event.substr(event.size() - 10), "  1.500,00");
  // The item is remembered so that the next event of the same group is written without a second
  // heading.
  EXPECT_EQ(run.probe->FUltimaRubrica, 50);
}

TEST(CalculationLog, EventsAddedIntoOneEntryShareItsNumberAndItsTotal) {
  LogRun run;
  run.StartGroup();
  run.StandOn(30050, 10);
  run.probe->GravarLogEvento(50, 0, 1);
  run.StandOn(30050, 11);
  run.probe->GravarLogEvento(50, 0, 1);
  // The total is handed over by the caller, here 1500 + 500, and its entry number already counts
  // from one, unlike the index given for an event.
  run.probe->GravarLogTotal(1, 2000);
  const std::vector<std::string> expected = {
      "",
      "Campo 50: Saldo de Salário",
      "[1]    10-Salário" + Spaces(28) + "   1.500,00",
      "[1]    11-Diferença de salário" + Spaces(15) + "     500,00",
      "[1] Total" + Spaces(39) + "2.000,00",
  };
  EXPECT_EQ(run.Lines(), expected);
}

TEST(CalculationLog, TheSecondEntryOfAnItemCarriesNumberTwo) {
  LogRun run;
  run.StartGroup();
  run.StandOn(30050, 10);
  run.probe->GravarLogEvento(50, 0, 1);
  run.StandOn(30050, 11);
  run.probe->GravarLogEvento(50, 1, 1);
  // The four lines are the empty one, the heading and two events: a new entry of the same item
  // does not repeat the heading.
  ASSERT_EQ(run.Lines().size(), 4u);
  EXPECT_EQ(run.Lines()[3].substr(0, 4), "[2] ");
}

// The sign is applied to the stored value, 1500 times -1, and the minus takes one of the blanks in
// the ten-character field, so the line keeps its length.
TEST(CalculationLog, AnEventWithSignMinusOneShowsItsNegatedValue) {
  LogRun run;
  run.StartGroup();
  run.StandOn(30050, 10);
  run.probe->GravarLogEvento(50, 0, -1);
  ASSERT_EQ(run.Lines().size(), 3u);
  EXPECT_EQ(run.Lines()[2], "[1]    10-Salário" + Spaces(28) + "  -1.500,00");
}

// Event 12 is stored with the value 0. It must be skipped before the heading is written, or an
// item with nothing to show would leave a heading alone in the log.
TEST(CalculationLog, ZeroValuesAndTotalsLeaveNoTrace) {
  LogRun run;
  run.StartGroup();
  run.StandOn(30050, 12);
  run.probe->GravarLogEvento(50, 0, 1);
  run.probe->GravarLogTotal(1, 0);
  EXPECT_TRUE(run.Lines().empty());
  EXPECT_EQ(run.probe->FUltimaRubrica, 0);  // the heading waits for a logged event
}

TEST(CalculationLog, EveryGroupGetsItsHeadingOnceBeforeItsFirstLoggedEvent) {
  LogRun run;
  run.StartGroup();
  run.StandOn(30050, 10);
  run.probe->GravarLogEvento(50, 0, 1);
  // Without this reset FUltimaRubrica would still hold 50 from the first group.
  run.StartGroup();
  run.StandOn(30051, 13);
  run.probe->GravarLogEvento(51, 0, 1);
  run.probe->GravarLogTotal(1, 1234567.89);
  // The amount of event 13 has 12 characters in a field of ten, so its line grows to 58, while the
  // total line takes the same amount within its usual 56.
  const std::vector<std::string> expected = {
      "",
      "Campo 50: Saldo de Salário",
      "[1]    10-Salário" + Spaces(28) + "   1.500,00",
      "",
      "Campo 51: Comissões",
      "[1]    13-Indenização adicional do art. 9º da 1.234.567,89",
      "[1] Total" + Spaces(35) + "1.234.567,89",
  };
  EXPECT_EQ(run.Lines(), expected);
}

// Both writers must cope with the null log. FUltimaRubrica staying 0 shows that the event writer
// left before touching the heading state, even though event 10 has a value that would otherwise be
// logged.
TEST(CalculationLog, WithoutTheLogNeitherWriterWrites) {
  LogRun run("0");
  ASSERT_EQ(run.probe->FArquivoLog, nullptr);
  run.StartGroup();
  run.StandOn(30050, 10);
  run.probe->GravarLogEvento(50, 0, 1);
  run.probe->GravarLogTotal(1, 1500);
  EXPECT_EQ(run.probe->FUltimaRubrica, 0);
}

}  // namespace
