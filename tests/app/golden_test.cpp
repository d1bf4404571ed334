// The demo print held as golden files: the trace of every host call and the
// calculation log of `trct print --param pGerarLog=1` over the demo
// database. A difference is either a fault or a deliberate change; for the
// latter, check the new output by hand and regenerate the files with
// scripts/update-goldens.sh.
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"

namespace {

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";
const std::string kGolden = std::string(TRCT_SOURCE_DIR) + "/tests/app/golden/";

using trct::support::ReadFile;

int RunTrct(const std::string& args) {
  const int raw = std::system(("'" + kTrct + "' " + args).c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The first line where two texts differ, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "no difference";
    if (la != lb || moreA != moreB) {
      return "line " + std::to_string(line) + "\n  expected: " + (moreA ? la : "(end)") +
             "\n  actual:   " + (moreB ? lb : "(end)");
    }
  }
}

TEST(DemoGolden, TheDemoPrintsTraceAndLogAreTheOnesCheckedByHand) {
  trct::testing::TempDir dir;
  ASSERT_EQ(RunTrct("demo-db demo.sqlite"), 0);
  ASSERT_EQ(RunTrct("print --db demo.sqlite --param pGerarLog=1 --trace - >trace.jsonl 2>/dev/null"), 0);
  const std::string trace = ReadFile("trace.jsonl");
  const std::string log = ReadFile("TermoRescisaoTRCT_Log.txt");
  const std::string goldenTrace = ReadFile(kGolden + "demo-trace.jsonl");
  const std::string goldenLog = ReadFile(kGolden + "demo-log.txt");
  ASSERT_FALSE(goldenTrace.empty());
  ASSERT_FALSE(goldenLog.empty());
  EXPECT_TRUE(trace == goldenTrace) << FirstDifference(goldenTrace, trace);
  EXPECT_TRUE(log == goldenLog) << "(Windows-1252 bytes) " << FirstDifference(goldenLog, log);
}

}  // namespace
