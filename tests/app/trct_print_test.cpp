// The trct program end to end: options, exit status, messages and the trace
// of a print over the demo payroll database.
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/hostile_selections.h"
#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"
#include "tests/support/run_trct.h"

namespace {

using Result = trct::support::TrctResult;
using trct::support::ReadFile;
using trct::support::RunTrct;

// Runs the trct program as a command and judges it by its exit status, its two output texts and
// the files it leaves. The fixture first has the program itself make demo.sqlite, so each test
// reads or tries to disturb a database of its own. Two tests turn the trace into JSON records, one
// to a line, and count or group them by contract; a line that is not JSON throws and fails the
// test. The others check refusals, whose wording is part of what is tested, and that the built-in
// definition can be read back.
std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> records;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

class TrctPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a database
    // that was not made.
    const Result made = RunTrct("demo-db demo.sqlite");
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // Being a member, it is built before SetUp runs and destroyed after the test, so it spans every
  // run of the program in between.
  trct::testing::TempDir dir_;
};

TEST_F(TrctPrint, TraceOfTheDemoRunStartsProgressesPageEndsAndEnds) {
  const Result r = RunTrct("print --db demo.sqlite --param pCopias=2 --trace -");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = Lines(r.out);
  // front() and back() are undefined on an empty vector, and with a single record the start and
  // the end would be the same one.
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.front()["op"], "start");
  EXPECT_EQ(trace.front()["version"], "[versao: 1.1.0.0]");
  EXPECT_EQ(trace.back()["op"], "end");
  const int rows = trace.front()["rows"].get<int>();
  EXPECT_GE(rows, 8);
  int progress = 0;
  int pageEnds = 0;
  for (const auto& record : trace) {
    progress += record["op"] == "progress";
    pageEnds += record["op"] == "page_end";
  }
  // The row count comes from the start record, so the demo data may grow: 8 rows in 2 copies must
  // give 16 progress records and 16 page ends.
  EXPECT_EQ(progress, rows * 2);
  EXPECT_EQ(pageEnds, rows * 2);
}

TEST_F(TrctPrint, TheDemoRunCarriesEachContractsHeaderMessagesAndStatements) {
  const Result r = RunTrct("print --db demo.sqlite --param pCopias=2 --trace -");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = Lines(r.out);

  // Section 8 of every copy carries that contract's union, field 27 and pension.
  std::map<int, std::vector<nlohmann::json>> identification;
  // Reading one of these maps with [] gives 0 for a contract never counted, so a missing record
  // shows as a failed comparison, not as an exception.
  std::map<int, int> statements, warnings, inconsistencies;
  int pendingHeadings = 0;
  std::vector<int> statementOrder;
  // No contract yet: a statement that comes before any section 8 fails the comparison below.
  int lastSection8Contract = -1;
  for (const auto& record : trace) {
    if (record["op"] == "section" && record["n"] == 8) {
      identification[record["contract"].get<int>()].push_back(record["vars"]);
      lastSection8Contract = record["contract"].get<int>();
    }
    if (record["op"] == "statement") {
      // The statement carries its contract as text among the parameters, while the other records
      // carry a number, hence the conversion.
      const int contract = std::stoi(record["params"]["pCodigoFuncContr"].get<std::string>());
      ++statements[contract];
      EXPECT_EQ(contract, lastSection8Contract) << "a statement follows its own contract's forms";
      // Reading with [] adds an empty entry for a contract that had no section 8; the loop after
      // this one then reports it as having 0 copies.
      EXPECT_EQ(identification[contract].size(), 2u) << "the statement follows the last copy, contract " << contract;
    }
    if (record["op"] == "warning") ++warnings[record["contract"].get<int>()];
    if (record["op"] == "heading" && record["kind"] == 2) ++pendingHeadings;
    if (record["op"] == "inconsistency") ++inconsistencies[record["contract"].get<int>()];
  }
  for (const auto& [contract, copies] : identification) {
    EXPECT_EQ(copies.size(), 2u) << contract;
    EXPECT_EQ(statements[contract], 1) << contract;
  }
  // count() looks the contract up without adding it, as [] would. Contract 105 has no forms, yet
  // its warnings are still counted below.
  EXPECT_EQ(identification.count(105), 0u) << "missing registry data";
  EXPECT_EQ(identification.count(203), 0u) << "due vacations not calculated";
  EXPECT_EQ(warnings[105], 4) << "two missing columns, once per copy";
  EXPECT_EQ(pendingHeadings, 2) << "the pending-vacation heading once per copy";
  EXPECT_EQ(inconsistencies[203], 2);

  // Both copies are indexed next, so a shorter list must stop the test here.
  ASSERT_EQ(identification[101].size(), 2u);
  EXPECT_EQ(identification[101][0]["RCodigoSaque"], "01");
  EXPECT_EQ(identification[101][0]["RPensaoJudicial"], "20,00%");
  EXPECT_EQ(identification[101][1], identification[101][0]) << "every copy sets the same header";
  ASSERT_FALSE(identification[201].empty());
  EXPECT_EQ(identification[201][0]["RCodigoEntid"], "999.000.000.00000-3") << "a union code never filled in";
  ASSERT_FALSE(identification[202].empty());
  EXPECT_EQ(identification[202][0]["RPensaoJudicial"], "1.484,71") << "a pension in the termination movement";
}

TEST_F(TrctPrint, UsageErrorsExitWithTwoAndOneLineReason) {
  struct Case {
    const char* name;
    std::string args;
    const char* says;
  };
  // The last field is a piece the message must hold. For an unknown parameter that is pCopias, a
  // name not typed on that command line, so repeating the wrong name is not enough.
  const Case cases[] = {
      {"unknown parameter", "print --db demo.sqlite --param pNaoExiste=1", "pCopias"},
      {"parameter without value", "print --db demo.sqlite --param pCopias", "NOME=VALOR"},
      {"bad Boolean", "print --db demo.sqlite --param pGerarLog=talvez", "pGerarLog"},
      {"missing database", "print --db nao-existe.sqlite", "nao-existe.sqlite"},
      {"bad option", "print --sem-opcao", "--sem-opcao"},
      {"unknown output kind", "print --db demo.sqlite --out forms.doc", "forms.doc"},
      {"missing definition", "print --db demo.sqlite --definition nada.json", "nada.json"},
  };
  for (const auto& c : cases) {
    const Result r = RunTrct(c.args);
    EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
    // Exactly one newline means that the reason is a single, ended line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name << ": " << r.err;
  }
}

// The shell word of a text: in single quotes, each quote written '\''.
std::string ShellWord(const std::string& text) {
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped quote
  // and opens it again: a'b becomes 'a'\''b'.
  std::string word = "'";
  for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

// Every text that is not the interval notation, as either selection, is a
// usage error (exit status 2, like any bad parameter) with one line naming
// the parameter and the text, before the database is read; the database file is left byte for byte as it was. (The
// text with a NUL byte cannot be given on a command line; the same check
// runs on it in-process in sql_sent_test.cpp.)
TEST_F(TrctPrint, AHostileSelectionIsAClearErrorAndTheDatabaseIsUnchanged) {
  const std::string before = ReadFile("demo.sqlite");
  ASSERT_FALSE(before.empty());
  for (const auto& c : trct::testing::HostileSelections()) {
    if (!c.passesArgv) continue;
    for (const std::string& parameter : trct::testing::SelectionParameters()) {
      const std::string where = parameter + " " + c.name;
      // Name and value are quoted together as one shell word, so blanks, quotes and semicolons in
      // the text reach the program as they are.
      const Result r = RunTrct("print --db demo.sqlite --out forms.txt --param " + ShellWord(parameter + "=" + c.text));
      EXPECT_EQ(r.status, 2) << where << ": " << r.err;
      EXPECT_EQ(r.err, "trct: --param " + parameter + ": Seleção inválida: " + c.quoted +
                           " (esperado números e intervalos como 1-5;8;10-12).\n")
          << where;
      EXPECT_EQ(r.out, "") << where;
      EXPECT_FALSE(std::ifstream("forms.txt").good()) << where << ": no output file";
      EXPECT_EQ(ReadFile("demo.sqlite"), before) << where;
    }
  }
}

TEST_F(TrctPrint, TheBuiltInDefinitionPrintsAndLoadsBack) {
  const Result def = RunTrct("definition");
  ASSERT_EQ(def.status, 0) << def.err;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the next run reads it.
  std::ofstream("copia.json") << def.out;
  const Result r = RunTrct("print --db demo.sqlite --definition copia.json --out forms.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::ifstream("forms.txt").good());
}

}  // namespace
