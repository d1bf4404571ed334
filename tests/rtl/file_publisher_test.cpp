// Files put in place a batch at a time: all of them, in full, or the first
// error raised.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/file_publisher.h"
#include "runtime/rtl/stop_request.h"
#include "tests/support/scratch_directory.h"

namespace {

using trct::AtomicFile;

std::unique_ptr<AtomicFile> Written(const std::string& path, const std::string& bytes) {
  auto file = std::make_unique<AtomicFile>(path, AtomicFile::Publication::OnItsOwn);
  file->Write(bytes);
  return file;
}

TEST(CommitTogether, PutsEveryFileInPlaceWithItsBytesAndReplacesTheOldOnes) {
  ScratchDirectory dir;
  WriteBytes(dir.File("b.pdf"), "old");
  std::vector<std::unique_ptr<AtomicFile>> files;
  files.push_back(Written(dir.File("a.pdf"), "first"));
  files.push_back(Written(dir.File("b.pdf"), "second"));
  files.push_back(Written(dir.File("c.pdf"), std::string(AtomicFile::kChunk + 3, 'c')));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"b.pdf"});  // nothing named before the commit
  EXPECT_EQ(AtomicFile::CommitTogether(files), 3u);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
  EXPECT_EQ(ReadBytes(dir.File("a.pdf")), "first");
  EXPECT_EQ(ReadBytes(dir.File("b.pdf")), "second");
  EXPECT_EQ(ReadBytes(dir.File("c.pdf")).size(), AtomicFile::kChunk + 3);
}

TEST(CommitTogether, AfterAStopRequestPutsNothingInPlaceAndLeavesNothing) {
  ScratchDirectory dir;
  WriteBytes(dir.File("a.pdf"), "old");
  std::vector<std::unique_ptr<AtomicFile>> files;
  files.push_back(Written(dir.File("a.pdf"), "new"));
  files.push_back(Written(dir.File("b.pdf"), "new"));
  trct::BeginStoppableRun();
  trct::RequestStop(SIGINT);
  EXPECT_EQ(AtomicFile::CommitTogether(files), 0u);
  files.clear();
  trct::BeginStoppableRun();
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.pdf"});
  EXPECT_EQ(ReadBytes(dir.File("a.pdf")), "old");
}

TEST(FilePublisher, PutsInPlaceEveryFileSubmittedWhateverTheThreadsAndTheBound) {
  const struct {
    int threads;
    std::size_t bound;
  } cases[] = {{1, 1}, {1, 7}, {1, 1000}, {4, 3}, {4, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, bound " + std::to_string(c.bound));
    ScratchDirectory dir;
    trct::FilePublisher publisher(c.threads, c.bound, "test-publisher");
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
      const std::string name = "trct-" + std::to_string(1000 + i) + ".pdf";
      publisher.Submit(dir.File(name), name);
      expected.push_back(name);
    }
    publisher.Finish();
    ASSERT_EQ(dir.Entries(), expected);
    for (const std::string& name : expected) EXPECT_EQ(ReadBytes(dir.File(name)), name);
  }
}

// A file whose folder is gone cannot be written: the error, naming the
// file, is raised by Finish or by the next Submit. Nothing after it is put
// in place by the thread that met it; other threads may have been at work.
TEST(FilePublisher, FirstErrorIsRaised) {
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    ScratchDirectory dir;
    trct::FilePublisher publisher(threads, 4, "");
    bool raised = false;
    try {
      publisher.Submit(dir.File("gone/x.pdf"), "x");
      for (int i = 0; i < 50; ++i) publisher.Submit(dir.File("after-" + std::to_string(i) + ".pdf"), "a");
      publisher.Finish();
    } catch (const Exception& e) {
      raised = true;
      EXPECT_NE(std::string(e.what()).find("x.pdf"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(raised);
    if (threads == 1) {
      EXPECT_TRUE(dir.Entries().empty());
    }
    EXPECT_LT(dir.Entries().size(), 50u);
  }
}

}  // namespace
