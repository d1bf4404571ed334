// `trct print` under faults, run as a child process, one row per fault: an
// output file that cannot be written (file-size limit, full file system,
// read-only mount, no permission, write/fsync/rename failing), a database
// that is locked, not a database, damaged or missing what the report reads,
// data of the wrong type, a missing font, limits. Every row ends with a
// non-zero exit status, one line "trct: ..." on standard error naming the
// fault, the previous output files byte for byte as they were, and nothing
// else left in the output folder (no temporary file).
//
// The tests run as the superuser, for whom file modes do not stop a write,
// so the faults are made by the system: RLIMIT_FSIZE with SIGXFSZ ignored,
// a tmpfs or a read-only bind mount in a private mount namespace (unshare),
// setpriv to an unprivileged user, and strace's fault injection on the
// system call that touches the new output file (unnamed, or named
// "<target>.tmpXXXXXX" just before its rename).
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"

namespace fs = std::filesystem;

namespace {

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";
const char* const kLog = "TermoRescisaoTRCT_Log.txt";

using trct::support::ReadFile;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int ExitStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A call on a file of the output folder that has no name yet (O_TMPFILE):
// strace -y shows its descriptor as "<folder/#inode>(deleted)". A row's run
// makes one output, so such a file is that output's new file.
bool IsUnnamedFile(const std::string& straceLine) {
  return straceLine.find("/#") != std::string::npos && straceLine.find(">(deleted)") != std::string::npos;
}

// How the fault is made.
enum class Means {
  None,             // the data or the parameters are the fault
  FileSizeLimit,    // ulimit -f with SIGXFSZ ignored: EFBIG
  FullTmpfs,        // the output folder is a full tmpfs: ENOSPC
  ReadOnlyMount,    // the output folder is bound read-only: EROFS
  Unprivileged,     // the program runs as "nobody" over a folder of root's: EACCES
  StraceWrite,      // strace makes the write of the temporary file fail: ENOSPC
  StraceFsync,      // ... its fsync: EIO
  StraceRename,     // ... its rename over the target: ENOSPC
  LockedByAWriter,  // another connection holds an exclusive lock on the database
};

bool InMountNamespace(Means m) { return m == Means::FullTmpfs || m == Means::ReadOnlyMount; }

struct Fault {
  const char* name;
  Means means;
  std::string args;                // after "print --db ../db.sqlite"
  std::vector<std::string> files;  // output files that exist before the run and must survive it
  int status;
  std::string says;             // a part of the one error line
  std::string sql = {};         // run on the copy of the demo database first
  std::string env = {};         // NAME=VALUE put before the program; {cap} is the folder of the run's notes
  void (*prepare)() = nullptr;  // damages the database, writes a definition, ...
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

std::string PreviousBytes(const std::string& file) { return "previous " + file + "\r\n"; }

void RunSql(const fs::path& db, const std::string& sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(handle);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The database file replaced by a text.
void NotADatabase() { WriteFile("db.sqlite", "CODIGOEMPRESA;CODIGOFUNCCONTR\n1;101\n"); }

// Pages in the middle of the file (the demo has 53 pages of 4096 bytes)
// overwritten with a pattern, as a disk or a copy gone wrong leaves them.
void OverwriteMiddlePages() {
  std::fstream file("db.sqlite", std::ios::in | std::ios::out | std::ios::binary);
  const auto size = static_cast<std::streamoff>(fs::file_size("db.sqlite"));
  ASSERT_GT(size, 40 * 4096);
  file.seekp(size / 2 - 8 * 4096);
  const std::string pattern(16 * 4096, '\x5A');
  file.write(pattern.data(), static_cast<std::streamsize>(pattern.size()));
}

// The file cut in half, as a copy interrupted leaves it.
void Truncate() { fs::resize_file("db.sqlite", fs::file_size("db.sqlite") / 2); }

// The built-in definition without the bounds of pCopias, so that the
// plug-in's own limit is what stops the print.
void UnboundedDefinition() {
  const std::string command = Quoted(kTrct) + " definition > cap/builtin.json";
  ASSERT_EQ(ExitStatus(std::system(command.c_str())), 0);
  std::string text = ReadFile("cap/builtin.json");
  const std::string bounds = "\"min\": 1, \"max\": 99, ";
  const auto at = text.find(bounds);
  ASSERT_NE(at, std::string::npos) << "pCopias is bounded in the built-in definition";
  text.erase(at, bounds.size());
  WriteFile("cap/unbounded.json", text);
}

class FaultTable : public ::testing::TestWithParam<Fault> {
 protected:
  static void SetUpTestSuite() {
    // In a sanitizer build the program's leak checker passes over
    // fontconfig's caches, which it keeps until exit, and nothing else.
    ::setenv("LSAN_OPTIONS", "suppressions=" TRCT_SOURCE_DIR "/tests/panel/lsan.supp:print_suppressions=0", 1);
    base_ = fs::temp_directory_path() / ("trct-fault-base-" + std::to_string(::getpid()));
    fs::create_directories(base_);
    const std::string command =
        Quoted(kTrct) + " demo-db " + Quoted((base_ / "demo.sqlite").string()) + " >/dev/null 2>&1";
    ASSERT_EQ(ExitStatus(std::system(command.c_str())), 0);
    // Without the two contracts that print messages (missing registry data,
    // due vacations), so that standard error holds only the fault's line.
    RunSql(base_ / "demo.sqlite", "DELETE FROM RESCISAO WHERE CODIGOFUNCCONTR IN (105, 203)");
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(base_, ec);
  }

  void SetUp() override {
    fs::copy_file(base_ / "demo.sqlite", "db.sqlite");
    fs::create_directories("out");
    fs::create_directories("cap");
    WriteFile("cap/empty-fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  }

  // The shell lines that run the program once in out/, as the fault wants.
  static std::string ProgramLine(const Fault& f, const std::string& stracePrefix) {
    std::string env = f.env;
    const std::string capPlaceholder = "{cap}";
    if (const auto at = env.find(capPlaceholder); at != std::string::npos) {
      env.replace(at, capPlaceholder.size(), (fs::current_path() / "cap").string());
    }
    std::string program = env + " " + Quoted(kTrct) + " print --db ../db.sqlite " + f.args +
                          " >../cap/stdout.txt 2>../cap/stderr.txt </dev/null";
    switch (f.means) {
      case Means::FileSizeLimit:
        return "(trap '' XFSZ; ulimit -f 4; exec env " + program + ")";
      case Means::Unprivileged:
        return "setpriv --reuid=65534 --regid=65534 --clear-groups env " + program;
      case Means::StraceWrite:
      case Means::StraceFsync:
      case Means::StraceRename:
        // The leak checker cannot work in a traced process; the other rows
        // run the same paths with it.
        return stracePrefix + " env ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" " + program;
      default:
        return "env " + program;
    }
  }

  // The script: make the output folder as the fault needs it, put the
  // previous files in, run, then note the status, the folder's entries and
  // the files as they are (a mount namespace takes its mounts with it).
  static std::string Script(const Fault& f, const std::string& stracePrefix) {
    std::string s = "set -u\n";
    if (f.means == Means::FullTmpfs) s += "mount -t tmpfs -o size=256k trct-full out || exit 90\n";
    for (const auto& file : f.files) s += "printf '%s' " + Quoted(PreviousBytes(file)) + " > out/" + file + "\n";
    if (f.means == Means::FullTmpfs) s += "cat /dev/zero > out/filler 2>/dev/null\n";
    if (f.means == Means::ReadOnlyMount) s += "mount --bind out out && mount -o remount,bind,ro out || exit 90\n";
    s += "cd out\n" + ProgramLine(f, stracePrefix) + "\n";
    s += "echo $? > ../cap/status.txt\n";
    s += "ls -A > ../cap/listing.txt\n";
    for (const auto& file : f.files) s += "cp " + file + " ../cap/after-" + file + " 2>/dev/null\n";
    return s;
  }

  static int RunScript(const Fault& f, const std::string& script) {
    WriteFile("cap/run.sh", script);
    const std::string runner =
        InMountNamespace(f.means) ? "unshare -m --propagation private bash cap/run.sh" : "bash cap/run.sh";
    return ExitStatus(std::system(runner.c_str()));
  }

  // Which call of `syscall` in the program's own process touches the
  // temporary file of `target`: one run traced without faults, counted.
  int CallOnTemporaryFile(const Fault& f, const std::string& syscall, const std::string& target) {
    const std::string trace = (fs::current_path() / "cap" / "measure.txt").string();
    const std::string names = syscall == "rename" ? "rename,renameat,renameat2" : syscall;
    Fault plain = f;
    plain.means = Means::StraceWrite;  // a strace prefix, without injection
    const int rc = RunScript(plain, Script(plain, "strace -f -qq -y -e trace=" + names + " -o " + Quoted(trace)));
    EXPECT_EQ(rc, 0);
    std::ifstream in(trace);
    std::string line;
    std::string mainPid;
    int count = 0;
    while (std::getline(in, line)) {
      const std::string pid = line.substr(0, line.find(' '));
      if (mainPid.empty()) mainPid = pid;
      if (pid != mainPid) continue;
      ++count;
      if (line.find(target + ".tmp") != std::string::npos || IsUnnamedFile(line)) return count;
    }
    ADD_FAILURE() << "no " << syscall << " of a temporary file of " << target << " in " << ReadFile(trace);
    return 0;
  }

  static fs::path base_;
  trct::testing::TempDir dir_;
};

fs::path FaultTable::base_;

bool MountNamespacesWork() {
  return ExitStatus(std::system("unshare -m --propagation private true >/dev/null 2>&1")) == 0;
}

TEST_P(FaultTable, EndsWithOneErrorLineAndLosesNoFile) {
  const Fault& f = GetParam();
  if (InMountNamespace(f.means) && !MountNamespacesWork()) {
    const char* ci = std::getenv("CI");
    if (ci == nullptr || std::string(ci) != "true") {
      GTEST_SKIP() << "unshare -m is not permitted here (a container without CAP_SYS_ADMIN); "
                      "required under CI=true";
    }
    FAIL() << "unshare -m is not permitted, and under CI=true this fault must be tested";
  }
  if (!f.sql.empty()) RunSql("db.sqlite", f.sql);
  if (f.prepare != nullptr) f.prepare();
  if (HasFatalFailure()) return;

  std::string stracePrefix;
  if (f.means == Means::StraceWrite || f.means == Means::StraceFsync || f.means == Means::StraceRename) {
    const std::string syscall = f.means == Means::StraceWrite   ? "write"
                                : f.means == Means::StraceFsync ? "fsync"
                                                                : "rename";
    const std::string error = f.means == Means::StraceFsync ? "EIO" : "ENOSPC";
    const std::string names = syscall == "rename" ? "rename,renameat,renameat2" : syscall;
    const int call = CallOnTemporaryFile(f, syscall, f.files.front());
    ASSERT_GT(call, 0);
    stracePrefix = "strace -f -qq -o /dev/null -e trace=" + names + " -e inject=" + names + ":error=" + error +
                   ":when=" + std::to_string(call);
  }

  // Another process writing the database: an exclusive lock held by this
  // one while the program runs.
  sqlite3* locker = nullptr;
  if (f.means == Means::LockedByAWriter) {
    ASSERT_EQ(sqlite3_open("db.sqlite", &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  const int scriptStatus = RunScript(f, Script(f, stracePrefix));
  if (locker != nullptr) {
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
  }
  ASSERT_NE(scriptStatus, 90) << "the output folder could not be mounted";

  const std::string err = ReadFile("cap/stderr.txt");
  EXPECT_EQ(std::stoi(ReadFile("cap/status.txt")), f.status) << err;
  EXPECT_EQ(err.rfind("trct: ", 0), 0u) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find(f.says), std::string::npos) << "expected \"" << f.says << "\" in: " << err;

  std::set<std::string> expected(f.files.begin(), f.files.end());
  if (f.means == Means::FullTmpfs) expected.insert("filler");
  std::set<std::string> listed;
  std::istringstream listing(ReadFile("cap/listing.txt"));
  for (std::string entry; std::getline(listing, entry);) listed.insert(entry);
  EXPECT_EQ(listed, expected) << "the output folder holds only what it held before";
  for (const auto& file : f.files) {
    EXPECT_TRUE(ReadFile("cap/after-" + file) == PreviousBytes(file)) << file << " was replaced";
  }
}

const std::string kPdf = "--out x.pdf";
const std::string kTxt = "--out x.txt";
const std::string kWithLog = "--param pGerarLog=1";
const std::string kBoth = "--out x.pdf --param pGerarLog=1";
const std::vector<std::string> kPdfFile = {"x.pdf"};
const std::vector<std::string> kTxtFile = {"x.txt"};
const std::vector<std::string> kLogFile = {kLog};
const std::vector<std::string> kBothFiles = {"x.pdf", kLog};

const std::string kWriteFailed = "Não foi possível gravar o arquivo ";

const Fault kFaults[] = {
    // The calculation log cannot be written.
    {"LogFileSizeLimit", Means::FileSizeLimit, kWithLog, kLogFile, 1, "File too large"},
    {"LogFullFileSystem", Means::FullTmpfs, kWithLog, kLogFile, 1, "No space left on device"},
    {"LogReadOnlyFileSystem", Means::ReadOnlyMount, kWithLog, kLogFile, 1, "Read-only file system"},
    {"LogNoPermission", Means::Unprivileged, kWithLog, kLogFile, 1, "Permission denied"},
    {"LogWriteFails", Means::StraceWrite, kWithLog, kLogFile, 1, "No space left on device"},
    {"LogFsyncFails", Means::StraceFsync, kWithLog, kLogFile, 1, "Input/output error"},
    {"LogRenameFails", Means::StraceRename, kWithLog, kLogFile, 1, "No space left on device"},
    // The PDF cannot be written.
    {"PdfFileSizeLimit", Means::FileSizeLimit, kPdf, kPdfFile, 1, "\"x.pdf\": File too large"},
    {"PdfFullFileSystem", Means::FullTmpfs, kPdf, kPdfFile, 1, "\"x.pdf\": No space left on device"},
    {"PdfReadOnlyFileSystem", Means::ReadOnlyMount, kPdf, kPdfFile, 1, "\"x.pdf\": Read-only file system"},
    {"PdfNoPermission", Means::Unprivileged, kPdf, kPdfFile, 1, "\"x.pdf\": Permission denied"},
    {"PdfWriteFails", Means::StraceWrite, kPdf, kPdfFile, 1, "\"x.pdf\": No space left on device"},
    {"PdfFsyncFails", Means::StraceFsync, kPdf, kPdfFile, 1, "\"x.pdf\": Input/output error"},
    {"PdfRenameFails", Means::StraceRename, kPdf, kPdfFile, 1, "\"x.pdf\": No space left on device"},
    // The --split folder cannot be written: refused before the print runs.
    {"SplitReadOnlyFileSystem", Means::ReadOnlyMount, "--split .", kPdfFile, 1,
     "Não é possível gravar arquivos na pasta \".\": Read-only file system."},
    {"SplitNoPermission", Means::Unprivileged, "--split .", kPdfFile, 1,
     "Não é possível gravar arquivos na pasta \".\": Permission denied."},
    // The text output cannot be written.
    {"TextFileSizeLimit", Means::FileSizeLimit, kTxt, kTxtFile, 1, "\"x.txt\": File too large"},
    {"TextFullFileSystem", Means::FullTmpfs, kTxt, kTxtFile, 1, "\"x.txt\": No space left on device"},
    {"TextReadOnlyFileSystem", Means::ReadOnlyMount, kTxt, kTxtFile, 1, "\"x.txt\": Read-only file system"},
    {"TextNoPermission", Means::Unprivileged, kTxt, kTxtFile, 1, "\"x.txt\": Permission denied"},
    {"TextWriteFails", Means::StraceWrite, kTxt, kTxtFile, 1, "\"x.txt\": No space left on device"},
    {"TextFsyncFails", Means::StraceFsync, kTxt, kTxtFile, 1, "\"x.txt\": Input/output error"},
    {"TextRenameFails", Means::StraceRename, kTxt, kTxtFile, 1, "\"x.txt\": No space left on device"},

    // The database.
    {"DatabaseLockedByAWriter", Means::LockedByAWriter, kBoth + " --db-timeout 0.5", kBothFiles, 2,
     "database is locked (outro processo grava o banco de dados; esperou 0,5 s)"},
    // A view that never ends (an endless recursion behind the official items):
    // the query is interrupted at the deadline and named.
    {"EndlessView", Means::None, kBoth + " --db-timeout 1", kBothFiles, 1,
     "a consulta não terminou no prazo de 1 s e foi interrompida: \"SELECT CODIGOEVENTOHOMOLOGNET",
     "ALTER TABLE EVENTOHOMOLOGNET RENAME TO ITENS; CREATE VIEW EVENTOHOMOLOGNET AS WITH RECURSIVE R(N) AS "
     "(SELECT 1 UNION ALL SELECT N + 1 FROM R) SELECT I.* FROM ITENS I, R WHERE R.N < 0"},
    {"NotADatabase", Means::None, kBoth, kBothFiles, 2, "file is not a database", "", "", NotADatabase},
    {"PagesOverwritten", Means::None, kBoth, kBothFiles, 2, "malformed", "", "", OverwriteMiddlePages},
    {"Truncated", Means::None, kBoth, kBothFiles, 2, "database disk image is malformed", "", "", Truncate},
    {"MissingTable", Means::None, kBoth, kBothFiles, 1, "no such table: RESCISAOEVENTO", "DROP TABLE RESCISAOEVENTO"},
    {"MissingColumn", Means::None, kBoth, kBothFiles, 1,
     "no such column: R.VALOREVENTO (coluna VALOREVENTO da tabela RESCISAOEVENTO)",
     "ALTER TABLE RESCISAOEVENTO DROP COLUMN VALOREVENTO"},
    {"TextInAnAmount", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"VALOREVENTO\" da tabela RESCISAOEVENTO (CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, COMPLEMENTAR=0, "
     "CODIGOEVENTO=111) tem \"1.234,56\", que não é um número.",
     "UPDATE RESCISAOEVENTO SET VALOREVENTO = '1.234,56' WHERE CODIGOFUNCCONTR = 101 AND CODIGOEVENTO = 111"},
    {"TextInARegistryAmount", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"SALARIO\" da tabela FUNCCONTR, na linha de RESCISAO CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, "
     "COMPLEMENTAR=0, tem \"3.000,00\", que não é um número.",
     "UPDATE FUNCCONTR SET SALARIO = '3.000,00' WHERE CODIGOFUNCCONTR = 101"},
    {"TextInAWholeNumber", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"AVOSFERIASPROP\" da tabela RESCISAO (CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, COMPLEMENTAR=0) tem "
     "\"dez\", que não é um número inteiro.",
     "UPDATE RESCISAO SET AVOSFERIASPROP = 'dez' WHERE CODIGOFUNCCONTR = 101"},
    // Dates that are not dates where the print compares them: named with the
    // table, the column and the row, like RESCISAO's.
    {"PensionStartNotADate", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"DATAINICIAL\" da tabela PENSAOJUDICIAL (CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, SEQPENSAO=1) tem "
     "\"abc\", que não é uma data (aaaa-mm-dd).",
     "UPDATE PENSAOJUDICIAL SET DATAINICIAL = 'abc' WHERE CODIGOFUNCCONTR = 101 AND SEQPENSAO = 1"},
    {"AcquisitionPeriodEndNotADate", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"DATAFINAL\" da tabela PERIODOAQUIS (CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, DATAINICIAL=2023-02-11) "
     "tem \"abc\", que não é uma data (aaaa-mm-dd).",
     "UPDATE PERIODOAQUIS SET DATAFINAL = 'abc' WHERE CODIGOFUNCCONTR = 101 AND DATAINICIAL = '2023-02-11'"},
    {"VacationStartNotADate", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"DATAINICIALFERIAS\" da tabela RECIBOFERIAS",
     "UPDATE RECIBOFERIAS SET DATAINICIALFERIAS = '31/12' WHERE rowid = (SELECT min(rowid) FROM RECIBOFERIAS)"},
    // Infinity (9e999) in INTEGER columns: named with the column and table.
    {"InfinityInAnEventKind", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"TIPOEVENTO\" da tabela EVENTO, na linha de RESCISAOEVENTO CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, "
     "COMPLEMENTAR=0, CODIGOEVENTO=111, tem inf, que não é um número inteiro.",
     "UPDATE EVENTO SET TIPOEVENTO = 9e999 WHERE CODIGOEVENTO = 111"},
    {"InfinityInAWorkload", Means::None, kBoth, kBothFiles, 1, "A coluna \"CARGAHORARIA\" da tabela FUNCCONTR",
     "UPDATE FUNCCONTR SET CARGAHORARIA = 9e999"},
    {"AmountPastExactCents", Means::None, kBoth, kBothFiles, 1,
     "A coluna \"VALOREVENTO\" da tabela RESCISAOEVENTO (CODIGOEMPRESA=1, CODIGOFUNCCONTR=101, COMPLEMENTAR=0, "
     "CODIGOEVENTO=111) tem 99999999999999.98, fora do limite dos valores exatos ao centavo",
     "UPDATE RESCISAOEVENTO SET VALOREVENTO = 99999999999999.99 WHERE CODIGOFUNCCONTR = 101 AND CODIGOEVENTO = 111"},
    // Totals past exact cents: the form's items (printed first), then the
    // statement's, of events kept off the form.
    // The form's own totals past exact cents are refused too (their test is
    // with the item tables), but an amount that large no longer fits its box
    // on the built-in form, which stops the print first.
    {"AmountsTooLargeForTheirBoxes", Means::None, kBoth, kBothFiles, 1, "não cabe no campo \"C4\"",
     "UPDATE RESCISAOEVENTO SET VALOREVENTO = 9999999999999.99 WHERE CODIGOFUNCCONTR = 101"},
    {"StatementTotalsPastExactCents", Means::None, kBoth, kBothFiles, 1,
     "Demonstrativo da empresa 1, contrato 101: a soma dos valores passa de 9.999.999.999.999,99, o limite dos "
     "valores exatos ao centavo.",
     "UPDATE EVENTO SET CODIGOEVENTOHOMOLOGNET = NULL WHERE CODIGOEVENTO IN "
     "(SELECT CODIGOEVENTO FROM RESCISAOEVENTO WHERE CODIGOFUNCCONTR = 101);"
     "UPDATE RESCISAOEVENTO SET VALOREVENTO = 9999999999999.99 WHERE CODIGOFUNCCONTR = 101"},

    // The font, and the limits of the parameters.
    {"PdfFontMissing", Means::None, kBoth, kBothFiles, 1, "A fonte \"DejaVu Sans\" não está instalada", "",
     "FONTCONFIG_FILE={cap}/empty-fonts.conf"},
    {"CopiesPastTheLimit", Means::None, kBoth + " --param pCopias=2147483647", kBothFiles, 2,
     "--param pCopias: \"Cópias do termo de rescisão\" (pCopias) aceita um número inteiro de 1 a 99, não "
     "\"2147483647\""},
    {"CopiesInExponentForm", Means::None, kBoth + " --param pCopias=1e9", kBothFiles, 2,
     "--param pCopias: \"Cópias do termo de rescisão\" (pCopias) aceita um número inteiro de 1 a 99, não \"1e9\""},
    {"CopiesZero", Means::None, kBoth + " --param pCopias=0", kBothFiles, 2,
     "--param pCopias: \"Cópias do termo de rescisão\" (pCopias) aceita um número inteiro de 1 a 99, não \"0\""},
    {"CopiesPastThePlugInsLimit", Means::None, kBoth + " --definition ../cap/unbounded.json --param pCopias=100",
     kBothFiles, 1, "O parâmetro pCopias pede 100 cópias; o máximo é 99 cópias por contrato.", "", "",
     UnboundedDefinition},
};

INSTANTIATE_TEST_SUITE_P(Faults, FaultTable, ::testing::ValuesIn(kFaults),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
