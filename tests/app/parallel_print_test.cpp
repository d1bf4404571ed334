// `trct print --jobs N` over worker processes, run as a user would: the
// same document, text, split files, calculation log and messages as one
// process for any N, on the demo and on a synthetic batch whose slices
// start and end inside a company; a worker that fails or dies fails the
// print naming its contracts and writes nothing; a SQLite file in WAL mode
// prints in one process; --timings sums the workers' memory; --jobs is
// shared between workers and drawing threads.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/support/file_bytes.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/report_fixture.h"
#include "tests/support/run_trct.h"

namespace {

namespace fs = std::filesystem;
using trct::support::ReadFile;
using trct::support::RunTrct;
using trct::support::TrctResult;

const std::string kLog = "TermoRescisaoTRCT_Log.txt";

// Everything a print leaves for the user: its files and its standard error.
struct Print {
  int status = -1;
  std::string err;
  std::map<std::string, std::string> files;  // name (split files under "split/") -> bytes
};

// Runs a print in the current folder and takes what it left, so that the
// next print starts from an empty folder.
Print RunAndCollect(const std::string& args) {
  const TrctResult r = RunTrct("print " + args);
  Print print{r.status, r.err, {}};
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), ".").string();
    if (name == "stdout.txt" || name == "stderr.txt" || name.ends_with(".sqlite")) continue;
    print.files[name] = ReadFile(entry.path());
  }
  for (const auto& [name, bytes] : print.files) fs::remove(name);
  fs::remove_all("split");
  return print;
}

struct Database {
  const char* name;
  const char* make;  // demo-db arguments after the file
};

const Database kDatabases[] = {
    {"Demo", ""},  // two companies of six contracts, with missing registry data and due vacations
    {"Synthetic", "--contracts 40 --seed 3"},  // 27 contracts of company 1, 13 of company 2
};

const char* const kOutputs[] = {
    "--out x.pdf --param pGerarLog=1",
    "--out x.txt --param pCopias=2",
    "--split split --param pGerarLog=1",
};

class ParallelPrint : public ::testing::TestWithParam<Database> {
 protected:
  void SetUp() override {
    const TrctResult made = RunTrct(std::string("demo-db db.sqlite ") + GetParam().make);
    ASSERT_EQ(made.status, 0) << made.err;
  }
  trct::testing::TempDir dir_;
};

// The workers' slices of at most `contracts` contracts (TRCT_CONTRACTS_PER_SLICE)
// while it lives; 0: as many slices as workers, the default for lists as
// short as these.
class SliceLength {
 public:
  explicit SliceLength(int contracts) {
    if (contracts > 0) setenv("TRCT_CONTRACTS_PER_SLICE", std::to_string(contracts).c_str(), 1);
  }
  ~SliceLength() { unsetenv("TRCT_CONTRACTS_PER_SLICE"); }
  SliceLength(const SliceLength&) = delete;
  SliceLength& operator=(const SliceLength&) = delete;
};

TEST_P(ParallelPrint, AnyNumberOfJobsLeavesWhatOneJobLeaves) {
  const struct {
    int jobs;
    int perSlice;
  } kCases[] = {
      {2, 0}, {3, 0}, {5, 0}, {13, 0},  // the print's own run, 2, 3 and 7 workers, a slice each
      {3, 5},                           // 2 workers, each taking slice after slice of 5 contracts
      {5, 1},                           // 3 workers, a slice per contract
  };
  for (const char* output : kOutputs) {
    const std::string args = std::string("--db db.sqlite ") + output;
    const Print one = RunAndCollect(args);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_FALSE(one.files.empty()) << output;
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(output) + " --jobs " + std::to_string(c.jobs) + ", slices of " +
                   std::to_string(c.perSlice));
      const SliceLength slices(c.perSlice);
      const Print many = RunAndCollect(args + " --jobs " + std::to_string(c.jobs));
      EXPECT_EQ(many.status, 0) << many.err;
      EXPECT_EQ(many.err, one.err) << "the messages, in the same order";
      ASSERT_EQ(many.files.size(), one.files.size());
      for (const auto& [name, bytes] : one.files) {
        EXPECT_TRUE(many.files.count(name) == 1 && many.files.at(name) == bytes) << name << " differs";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, ParallelPrint, ::testing::ValuesIn(kDatabases),
                         [](const auto& row) { return std::string(row.param.name); });

class ParallelPrintFault : public ::testing::Test {
 protected:
  void SetUp() override {
    const TrctResult made = RunTrct("demo-db db.sqlite --contracts 40 --seed 3");
    ASSERT_EQ(made.status, 0) << made.err;
    trct::support::WriteFile("previous.pdf", "previous");
  }
  static void Sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("db.sqlite", &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
    const std::string reason = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << reason;
  }
  trct::testing::TempDir dir_;
};

// A bad value in the third of three slices: the print fails with the
// value's own message and the slice's contracts, and keeps the old file.
TEST_F(ParallelPrintFault, AWorkersErrorFailsThePrintNamingItsContracts) {
  Sql("UPDATE RESCISAOEVENTO SET VALOREVENTO = '1.234,56' WHERE CODIGOEMPRESA = 2 AND CODIGOFUNCCONTR = "
      "(SELECT MAX(CODIGOFUNCCONTR) FROM RESCISAO WHERE CODIGOEMPRESA = 2 AND SIMULADA = 1)");
  fs::copy_file("previous.pdf", "x.pdf");
  const TrctResult r = RunTrct("print --db db.sqlite --out x.pdf --param pGerarLog=1 --jobs 5");  // 3 workers
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("que não é um número"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(nos contratos 27 a 40 da lista, de 1-1040 a 2-1039)"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile("x.pdf"), "previous");
  EXPECT_FALSE(fs::exists(kLog));
}

// The children of a process, as /proc lists them.
std::vector<pid_t> Children(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  std::vector<pid_t> children;
  for (pid_t child = 0; in >> child;) children.push_back(child);
  return children;
}

TEST_F(ParallelPrintFault, AWorkerThatDiesFailsThePrintAndWritesNothing) {
  const TrctResult made = RunTrct("demo-db big.sqlite --contracts 3000 --seed 5");
  ASSERT_EQ(made.status, 0) << made.err;
  fs::copy_file("previous.pdf", "x.pdf");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (std::freopen("err.txt", "w", stderr) == nullptr) _exit(127);
    execl(TRCT_BIN_DIR "/trct", "trct", "print", "--db", "big.sqlite", "--out", "x.pdf", "--jobs", "4",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::vector<pid_t> workers;
  for (int i = 0; i < 2000 && workers.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    workers = Children(pid);
  }
  ASSERT_EQ(workers.size(), 2u) << "the workers did not start";
  // The first worker's, of the first of three slices of 1,000 contracts (two
  // run at a time): the print meets its end at once, as it takes that part first.
  ASSERT_EQ(::kill(*std::min_element(workers.begin(), workers.end()), SIGKILL), 0);
  int raw = 0;
  ASSERT_EQ(::waitpid(pid, &raw, 0), pid);
  const std::string err = ReadFile("err.txt");
  ASSERT_TRUE(WIFEXITED(raw)) << err;
  EXPECT_EQ(WEXITSTATUS(raw), 1) << err;
  EXPECT_NE(err.find("o processo de trabalho dos contratos 1 a 1000 da lista, de "), std::string::npos) << err;
  EXPECT_NE(err.find("foi terminado pelo sinal 9"), std::string::npos) << err;
  EXPECT_EQ(ReadFile("x.pdf"), "previous");
}

// The pages of the second part wait for the first in a temporary file;
// one that cannot grow (here past a limit on file sizes, with no other
// output) fails the print with its reason, while the workers still write,
// rather than waiting for them for ever.
TEST_F(ParallelPrintFault, PagesThatCannotWaitInATemporaryFileFailThePrint) {
  const TrctResult made = RunTrct("demo-db big.sqlite --contracts 600 --seed 5");
  ASSERT_EQ(made.status, 0) << made.err;
  TrctResult r;
  {
    const trct::support::FileSizeLimit limit(64 * 1024);
    r = RunTrct("print --db big.sqlite --jobs 4");
  }
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("as páginas não couberam no arquivo temporário"), std::string::npos) << r.err;
}

// The figures of --timings with workers: the summed peak and, beside it,
// the peak of the summed proportional memory, which counts the pages the
// processes share once and so is more than nothing and at most the sum.
TEST_F(ParallelPrintFault, TimingsShowTheProportionalPeakBesideTheSummedOne) {
  const TrctResult r = RunTrct("print --db db.sqlite --out x.pdf --jobs 5 --timings");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::regex line(
      R"(memória de pico somada (\d+) MB \(este processo \d+ MB, os 3 processos de trabalho \d+ MB\); )"
      R"(soma das memórias proporcionais \(PSS\) no pico (\d+) MB\n)");
  std::smatch figures;
  ASSERT_TRUE(std::regex_search(r.err, figures, line)) << r.err;
  const long summed = std::stol(figures[1]);
  const long proportional = std::stol(figures[2]);
  EXPECT_GT(proportional, 0);
  EXPECT_LE(proportional, summed);
}

// --jobs N takes N cores: half of them, rounded up, run the plug-in in
// workers, the rest draw; one worker would be the print's own run.
TEST_F(ParallelPrintFault, TheJobsAreHalfWorkersAndTwoRunInTheOwnProcess) {
  const struct {
    int jobs;
    const char* workers;  // as --timings names them; nullptr: none
  } kCases[] = {{1, nullptr},
                {2, nullptr},
                {3, "os 2 processos de trabalho"},
                {4, "os 2 processos de trabalho"},
                {15, "os 8 processos de trabalho"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE("--jobs " + std::to_string(c.jobs));
    const TrctResult r = RunTrct("print --db db.sqlite --out x.pdf --timings --jobs " + std::to_string(c.jobs));
    ASSERT_EQ(r.status, 0) << r.err;
    if (c.workers == nullptr) {
      EXPECT_EQ(r.err.find("processos de trabalho"), std::string::npos) << r.err;
    } else {
      EXPECT_NE(r.err.find(c.workers), std::string::npos) << r.err;
    }
  }
}

// In WAL mode a writer goes on beside the print's read, so workers could
// read another state: the print runs in one process, and says so in its timings.
TEST_F(ParallelPrintFault, ASqliteFileInWalModePrintsInOneProcess) {
  Sql("PRAGMA journal_mode=WAL");
  const TrctResult r = RunTrct("print --db db.sqlite --out wal.pdf --jobs 5 --timings");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("processos de trabalho"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("memória de pico"), std::string::npos) << r.err;
  const TrctResult one = RunTrct("print --db db.sqlite --out one.pdf");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(ReadFile("wal.pdf"), ReadFile("one.pdf"));
}

}  // namespace
