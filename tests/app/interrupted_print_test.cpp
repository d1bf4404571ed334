// `trct print` interrupted, run as a child process, one row per signal and
// output: SIGINT, SIGTERM and SIGHUP stop the run after the form being
// printed, put nothing in place, say so in one line and end with 128 + the
// signal; SIGKILL ends it at once. Either way the previous output files stay
// byte for byte as they were and nothing else is left in the folder.
//
// And outputs that are not regular files: a device node and a FIFO given as
// the trace and the PDF are written to, and are still a device and a FIFO
// afterwards.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";
const char* const kLog = "TermoRescisaoTRCT_Log.txt";
// Enough contracts that the run is still printing well after it started
// (about two seconds in the optimised build).
constexpr int kContracts = 1000;

using trct::support::ReadFile;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Starts trct in `folder` with standard output and error to cap/.
pid_t Start(const fs::path& folder, const std::vector<std::string>& args) {
  std::vector<std::string> all = {kTrct};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "../cap/stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "../cap/stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, kTrct.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// True once the process catches SIGINT, SIGTERM and SIGHUP (its SigCgt mask):
// the print has begun and a signal is a request to stop.
bool CatchesStopSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigCgt:", 0) != 0) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    const auto bit = [](int signal) { return 1ULL << (signal - 1); };
    const unsigned long long wanted = bit(SIGINT) | bit(SIGTERM) | bit(SIGHUP);
    return (mask & wanted) == wanted;
  }
  return false;
}

bool WaitUntilPrinting(pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!CatchesStopSignals(pid)) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Into the walk over the contracts, well before its end.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return true;
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

std::string PreviousBytes(const std::string& file) { return "previous " + file + "\r\n"; }

struct Interruption {
  const char* name;
  int signal;
  std::vector<std::string> args;   // after "print --db ../db.sqlite"
  std::vector<std::string> files;  // exist before the run and must survive it
};

void PrintTo(const Interruption& row, std::ostream* os) { *os << row.name; }

class InterruptedPrint : public ::testing::TestWithParam<Interruption> {
 protected:
  static void SetUpTestSuite() {
    ::setenv("LSAN_OPTIONS", "suppressions=" TRCT_SOURCE_DIR "/tests/panel/lsan.supp:print_suppressions=0", 1);
    base_ = fs::temp_directory_path() / ("trct-interrupt-base-" + std::to_string(::getpid()));
    fs::create_directories(base_);
    const std::string command = "'" + kTrct + "' demo-db '" + (base_ / "big.sqlite").string() + "' --contracts " +
                                std::to_string(kContracts) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  void SetUp() override {
    fs::copy_file(base_ / "big.sqlite", "db.sqlite");
    fs::create_directories("out");
    fs::create_directories("cap");
  }

  static fs::path base_;
  trct::testing::TempDir dir_;
};

fs::path InterruptedPrint::base_;

TEST_P(InterruptedPrint, KeepsThePreviousFilesAndLeavesNothingElse) {
  const Interruption& row = GetParam();
  for (const auto& file : row.files) {
    fs::create_directories(fs::path("out" / fs::path(file)).parent_path());
    WriteFile("out/" + file, PreviousBytes(file));
  }
  const std::set<std::string> before = Entries("out");
  std::vector<std::string> args = {"print", "--db", "../db.sqlite"};
  args.insert(args.end(), row.args.begin(), row.args.end());
  const pid_t pid = Start("out", args);
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilPrinting(pid)) << "the print did not begin";
  ASSERT_EQ(::kill(pid, row.signal), 0);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);

  const std::string err = ReadFile("cap/stderr.txt");
  if (row.signal == SIGKILL) {
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGKILL) << err;
  } else {
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 128 + row.signal) << err;
    EXPECT_EQ(err.rfind(std::string("trct: impressão interrompida (SIG") + sigabbrev_np(row.signal) + "): ", 0), 0u)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(" de " + std::to_string(kContracts) + " contratos; nada foi gravado"), std::string::npos) << err;
  }
  EXPECT_EQ(Entries("out"), before) << "the folder holds only what it held before";
  for (const auto& file : row.files) EXPECT_EQ(ReadFile("out/" + file), PreviousBytes(file)) << file;
}

const std::vector<std::string> kPdfAndLog = {"--out", "x.pdf", "--param", "pGerarLog=1"};

const Interruption kInterruptions[] = {
    {"PdfAndLogBySigint", SIGINT, kPdfAndLog, {"x.pdf", kLog}},
    {"PdfAndLogBySigterm", SIGTERM, kPdfAndLog, {"x.pdf", kLog}},
    {"PdfAndLogBySighup", SIGHUP, kPdfAndLog, {"x.pdf", kLog}},
    {"PdfAndLogBySigkill", SIGKILL, kPdfAndLog, {"x.pdf", kLog}},
    {"PdfOnFourThreadsBySigint", SIGINT, {"--out", "x.pdf", "--jobs", "4"}, {"x.pdf"}},
    {"TextAndTraceBySigterm", SIGTERM, {"--out", "x.txt", "--trace", "t.jsonl"}, {"x.txt", "t.jsonl"}},
    {"TextBySigkill", SIGKILL, {"--out", "x.txt"}, {"x.txt"}},
};

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedPrint, ::testing::ValuesIn(kInterruptions),
                         [](const auto& row) { return std::string(row.param.name); });

// --split, stopped: the files of the contracts finished before the signal
// are complete PDFs, and no temporary file is left.
TEST_F(InterruptedPrint, SplitKeepsOnlyFinishedFiles) {
  const pid_t pid = Start("out", {"print", "--db", "../db.sqlite", "--split", "s", "--jobs", "2"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WaitUntilPrinting(pid));
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 143);
  const std::string err = ReadFile("cap/stderr.txt");
  EXPECT_NE(err.find("ficam só os arquivos concluídos antes"), std::string::npos) << err;
  int files = 0;
  for (const auto& entry : fs::directory_iterator("out/s")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    const std::string bytes = ReadFile(entry.path().string());
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u) << name;
    EXPECT_NE(bytes.find("%%EOF", bytes.size() - 8), std::string::npos) << name << " is not complete";
    ++files;
  }
  EXPECT_LT(files, kContracts);
}

// A character device (the null device's twin) as the trace and a FIFO as the
// PDF: the print writes to both and leaves them as they were, a device and
// a FIFO. Replacing them by regular files breaks every later writer.
TEST_F(InterruptedPrint, DeviceAndFifoOutputsSurviveAPrint) {
  if (::mknod("out/null", S_IFCHR | 0666, makedev(1, 3)) != 0) {
    const char* ci = std::getenv("CI");
    if (errno == EPERM && (ci == nullptr || std::string(ci) != "true")) {
      GTEST_SKIP() << "making a device node needs the superuser; required under CI=true";
    }
    FAIL() << "mknod: " << std::strerror(errno);
  }
  ASSERT_EQ(::mkfifo("out/fifo.pdf", 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadFile("out/fifo.pdf"); });
  const pid_t pid = Start("out", {"print", "--db", "../db.sqlite", "--out", "fifo.pdf", "--trace", "null"});
  ASSERT_GT(pid, 0);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  reader.join();
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile("cap/stderr.txt");
  struct stat info {};
  ASSERT_EQ(::stat("out/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device was replaced";
  EXPECT_EQ(info.st_rdev, makedev(1, 3));
  ASSERT_EQ(::stat("out/fifo.pdf", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
  EXPECT_EQ(received.rfind("%PDF-", 0), 0u);
  EXPECT_NE(received.find("%%EOF"), std::string::npos);
  EXPECT_EQ(Entries("out"), (std::set<std::string>{"fifo.pdf", "null"}));
}

}  // namespace
