// The terms signed with the TRCT, printed by the trct program over the demo
// payroll database: which term each contract gets, how many copies, where
// the pages stand (after the contract's form copies, before its statement,
// in one file and in the contract's own file with --split) and what they
// repeat of the form.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_leak_suppressions.h"
#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"
#include "tests/support/run_trct.h"

namespace {

using trct::support::ReadFile;
using trct::support::RunTrct;

// A page by its title: F the form, f the form's continuation, H the
// ratification term, Q the settlement term, S the statement (and its
// continuation pages, which carry no title of their own).
char PageKind(const std::string& page) {
  // The order matters: the continuation's title contains the form's whole title, so testing for
  // 'F' first would turn every 'f' into 'F'. A page with none of the titles counts as a statement
  // page.
  if (page.find("TERMO DE HOMOLOGAÇÃO DE RESCISÃO") != std::string::npos) return 'H';
  if (page.find("TERMO DE QUITAÇÃO DE RESCISÃO") != std::string::npos) return 'Q';
  if (page.find("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO (continuação)") != std::string::npos) return 'f';
  if (page.find("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO") != std::string::npos) return 'F';
  return 'S';
}

// A form feed ends a page in the program's text output and in that of pdftotext. Pieces of blanks
// and newlines alone, such as what follows the last form feed, are dropped.
std::vector<std::string> Pages(const std::string& text) {
  std::vector<std::string> pages;
  std::string page;
  std::istringstream in(text);
  while (std::getline(in, page, '\f')) {
    if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
  }
  return pages;
}

// One letter for each page, in order, so that kinds[i] describes pages[i]; the tests below index
// both with the same number.
std::string Kinds(const std::vector<std::string>& pages) {
  std::string kinds;
  for (const auto& page : pages) kinds += PageKind(page);
  return kinds;
}

// The pages of one contract each: a contract's run ends with its statement.
std::vector<std::string> ContractRuns(const std::string& kinds) {
  std::vector<std::string> runs;
  std::string run;
  for (size_t i = 0; i < kinds.size(); ++i) {
    run += kinds[i];
    // A statement may take several pages, so the run closes at the last S in a row: "FHSSFS" gives
    // "FHSS" and "FS".
    if (kinds[i] == 'S' && (i + 1 == kinds.size() || kinds[i + 1] != 'S')) {
      runs.push_back(run);
      run.clear();
    }
  }
  EXPECT_TRUE(run.empty()) << "pages after the last statement: " << run;
  return runs;
}

// Needs pdftotext on the PATH. The text file lies in the current folder and is overwritten by each
// call. -layout keeps a label and its amount side by side, which AmountAfter relies on.
std::string PdfText(const std::filesystem::path& pdf) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' page-text.txt";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFile("page-text.txt");
}

// The CPF a page shows (999.999.999-99), or empty.
std::string Cpf(const std::string& page) {
  static const std::regex cpf(R"(\d{3}\.\d{3}\.\d{3}-\d{2})");
  std::smatch match;
  return std::regex_search(page, match, cpf) ? match.str() : std::string();
}

// The amount after a label on a page ("VALOR LÍQUIDO  23.388,76").
std::string AmountAfter(const std::string& page, const std::string& label) {
  // The label goes into the pattern as it is, so it must hold no characters special to a regular
  // expression. The amount may be negative and must have two decimals after the comma; without a
  // match the result is empty.
  const std::regex amount(label + R"(\s+(-?[\d.]+,\d\d))");
  std::smatch match;
  return std::regex_search(page, match, amount) ? match[1].str() : std::string();
}

// Each test makes its own demo database, so no test sees another's files. As a member, dir_ exists
// before SetUp runs the program and is destroyed after the test body.
class TerminationTerms : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto made = RunTrct("demo-db demo.sqlite");
    ASSERT_EQ(made.status, 0) << made.err;
  }

  // The pages of a print of the demo to text with these parameters.
  std::vector<std::string> Print(const std::string& params) {
    const auto r = RunTrct("print --db demo.sqlite --out terms.txt " + params);
    // An ASSERT cannot be used in a function that returns a value, so a failed print is recorded
    // and the reading goes on.
    EXPECT_EQ(r.status, 0) << r.err;
    return Pages(ReadFile("terms.txt"));
  }

  // The same, printed to PDF and read back as its text.
  std::vector<std::string> PrintPdf(const std::string& params) {
    const auto r = RunTrct("print --db demo.sqlite --out terms.pdf " + params);
    EXPECT_EQ(r.status, 0) << r.err;
    return Pages(PdfText("terms.pdf"));
  }

  trct::testing::TempDir dir_;
};

struct ChoiceCase {
  const char* name;
  const char* params;
  // One letter for each page, as PageKind gives them: "Ff*HHS+" is one form with any continuation
  // pages, two ratification terms and a statement of one or more pages.
  const char* eachContract;  // the pattern every contract's pages follow
};

// The parameter interface is added here and not in the fixture, so that the plain TEST_F tests can
// share TerminationTerms without a parameter.
class TermChoice : public TerminationTerms, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(TermChoice, EveryPrintedContractHasItsTermsBetweenItsFormsAndItsStatement) {
  const auto runs = ContractRuns(Kinds(Print(GetParam().params)));
  // Without a minimum, a print of no contracts would pass, as the loop would check nothing.
  ASSERT_GE(runs.size(), 8u);
  const std::regex pattern(GetParam().eachContract);
  for (const auto& run : runs) EXPECT_TRUE(std::regex_match(run, pattern)) << run;
}

// Each digit of pRelatorios ticks one report: 1 is the automatic choice, 2 the ratification term,
// 3 the settlement term, so 23 ticks both terms. Where a case leaves out the number of copies, the
// pattern expects four. (HHHH|QQQQ) refuses a contract that gets a mixture of the two terms.
INSTANTIATE_TEST_SUITE_P(
    Reports, TermChoice,
    ::testing::Values(
        ChoiceCase{"NoReportTicked", "--param pCopias=2", "(Ff*){2}S+"},
        ChoiceCase{"Ratification", "--param pCopias=1 --param pRelatorios=2 --param pCopiasHomologacao=2", "Ff*HHS+"},
        ChoiceCase{"Settlement", "--param pCopias=2 --param pRelatorios=3 --param pCopiasQuitacao=3", "(Ff*){2}QQQS+"},
        ChoiceCase{"BothRatificationFirst",
                   "--param pCopias=1 --param pRelatorios=23 --param pCopiasHomologacao=1 --param pCopiasQuitacao=2",
                   "Ff*HQQS+"},
        ChoiceCase{"AutomaticOneKindEach", "--param pCopias=1 --param pRelatorios=1", "Ff*(HHHH|QQQQ)S+"},
        ChoiceCase{"AutomaticWinsOverTheOtherTicks", "--param pCopias=1 --param pRelatorios=123", "Ff*(HHHH|QQQQ)S+"},
        ChoiceCase{"OnlyWithTheOfficialForm", "--param pCopias=1 --param pExibir=2 --param pRelatorios=23", "Ff*S+"},
        ChoiceCase{"BlankFormToo", "--param pCopias=1 --param pListarEmBranco=1 --param pRelatorios=2", "Ff*HHHHS+"}),
    [](const auto& test) { return std::string(test.param.name); });

// The automatic patterns above would also match if every contract got the same term; this test
// demands that both occur.
TEST_F(TerminationTerms, TheAutomaticChoiceGivesTheDemoBothTerms) {
  const std::string kinds = Kinds(Print("--param pCopias=1 --param pRelatorios=1"));
  EXPECT_NE(kinds.find('H'), std::string::npos) << kinds;
  EXPECT_NE(kinds.find('Q'), std::string::npos) << kinds;
}

TEST_F(TerminationTerms, TheTermRepeatsTheWorkerAndTheNetValueOfTheForm) {
  const auto pages = PrintPdf(
      "--param pCopias=1 --param pRelatorios=2 --param pCopiasHomologacao=1 "
      "--param pListarLiquidoHomolog=1 --param pLocal=Campinas --param pData=21/10/2024");
  const std::string kinds = Kinds(pages);
  int terms = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (kinds[i] != 'H') continue;
    ++terms;
    std::string form;  // the contract's form, with its continuation pages
    // rfind stops at the nearest 'F' before the term and passes over 'f', so for "FfHS" the term
    // at 2 is compared with pages 0 and 1 together. The net value may stand on a continuation
    // page, so the form page alone would not do.
    for (size_t page = kinds.rfind('F', i); page < i; ++page) form += pages[page];
    // Checked before the comparison, since two pages without a CPF would compare as equal.
    EXPECT_FALSE(Cpf(pages[i]).empty()) << pages[i];
    EXPECT_EQ(Cpf(pages[i]), Cpf(form));
    const std::string net = AmountAfter(form, "VALOR LÍQUIDO");
    // Stops the test here, as an empty amount would make the search below look for a text that
    // means nothing.
    ASSERT_FALSE(net.empty()) << form;
    EXPECT_NE(pages[i].find("no valor líquido de R$ " + net + ", o qual"), std::string::npos) << pages[i];
    EXPECT_NE(pages[i].find("Campinas, 21/10/2024"), std::string::npos) << pages[i];
  }
  EXPECT_GE(terms, 8);
}

TEST_F(TerminationTerms, WithoutTheNetValueOrOnABlankFormTheTermLeavesBlanksForThePen) {
  // Two ways to the same blanks: the net value switched off, and the net value switched on but
  // overruled by the blank form.
  for (const char* params : {"--param pRelatorios=3 --param pListarLiquidoQuit=0",
                             "--param pRelatorios=3 --param pListarLiquidoQuit=1 --param pListarEmBranco=1"}) {
    const auto pages = Print(std::string("--param pCopias=1 --param pCopiasQuitacao=1 ") + params);
    for (const auto& page : pages) {
      if (PageKind(page) != 'Q') continue;
      EXPECT_NE(page.find("no valor líquido de R$ ____"), std::string::npos) << params << "\n" << page;
      EXPECT_NE(page.find("No dia ____/____/________ foi realizado"), std::string::npos) << page;
      EXPECT_NE(page.find("____, ____/____/________"), std::string::npos) << page;
    }
  }
}

TEST_F(TerminationTerms, SplitPutsEachContractsTermsInItsOwnFile) {
  const auto r = RunTrct(
      "print --db demo.sqlite --split contracts --param pCopias=2 --param pRelatorios=2 "
      "--param pCopiasHomologacao=2");
  ASSERT_EQ(r.status, 0) << r.err;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator("contracts")) {
    ++files;
    const auto pages = Pages(PdfText(entry.path()));
    const std::string kinds = Kinds(pages);
    // The file is matched as a whole, without ContractRuns, so pages of a second contract in it
    // would fail the pattern. The pattern also makes pages[0] a form, whose CPF each term must
    // repeat.
    EXPECT_TRUE(std::regex_match(kinds, std::regex("(Ff*){2}HHS+"))) << entry.path() << ": " << kinds;
    for (size_t i = 0; i < pages.size(); ++i) {
      if (kinds[i] == 'H') {
        EXPECT_EQ(Cpf(pages[i]), Cpf(pages[0])) << entry.path();
      }
    }
  }
  EXPECT_GE(files, 8);
}

TEST_F(TerminationTerms, TheTraceNamesEachTermBeforeTheContractsStatement) {
  // "--trace -" sends the trace to standard output, one JSON object on each line, so r.out can be
  // read line by line.
  const auto r = RunTrct(
      "print --db demo.sqlite --param pCopias=1 --param pRelatorios=2 "
      "--param pCopiasHomologacao=3 --trace -");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream in(r.out);
  std::string line, previous;
  int terms = 0;
  while (std::getline(in, line)) {
    if (line.find("\"op\":\"statement\"") != std::string::npos) {
      // The line directly before a statement must be the term's. Three copies make one line with
      // "copies":3, not three lines.
      EXPECT_NE(previous.find("{\"op\":\"term\",\"module\":\"velHrRRTermoHomologacao\",\"copies\":3,\"company\":"),
                std::string::npos)
          << previous;
    }
    terms += line.find("\"op\":\"term\"") != std::string::npos;
    // Updated last, so that the check above still sees the line before the current one.
    previous = line;
  }
  EXPECT_GE(terms, 8);
}

struct RefusedCase {
  const char* name;
  const char* params;
  int status;
  const char* named;  // what the one-line error names
};

// Shares the demo database setup, so the refusal comes from the setting and not from a database
// that is absent.
class RefusedTermSetting : public TerminationTerms, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTermSetting, IsAnErrorNamingItAndWritesNothing) {
  const auto r = RunTrct(std::string("print --db demo.sqlite --out refused.pdf ") + GetParam().params);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
  // The refusal must come before the output is put in place, so not even an empty PDF may be left.
  EXPECT_FALSE(std::filesystem::exists("refused.pdf"));
}

// Zero and 100 copies are both refused, and so is a value that is no number. In 27 the 2 is a
// known report, as the cases above show, so one unknown digit is enough to refuse the whole value.
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedTermSetting,
    ::testing::Values(
        RefusedCase{"NoCopies", "--param pRelatorios=2 --param pCopiasHomologacao=0", 2, "pCopiasHomologacao"},
        RefusedCase{"TooManyCopies", "--param pRelatorios=3 --param pCopiasQuitacao=100", 2, "pCopiasQuitacao"},
        RefusedCase{"NotANumber", "--param pCopiasHomologacao=x", 2, "pCopiasHomologacao"},
        RefusedCase{"UnknownReport", "--param pRelatorios=27", 2, "\"Relatórios\" (pRelatorios) aceita os números"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
