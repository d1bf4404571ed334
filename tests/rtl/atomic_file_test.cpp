// WriteFileAtomically: the target is replaced whole or left as it was.
//
// A write failure is injected by lowering the process's file-size limit
// (RLIMIT_FSIZE, with SIGXFSZ ignored): write() then fails with EFBIG in
// the middle of the data, as it would on a full disk, also for the
// superuser.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "host/sysutils.h"
#include "runtime/rtl/atomic_file.h"
#include "scratch_directory.h"

namespace {

using trct::support::FileSizeLimit;

TEST(WriteFileAtomically, WritesExactBytesAndReplacesTheOldFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("out.bin");
  WriteBytes(path, "a much longer previous content");
  const std::string bytes("new\0\r\n\xFF", 7);
  trct::WriteFileAtomically(path, bytes);
  EXPECT_EQ(ReadBytes(path), bytes);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.bin"});
}

TEST(WriteFileAtomically, FailedWriteRaisesAndKeepsTheOldFileWhole) {
  ScratchDirectory dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "old contents");
  const std::string big(64 * 1024, 'x');
  std::string message;
  {
    const FileSizeLimit limit(1024);
    try {
      trct::WriteFileAtomically(path, big);
    } catch (const Exception& e) {
      message = e.what();
    }
  }
  ASSERT_FALSE(message.empty()) << "the write did not fail";
  EXPECT_NE(message.find(path), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(path), "old contents");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
}

TEST(WriteFileAtomically, ExistingFileKeepsItsPermissions) {
  ScratchDirectory dir;
  const std::string path = dir.File("out.txt");
  WriteBytes(path, "old");
  ::chmod(path.c_str(), 0640);
  trct::WriteFileAtomically(path, "new");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST(WriteFileAtomically, NewFileGetsTheUsualPermissions) {
  ScratchDirectory dir;
  const std::string path = dir.File("out.txt");
  const mode_t mask = ::umask(022);
  trct::WriteFileAtomically(path, "new");
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644U);
}

TEST(WriteFileAtomically, EmptyPathRaises) { EXPECT_THROW(trct::WriteFileAtomically("", "x"), Exception); }

}  // namespace
