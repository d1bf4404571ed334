// The print run over a contract list: passes per copy, progress, the stop
// request, page ends and the teardown, seen through the host's trace.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "plugin/velrwBaseDllReg.h"
#include "runtime/definition/report_definition.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "tests/support/file_bytes.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;

// The argument is the number of contracts. The tests rely on the first one being contract 10 and
// the second 20, both of company 1.
const std::string kTwoContracts = trct::testing::CompletePayrollSql(2);
const std::string kNoContracts = trct::testing::CompletePayrollSql(0);
const std::string& Trct() { return trct::BuiltinTrctDefinitionText(); }

// Keeps the order of the calls and the repeated positions, so the result also tells how many
// passes reported.
std::vector<int> ProgressPositions(const ReportFixture& f) {
  std::vector<int> positions;
  for (const auto& r : f.Trace()) {
    if (r["op"] == "progress") positions.push_back(r["position"].get<int>());
  }
  return positions;
}

class PrintRunTest : public ::testing::Test {
 protected:
  // The data set has to be open before the exported entry point gets the report's handle.
  // Parameters are set before this call.
  void Print(ReportFixture& f) {
    f.report().OpenDataSet();
    Imprimir(f.report().Handle());
  }
};

TEST_F(PrintRunTest, ThreeCopiesOfTwoContractsTakeSixPassesWithProgressAndPageEnds) {
  ReportFixture f(kTwoContracts, Trct());
  f.report().Params().SetValues("pCopias", "3");
  Print(f);
  // The position is the number of contracts whose copies are all done: after pass k it is k / 3
  // rounded down. Passes 1 to 6 thus give 0, 0, 1, 1, 1, 2, and the last one reaches the total of
  // 2.
  EXPECT_EQ(ProgressPositions(f), (std::vector<int>{0, 0, 1, 1, 1, 2}));
  for (const auto& r : f.Trace()) {
    if (r["op"] == "progress") {
      EXPECT_EQ(r["total"], 2);
    }
  }
  std::vector<std::string> passes;
  for (const auto& op : f.Ops()) {
    if (op == "progress" || op == "page_end") passes.push_back(op);
  }
  // Six passes with two operations each. The check must stop the test on failure, because the loop
  // below reads in pairs.
  ASSERT_EQ(passes.size(), 12u);
  for (size_t i = 0; i < passes.size(); i += 2) {
    // Within a pass the progress is reported first and the page end follows.
    EXPECT_EQ(passes[i], "progress");
    EXPECT_EQ(passes[i + 1], "page_end");
  }
}

TEST_F(PrintRunTest, AStopRequestEndsTheRunAfterThePassInProgress) {
  ReportFixture f(kTwoContracts, Trct());
  f.report().Params().SetValues("pCopias", "2");
  // The stop is asked for at the first progress call, with three of the four passes still to come.
  // One page end shows that the current pass was finished and no other started.
  f.StopAtProgressCall(1);
  Print(f);
  EXPECT_EQ(ProgressPositions(f), (std::vector<int>{0}));
  const auto ops = f.Ops();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "page_end"), 1);
}

TEST_F(PrintRunTest, AnEmptyContractListPrintsNothingAndStillHandsOverTheMessages) {
  ReportFixture f(kNoContracts, Trct());
  Print(f);
  // No progress, page end or statement appears, while the list and the destruction of both modules
  // do.
  const std::vector<std::string> expected = {"property", "listed", "destroy_module", "destroy_module"};
  EXPECT_EQ(f.Ops(), expected);
  // The trace runs parallel to the operation names, so index 1 is the "listed" record and indexes
  // 2 and 3 are the two modules in the order of their destruction.
  const auto trace = f.Trace();
  EXPECT_EQ(trace[1]["count"], 0);
  EXPECT_EQ(trace[2]["name"], "velHrRRTermoQuitacao");
  EXPECT_EQ(trace[3]["name"], "velHrRRTermoHomologacao");
}

// With no contract nothing is written, yet the file must be created, with zero bytes, and handed
// to the host for opening under its bare name.
TEST_F(PrintRunTest, AnEmptyRunWithTheLogOnSavesAnEmptyLogAndOpensIt) {
  ReportFixture f(kNoContracts, Trct());
  f.report().Params().SetValues("pGerarLog", "1");
  Print(f);
  const auto log = f.dir() / "TermoRescisaoTRCT_Log.txt";
  ASSERT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
  EXPECT_EQ(f.openedFiles, (std::vector<std::string>{"TermoRescisaoTRCT_Log.txt"}));
}

TEST_F(PrintRunTest, TwoCopiesWriteTheContractsLogBlockTwice) {
  ReportFixture f(trct::testing::CompletePayrollSql(1) +
                      "INSERT INTO EVENTOHOMOLOGNET VALUES (30050, 'Saldo de Salário');"
                      "INSERT INTO EVENTO VALUES (101, 'Saldo de Salário', 30050, '01.01.01.01', 0, 1, 4);"
                      "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 3000, 30, 3000.00);",
                  Trct());
  f.report().Params().SetValues("pGerarLog", "1");
  f.report().Params().SetValues("pCopias", "2");
  Print(f);
  // Opened in binary so that the CR LF line ends reach the comparison unchanged.
  std::ifstream in(f.dir() / "TermoRescisaoTRCT_Log.txt", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // The accented letter is the single byte E1, not its two-byte UTF-8 form, so the log is compared
  // as bytes. The item shows as 50 for official code 30050, and the amount uses a point for
  // thousands and a comma for decimals.
  const std::string block =
      "Empresa .....: 1\r\n"
      "Filial ......: MATRIZ\r\n"
      "Contrato .: 10 - EMPREGADO 10\r\n"
      "___________________________________________________________\r\n"
      "\r\n"
      "Campo 50: Saldo de Sal\xE1rio\r\n"
      "[1]   101-Saldo de Sal\xE1rio                      3.000,00\r\n"
      "[1] Total                                       3.000,00\r\n"
      "___________________________________________________________\r\n";
  EXPECT_EQ(bytes.str(), block + block);
}

// The order of a directory iteration is unspecified, so the names are sorted to make two snapshots
// comparable.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The log goes out while the walk writes it, beside the previous one: until
// the run ends the folder shows the previous log only, which a run that
// ends in an error keeps; a run that completes replaces it.
TEST_F(PrintRunTest, TheLogReplacesThePreviousOneOnlyWhenTheRunCompletes) {
  // Both endings run through the same checks, each with its own folder and database. They differ
  // only in what the log holds afterwards.
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the run fails" : "the run completes");
    ReportFixture f(kTwoContracts, Trct());
    f.report().Params().SetValues("pGerarLog", "1");
    const auto log = f.dir() / "TermoRescisaoTRCT_Log.txt";
    // The old log is written before the snapshot below, so its name is already there and the same
    // list of names is expected during and after the run.
    trct::support::WriteFile(log, "anterior");
    const auto before = Entries(f.dir());
    std::vector<std::string> duringRun;
    // The progress call serves as a window into the running walk: at each pass it reads the log by
    // its final name and lists the folder again.
    trct::Shell().progress = [&](int position, int) -> bool {
      duringRun.push_back(trct::support::ReadFile(log));
      EXPECT_EQ(Entries(f.dir()), before);
      // Position 2 belongs to the last pass, so the failing run breaks off after the walk has been
      // through both contracts, when a new log has the most to lose.
      if (fails && position == 2) throw Exception("janela de progresso fechada");
      return false;
    };
    // Kept outside the try block, so an error while opening the data is not taken for the expected
    // failure of the run.
    f.report().OpenDataSet();
    try {
      Imprimir(f.report().Handle());
      // Reached only if the run returned normally, which in the failing case is itself an error.
      EXPECT_FALSE(fails);
    } catch (const Exception& e) {
      EXPECT_TRUE(fails) << e.what();
    }
    // Without this check, a run that made no progress call would pass the comparison below with
    // two empty lists.
    ASSERT_FALSE(duringRun.empty());
    EXPECT_EQ(duringRun, std::vector<std::string>(duringRun.size(), "anterior"));
    EXPECT_EQ(Entries(f.dir()), before);
    const std::string after = trct::support::ReadFile(log);
    if (fails) {
      EXPECT_EQ(after, "anterior");
    } else {
      // A search limited to position 0 tests whether the log starts with this line.
      EXPECT_EQ(after.rfind("Empresa .....: 1\r\n", 0), 0u) << after;
    }
  }
}

TEST_F(PrintRunTest, AnErrorInsideTheWalkStillTearsDownAndReachesTheHost) {
  ReportFixture f(kTwoContracts, Trct());
  // Throws at the very first progress call, while the first contract is being printed.
  trct::Shell().progress = [](int, int) -> bool { throw Exception("janela de progresso fechada"); };
  f.report().OpenDataSet();
  try {
    Imprimir(f.report().Handle());
    FAIL() << "the error did not reach the host";
  } catch (const Exception& e) {
    // The text has to arrive unchanged, so the teardown must not replace the error with another
    // one.
    EXPECT_STREQ(e.what(), "janela de progresso fechada");
  }
  const auto ops = f.Ops();
  // Guards the step three elements back from the end, which would leave the vector if it were
  // shorter.
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(ops.end() - 3, ops.end()),
            (std::vector<std::string>{"listed", "destroy_module", "destroy_module"}));
}

// The run reads one state of the database: from its first query to its
// teardown no other connection can write, and afterwards one can.
TEST_F(PrintRunTest, TheWholeRunHoldsOneReadOfTheDatabaseAndLetsItGoAtTheEnd) {
  ReportFixture f(kTwoContracts, Trct());
  const std::string file = (f.dir() / "payroll.sqlite").string();
  sqlite3* other = nullptr;
  // A second connection to the same file stands for another user of the database. It sets no busy
  // timeout, so a blocked write returns at once instead of waiting.
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // Sets the name to itself: SQLite needs the write lock for it, but the data the run is reading
  // would stay the same.
  const char* write = "UPDATE FUNCCONTR SET NOMEFUNC = NOMEFUNC";
  std::vector<int> duringRun;
  trct::Shell().progress = [&](int, int) {
    // The result is stored and judged after the run, so one call checks the lock at each pass
    // without disturbing the walk.
    duringRun.push_back(sqlite3_exec(other, write, nullptr, nullptr, nullptr));
    return false;
  };
  Print(f);
  ASSERT_FALSE(duringRun.empty());
  EXPECT_EQ(duringRun, std::vector<int>(duringRun.size(), SQLITE_BUSY));
  // The same statement now succeeds, which shows that the earlier refusals came from the run's
  // hold on the database and not from the statement.
  EXPECT_EQ(sqlite3_exec(other, write, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
}

// The ops of the walk that show passes and statements, with the statement's contract.
std::vector<std::string> PassesAndStatements(const ReportFixture& f) {
  // Both kinds go into one list in trace order, so a test can see between which passes a statement
  // fell.
  std::vector<std::string> out;
  for (const auto& r : f.Trace()) {
    if (r["op"] == "progress") out.push_back("progress " + std::to_string(r["position"].get<int>()));
    if (r["op"] == "statement") out.push_back("statement " + r["params"]["pCodigoFuncContr"].get<std::string>());
  }
  return out;
}

TEST_F(PrintRunTest, TheStatementFollowsTheLastCopyOfEveryPrintedContract) {
  ReportFixture f(kTwoContracts, Trct());
  f.report().Params().SetValues("pCopias", "2");
  Print(f);
  // Contract 10 takes the first two passes. Its statement comes before the second "progress 1"
  // pair begins: it is made in the pass of the last copy, ahead of that pass's own progress call.
  EXPECT_EQ(PassesAndStatements(f), (std::vector<std::string>{"progress 0", "statement 10", "progress 1", "progress 1",
                                                              "statement 20", "progress 2"}));
  for (const auto& r : f.Trace()) {
    if (r["op"] == "statement") {
      EXPECT_EQ(r["params"]["pCodigoEmpresa"], "1");
      EXPECT_EQ(r["params"]["pEmpresaAtiva"], "1");
    }
  }
}

TEST_F(PrintRunTest, AContractThatFailsValidationGetsNoStatementAndReportsInEveryPass) {
  ReportFixture f(kTwoContracts + "UPDATE FUNCCONTR SET PISFUNC = NULL WHERE CODIGOFUNCCONTR = 10;", Trct());
  f.report().Params().SetValues("pCopias", "2");
  Print(f);
  // The rejected contract still uses up its two passes, so progress runs 0, 1, 1, 2 as if it had
  // been printed; just "statement 10" is absent.
  EXPECT_EQ(PassesAndStatements(f),
            (std::vector<std::string>{"progress 0", "progress 1", "progress 1", "statement 20", "progress 2"}));
  int warnings = 0;
  // Each comparison adds 0 or 1. The total of 2 is one warning for each copy of the contract
  // without a PISFUNC.
  for (const auto& r : f.Trace()) warnings += r["op"] == "warning";
  EXPECT_EQ(warnings, 2);
}

// A statement module whose report lacks the last parameter the run sets.
class ModuleWithoutStep : public trct::ReportModule {
 public:
  // The parameters are built from the definition and the query from the parameters, so the three
  // members must stay declared in this order.
  ModuleWithoutStep() : definition_(Definition()), params_(definition_), query_(params_) {}
  const std::string& Nome() const override { return name_; }
  TvelpqPowerQuery& PowerQuery() override { return query_; }
  void PrintReport(trct::PageEngine&) override { ++printed; }
  // Static because the factory creates the module during the run, where the test has no hold on
  // the instance.
  static inline int printed = 0;

 private:
  // Takes the last parameter off the built-in statement definition. It relies on oStep_1 standing
  // last there; a parameter added after it would be removed in its place.
  static trct::ReportDefinition Definition() {
    auto json = nlohmann::json::parse(trct::BuiltinStatementDefinitionText());
    auto& params = json["parameters"];
    params.erase(params.end() - 1);  // oStep_1
    return trct::LoadDefinition(json.dump(), "sem-oStep_1.json");
  }
  class Query final : public TvelpqPowerQuery {
   public:
    explicit Query(trct::ParamCollection& p) : p_(p) {}
    TvelpqPowerParam& GetParams() override { return p_; }

   private:
    // A reference to the module's own collection, so the query must not outlive the module.
    trct::ParamCollection& p_;
  };
  std::string name_ = trct::kStatementModuleName;
  trct::ReportDefinition definition_;
  trct::ParamCollection params_;
  Query query_;
};

TEST_F(PrintRunTest, AStatementThatCannotTakeItsParametersIsShownAndTheFormsStillPrint) {
  ReportFixture f(kTwoContracts, Trct());
  // Replaces the factory for the whole process, not just for this fixture.
  trct::RegisterModuleFactory(trct::kStatementModuleName,
                              [](const std::string&) { return std::make_unique<ModuleWithoutStep>(); });
  // The counter outlives a single test, so it starts again from zero here.
  ModuleWithoutStep::printed = 0;
  Print(f);
  // A single message is expected although two contracts are printed.
  EXPECT_EQ(f.shownMessages, (std::vector<std::string>{"Parâmetro \"oStep_1\" não encontrado."}));
  EXPECT_EQ(PassesAndStatements(f), (std::vector<std::string>{"progress 0", "progress 1", "progress 1", "progress 2"}));
  // The missing parameter is met before printing, so PrintReport must not have been called for
  // either contract.
  EXPECT_EQ(ModuleWithoutStep::printed, 0);
  // Puts the host's own modules back for the tests that follow. The checks above do not end the
  // test when they fail, so this line is still reached.
  trct::RegisterHostModules();
}

}  // namespace
