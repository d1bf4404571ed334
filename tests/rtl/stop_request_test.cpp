// Stop requests and the commits they hold back: after a request nothing is
// put in place; once the run's outputs are being put in place a request is
// late and the rest follow.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/stop_request.h"
#include "tests/support/scratch_directory.h"

namespace {

using Publication = trct::AtomicFile::Publication;

bool CommitNew(const std::string& path, Publication publication) {
  trct::AtomicFile file(path, publication);
  file.Write("new");
  return file.Commit();
}

TEST(StopRequest, CommitAfterARequestKeepsThePreviousFileAndLeavesNothing) {
  for (const Publication publication : {Publication::WithTheRun, Publication::OnItsOwn}) {
    SCOPED_TRACE(publication == Publication::WithTheRun ? "with the run" : "on its own");
    ScratchDirectory dir;
    const std::string path = dir.File("out.pdf");
    WriteBytes(path, "old");
    trct::BeginStoppableRun();
    trct::RequestStop(SIGTERM);
    EXPECT_FALSE(CommitNew(path, publication));
    EXPECT_FALSE(CommitNew(dir.File("new.pdf"), publication));
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.pdf"});
    EXPECT_EQ(trct::StopSignal(), SIGTERM);
    EXPECT_EQ(trct::StopExitStatus(), 143);
  }
}

TEST(StopRequest, RequestAfterTheRunsFirstOutputIsLateAndTheRestFollow) {
  ScratchDirectory dir;
  trct::BeginStoppableRun();
  ASSERT_TRUE(CommitNew(dir.File("log.txt"), Publication::WithTheRun));
  trct::RequestStop(SIGINT);
  EXPECT_TRUE(CommitNew(dir.File("out.pdf"), Publication::WithTheRun));
  EXPECT_EQ(trct::StopSignal(), 0);
  EXPECT_EQ(trct::LateStopSignal(), SIGINT);
  EXPECT_EQ(ReadBytes(dir.File("out.pdf")), "new");
}

// A file per contract put in place during the run does not make a later
// request late: the run still stops, and the files done before it stay.
TEST(StopRequest, FilesPutInPlaceOnTheirOwnDoNotMakeARequestLate) {
  ScratchDirectory dir;
  trct::BeginStoppableRun();
  ASSERT_TRUE(CommitNew(dir.File("trct-1.pdf"), Publication::OnItsOwn));
  trct::RequestStop(SIGHUP);
  EXPECT_FALSE(CommitNew(dir.File("trct-2.pdf"), Publication::OnItsOwn));
  EXPECT_EQ(trct::StopSignal(), SIGHUP);
  EXPECT_EQ(trct::StopExitStatus(), 129);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"trct-1.pdf"});
}

TEST(StopRequest, FirstSignalCountsAndTheMessageSaysWhereTheRunStopped) {
  trct::BeginStoppableRun();
  trct::NoteProgress(3, 10);
  trct::RequestStop(SIGINT);
  trct::RequestStop(SIGTERM);
  EXPECT_EQ(trct::StopSignal(), SIGINT);
  EXPECT_EQ(trct::StopMessage(false), "impressão interrompida (SIGINT): 3 de 10 contratos; nada foi gravado");
  EXPECT_NE(trct::StopMessage(true).find("ficam só os arquivos concluídos antes"), std::string::npos);
}

// The handlers are installed: a real signal is a request, not the end of the process.
TEST(StopRequest, SignalIsRecordedByTheHandler) {
  trct::BeginStoppableRun();
  ASSERT_EQ(::raise(SIGHUP), 0);
  EXPECT_EQ(trct::StopSignal(), SIGHUP);
  trct::BeginStoppableRun();
  EXPECT_EQ(trct::StopSignal(), 0);
}

}  // namespace
