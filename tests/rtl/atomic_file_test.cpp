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

#include <sys/sysmacros.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "host/sysutils.h"
#include "runtime/rtl/atomic_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_directory.h"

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

// A umask that takes the owner's bits off makes the new file with less;
// it is given its mode before it is put in place.
TEST(WriteFileAtomically, NewFileIsPrivateToTheUserWhateverTheUmask) {
  for (const mode_t umask : {mode_t{022}, mode_t{077}, mode_t{0277}, mode_t{0777}}) {
    ScratchDirectory dir;
    const std::string path = dir.File("out.txt");
    const mode_t mask = ::umask(umask);
    trct::WriteFileAtomically(path, "new");
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600U) << "umask " << std::oct << umask;
  }
}

// A device or a FIFO at the path is written to, never replaced by a file.
// (The device is the null device's twin, made in the scratch folder.)
TEST(WriteFileAtomically, DeviceAndFifoAreWrittenInPlaceAndSurvive) {
  struct Case {
    const char* name;
    mode_t type;
  };
  for (const Case& c : {Case{"null", S_IFCHR}, Case{"fifo", S_IFIFO}}) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const std::string path = dir.File(c.name);
    const int made =
        c.type == S_IFCHR ? ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) : ::mkfifo(path.c_str(), 0666);
    if (made != 0) {
      GTEST_SKIP() << "cannot make a " << c.name << ": " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    std::string received;
    std::thread reader;
    if (c.type == S_IFIFO) reader = std::thread([&] { received = ReadBytes(path); });
    {
      trct::AtomicFile file(path);
      EXPECT_TRUE(file.IsStream());
      file.Write("%PDF bytes");
      EXPECT_TRUE(file.Commit());
    }
    if (reader.joinable()) reader.join();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & S_IFMT, c.type);
    EXPECT_EQ(info.st_mode & 07777, 0666U) << "the node's mode changed";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{c.name});
    if (c.type == S_IFIFO) {
      EXPECT_EQ(received, "%PDF bytes");
    }
  }
}

TEST(WriteFileAtomically, SymbolicLinkStaysAndTheFileItNamesIsReplaced) {
  ScratchDirectory dir;
  const std::string real = dir.File("real.txt");
  const std::string link = dir.File("link.txt");
  WriteBytes(real, "old");
  std::filesystem::create_symlink(real, link);
  trct::WriteFileAtomically(link, "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"link.txt", "real.txt"}));
}

TEST(WriteFileAtomically, FolderAtThePathIsRefusedBeforeAnythingIsWritten) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.File("out.pdf"));
  try {
    trct::AtomicFile file(dir.File("out.pdf"));
    FAIL() << "a folder was accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("é uma pasta"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("out.pdf")));
}

// While the new file is written the folder shows only the previous one, so a
// process killed then leaves nothing behind (where the file system has
// unnamed files, as tmpfs and ext4 do).
TEST(AtomicFile, NewFileHasNoNameUntilCommitted) {
  ScratchDirectory dir;
  const std::string path = dir.File("out.pdf");
  WriteBytes(path, "old");
  {
    trct::AtomicFile file(path);
    file.Write(std::string(trct::AtomicFile::kChunk + 1, 'x'));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.pdf"});
    EXPECT_EQ(ReadBytes(path), "old");
  }
  EXPECT_EQ(ReadBytes(path), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.pdf"});
}

TEST(WriteFileAtomically, EmptyPathRaises) { EXPECT_THROW(trct::WriteFileAtomically("", "x"), Exception); }

}  // namespace
