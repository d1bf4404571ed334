// The host's print session: a print through the plug-in with its pages in
// a text file, the host as it was once the run is over, a cancelled run
// that leaves no file, and the parts of the run timed when asked.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "host/data_model.h"
#include "plugin/velrwBaseDllReg.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/print_session.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "runtime/trace/trace.h"
#include "tests/support/file_bytes.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;

const std::string& Trct() { return trct::BuiltinTrctDefinitionText(); }

// The made-up version is what the first test looks for in the trace, to see that the session
// reports the plug-in record it was given.
trct::PrintPlugin ThePlugin() {
  return {"9.9-test", [](int32_t handle) { Imprimir(handle); }};
}

struct Calls {
  int progress = 0;
  std::vector<std::string> shown;
};

// The callbacks keep a reference to calls, so it must outlive the session that uses this shell.
// Progress answers false, which lets a run go on; the cancelled run below is stopped by Cancel,
// not by this answer.
trct::HostShell CountingShell(Calls& calls) {
  trct::HostShell shell;
  shell.showMessage = [&calls](const std::string& text) { calls.shown.push_back(text); };
  shell.openFile = [](const std::string&) {};
  shell.progress = [&calls](int, int) {
    ++calls.progress;
    return false;
  };
  return shell;
}

// Counts the direct entries of any kind, dot files included, so a leftover temporary file is
// counted too.
std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(PrintSession, PrintsThroughThePluginAndPutsTheHostBackAsItWas) {
  ReportFixture f(trct::testing::CompletePayrollSql(2), Trct());
  auto& globals = velDMDBXDataModel().ValoresGlobais;
  // A value set beforehand tells restoring from clearing: 77 must be back after the run. The last
  // line of the test empties it again.
  globals.SetValues("gCodigoEmpresaAtiva", "77");
  trct::Database* database = trct::DefaultDatabaseIfSet();
  std::ostream* fixtureTrace = trct::TraceSink();
  const bool fixtureStops = trct::Shell().progress(1, 1);
  const auto out = f.dir() / "session.txt";
  std::ostringstream trace;
  Calls calls;
  {
    // The trace stream and the counters are declared outside this block, so they are still alive
    // when the session is destroyed.
    trct::PrintSession session(trct::LoadDefinition(Trct(), "trct.json"), f.database(), ThePlugin(),
                               CountingShell(calls), &trace);
    session.OpenOutput({{}, out.string(), {}, 0});
    const trct::PrintOutcome outcome = session.Run();
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_FALSE(outcome.cancelled);
    // The 2 passed to CompletePayrollSql comes back as two rows here and as two documents after
    // Finish.
    EXPECT_EQ(outcome.rows, 2);
    EXPECT_GT(calls.progress, 0) << "the run's progress goes to the session's shell";
    EXPECT_NE(trace.str().find("\"version\":\"9.9-test\""), std::string::npos) << trace.str();

    // The host as it was: database, trace, shell, modules, active company.
    EXPECT_EQ(trct::DefaultDatabaseIfSet(), database);
    EXPECT_EQ(trct::TraceSink(), fixtureTrace);
    EXPECT_EQ(trct::Shell().progress(1, 1), fixtureStops);
    EXPECT_FALSE(trct::ModuleExists(trct::kStatementModuleName));
    EXPECT_EQ(globals.Values("gCodigoEmpresaAtiva"), "77");
    EXPECT_FALSE(std::filesystem::exists(out)) << "nothing in place before Finish";

    session.Finish();
    EXPECT_EQ(session.Documents().size(), 2u);
    EXPECT_GT(session.Pages(), 0);
  }
  // The search text stops before the accented letter, so the match does not depend on how the
  // output encodes it.
  EXPECT_NE(trct::support::ReadFile(out.string()).find("TERMO DE RESCIS"), std::string::npos);
  globals.SetValues("gCodigoEmpresaAtiva", "");
}

TEST(PrintSession, ACancelledRunStopsAfterTheFormBeingPrintedAndLeavesNoFile) {
  ReportFixture f(trct::testing::CompletePayrollSql(3), Trct());
  // The folder starts empty and belongs to this test alone, so the final count of 0 cannot be
  // upset by the fixture's own files.
  const auto folder = f.dir() / "out";
  std::filesystem::create_directory(folder);
  Calls calls;
  {
    trct::PrintSession session(trct::LoadDefinition(Trct(), "trct.json"), f.database(), ThePlugin(),
                               CountingShell(calls));
    session.OpenOutput({{}, (folder / "cancelled.txt").string(), {}, 0});
    // Cancelling before Run leaves the request waiting for the first progress call: of three
    // contracts, progress is reported once. The outcome is still ok, with cancelled set, because a
    // cancelled run is not an error.
    session.Cancel();
    const trct::PrintOutcome outcome = session.Run();
    EXPECT_TRUE(outcome.ok) << outcome.error;
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(calls.progress, 1) << "the run stops at its first progress call";
  }
  // Counted once the session is gone, with Finish never called, so whatever its destruction cleans
  // up is already cleaned up.
  EXPECT_EQ(FilesIn(folder), 0u) << "no output and no temporary file";
}

// --timings asks for the queries and the page model to be timed; an
// ordinary print leaves the clock alone in its loops.
TEST(PrintSession, TimesTheQueriesAndThePageModelWhenAsked) {
  ReportFixture f(trct::testing::CompletePayrollSql(2), Trct());
  for (const bool measured : {true, false}) {
    SCOPED_TRACE(measured ? "measured" : "not measured");
    Calls calls;
    trct::PrintSession session(trct::LoadDefinition(Trct(), "trct.json"), f.database(), ThePlugin(),
                               CountingShell(calls));
    // Asked for before Run, since the run is what gets timed.
    if (measured) session.MeasureParts();
    session.OpenOutput({{}, (f.dir() / "timed.txt").string(), {}, 0});
    ASSERT_TRUE(session.Run().ok);
    EXPECT_GT(session.Timings().run, 0);
    // Comparing with measured checks both passes in one line: above zero when asked for, not above
    // zero otherwise. The total run time is expected in both.
    EXPECT_EQ(session.Timings().queries > 0, measured);
    EXPECT_EQ(session.Report().Engine().PlacingSeconds() > 0, measured);
    EXPECT_LT(session.Timings().queries, session.Timings().run);
    session.Finish();
  }
}

}  // namespace
