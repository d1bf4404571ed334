// The print run over a contract list: passes per copy, progress, the stop
// request, page ends and the teardown, seen through the host's trace.
#include <gtest/gtest.h>

#include "plugin/velrwBaseDllReg.h"
#include "runtime/definition/report_definition.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;

const std::string kTwoContracts = trct::testing::CompletePayrollSql(2);
const std::string kNoContracts = trct::testing::CompletePayrollSql(0);
const std::string& Trct() { return trct::BuiltinTrctDefinitionText(); }

std::vector<int> ProgressPositions(const ReportFixture& f) {
  std::vector<int> positions;
  for (const auto& r : f.Trace()) {
    if (r["op"] == "progress") positions.push_back(r["position"].get<int>());
  }
  return positions;
}

class PrintRunTest : public ::testing::Test {
 protected:
  void Print(ReportFixture& f) {
    f.report().OpenDataSet();
    Imprimir(f.report().Handle());
  }
};

TEST_F(PrintRunTest, ThreeCopiesOfTwoContractsTakeSixPassesWithProgressAndPageEnds) {
  ReportFixture f(kTwoContracts, Trct());
  f.report().Params().SetValues("pCopias", "3");
  Print(f);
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
  ASSERT_EQ(passes.size(), 12u);
  for (size_t i = 0; i < passes.size(); i += 2) {
    EXPECT_EQ(passes[i], "progress");
    EXPECT_EQ(passes[i + 1], "page_end");
  }
}

TEST_F(PrintRunTest, AStopRequestEndsTheRunAfterThePassInProgress) {
  ReportFixture f(kTwoContracts, Trct());
  f.report().Params().SetValues("pCopias", "2");
  f.StopAtProgressCall(1);
  Print(f);
  EXPECT_EQ(ProgressPositions(f), (std::vector<int>{0}));
  const auto ops = f.Ops();
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "page_end"), 1);
}

TEST_F(PrintRunTest, AnEmptyContractListPrintsNothingAndStillHandsOverTheMessages) {
  ReportFixture f(kNoContracts, Trct());
  Print(f);
  const std::vector<std::string> expected = {"property", "listed", "destroy_module", "destroy_module"};
  EXPECT_EQ(f.Ops(), expected);
  const auto trace = f.Trace();
  EXPECT_EQ(trace[1]["count"], 0);
  EXPECT_EQ(trace[2]["name"], "velHrRRTermoQuitacao");
  EXPECT_EQ(trace[3]["name"], "velHrRRTermoHomologacao");
}

TEST_F(PrintRunTest, AnErrorInsideTheWalkStillTearsDownAndReachesTheHost) {
  ReportFixture f(kTwoContracts, Trct());
  trct::Shell().progress = [](int, int) -> bool { throw Exception("janela de progresso fechada"); };
  f.report().OpenDataSet();
  try {
    Imprimir(f.report().Handle());
    FAIL() << "the error did not reach the host";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "janela de progresso fechada");
  }
  const auto ops = f.Ops();
  ASSERT_GE(ops.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(ops.end() - 3, ops.end()),
            (std::vector<std::string>{"listed", "destroy_module", "destroy_module"}));
}

}  // namespace
