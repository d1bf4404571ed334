// The trct program over a PostgreSQL server: the demo printed from the
// server is the demo printed from the SQLite file, byte for byte (trace,
// calculation log, forms, messages); and a server error during a print ends
// it cleanly, writing nothing.
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/data/database.h"
#include "tests/support/child_leak_suppressions.h"
#include "tests/support/file_bytes.h"
#include "tests/support/postgres_test_server.h"
#include "tests/support/report_fixture.h"

namespace {

namespace fs = std::filesystem;
using trct::testing::TestServerUri;

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

using trct::support::ReadFile;

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs trct in `folder` with the given arguments (quoted by the caller), with
// no desktop session, so the calculation log is not handed to an opener.
Result RunTrct(const fs::path& folder, const std::string& args) {
  const std::string command = "cd " + ShellQuoted(folder.string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                              ShellQuoted(kTrct) + " " + args + " >stdout.txt 2>stderr.txt </dev/null";
  const int raw = std::system(command.c_str());
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(folder / "stdout.txt");
  r.err = ReadFile(folder / "stderr.txt");
  return r;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> records;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  return records;
}

TEST(TrctBackends, TheDemoPrintsTheSameFromSqliteAndFromPostgres) {
  TRCT_REQUIRE_TEST_SERVER();
  const std::string uri = TestServerUri();
  trct::testing::TempDir dir;
  const fs::path sqlite = dir.path() / "sqlite";
  const fs::path postgres = dir.path() / "postgres";
  fs::create_directories(sqlite);
  fs::create_directories(postgres);
  ASSERT_EQ(RunTrct(dir.path(), "demo-db demo.sqlite").status, 0);
  const Result made = RunTrct(dir.path(), "demo-db --force " + ShellQuoted(uri));  // a test server's database
  ASSERT_EQ(made.status, 0) << made.err;

  const std::string print = " --param pGerarLog=1 --param pCopias=2 --trace trace.jsonl --out forms.txt";
  const Result fromFile = RunTrct(sqlite, "print --db ../demo.sqlite" + print);
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const Result fromServer = RunTrct(postgres, "print --db " + ShellQuoted(uri) + " --db-timeout 120" + print);
  ASSERT_EQ(fromServer.status, 0) << fromServer.err;

  // The comparison is of a whole print: contracts printed and skipped, the
  // log of their amounts.
  const std::string trace = ReadFile(sqlite / "trace.jsonl");
  const auto records = Lines(trace);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records.front()["op"], "start");
  EXPECT_GE(records.front()["rows"].get<int>(), 8);
  EXPECT_EQ(records.back()["op"], "end");
  EXPECT_GT(std::count_if(records.begin(), records.end(), [](const auto& r) { return r["op"] == "warning"; }), 0);
  const std::string log = ReadFile(sqlite / "TermoRescisaoTRCT_Log.txt");
  ASSERT_GT(log.size(), 1000u);

  EXPECT_TRUE(ReadFile(postgres / "trace.jsonl") == trace) << "the traces differ";
  EXPECT_TRUE(ReadFile(postgres / "TermoRescisaoTRCT_Log.txt") == log) << "the calculation logs differ";
  EXPECT_TRUE(ReadFile(postgres / "forms.txt") == ReadFile(sqlite / "forms.txt")) << "the forms differ";
  EXPECT_EQ(fromServer.out, fromFile.out);
  // The messages name the log file by its folder.
  EXPECT_EQ(Replaced(fromServer.err, postgres.string(), "<dir>"), Replaced(fromFile.err, sqlite.string(), "<dir>"));
}

TEST(TrctBackends, AServerThatCannotBeReachedIsAOneLineUsageErrorWithoutThePassword) {
  trct::testing::TempDir dir;
  const std::string uri =
      "postgresql://trct:Senha-Que-Nao-Aparece@127.0.0.1:" + std::to_string(trct::testing::ClosedPort()) + "/payroll";
  const Result r = RunTrct(dir.path(), "print --db " + ShellQuoted(uri) + " --out forms.txt");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err.rfind("trct: Não foi possível conectar ao servidor PostgreSQL postgresql://trct@127.0.0.1:", 0), 0u)
      << r.err;
  EXPECT_EQ(r.err.find("Senha-Que-Nao-Aparece"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "forms.txt"));
}

TEST(TrctBackends, ATimeoutThatIsNotPositiveIsAUsageError) {
  trct::testing::TempDir dir;
  const Result r = RunTrct(dir.path(), "print --db postgresql://127.0.0.1/payroll --db-timeout 0");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("--db-timeout"), std::string::npos) << r.err;
}

// A database of the test's own on the test server, dropped afterwards.
class PrivateDatabase {
 public:
  PrivateDatabase() {
    std::random_device random;
    name_ = "trct_app_" + std::to_string(random() % 1000000000);
    admin_ = trct::OpenDatabase(TestServerUri(), true);
    admin_->Execute("CREATE DATABASE " + name_);
    trct::testing::UriParts parts = trct::testing::SplitTestUri(TestServerUri());
    parts.dbname = name_;
    uri_ = trct::testing::JoinTestUri(parts);
  }
  ~PrivateDatabase() { admin_->Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)"); }
  const std::string& uri() const { return uri_; }

 private:
  std::string name_, uri_;
  std::unique_ptr<trct::Database> admin_;
};

TEST(TrctBackends, AServerErrorDuringThePrintEndsItCleanlyAndWritesNothing) {
  TRCT_REQUIRE_TEST_SERVER();
  trct::testing::TempDir dir;
  std::unique_ptr<PrivateDatabase> db;
  try {
    db = std::make_unique<PrivateDatabase>();
  } catch (const std::exception& e) {
    GTEST_SKIP() << "the test server does not let this user create a database: " << e.what();
  }
  ASSERT_EQ(RunTrct(dir.path(), "demo-db " + ShellQuoted(db->uri())).status, 0);
  // The contract list still reads, the plug-in's vacation query does not.
  trct::OpenDatabase(db->uri(), true)->Execute("DROP TABLE FERIASEVENTO");
  std::ofstream(dir.path() / "forms.txt") << "formulários anteriores";

  const Result r = RunTrct(
      dir.path(), "print --db " + ShellQuoted(db->uri()) + " --param pGerarLog=1 --out forms.txt --trace trace.jsonl");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err.rfind("trct: Erro no banco de dados postgresql://", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("tabela inexistente"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"feriasevento\""), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // The run ended through the host's error path: the trace says so, the
  // earlier forms are untouched, no calculation log was written.
  const auto records = Lines(ReadFile(dir.path() / "trace.jsonl"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back()["op"], "error");
  EXPECT_EQ(ReadFile(dir.path() / "forms.txt"), "formulários anteriores");
  EXPECT_FALSE(fs::exists(dir.path() / "TermoRescisaoTRCT_Log.txt"));
}

// A database that tries to write while it is printed: the events of the
// terminations (read once per contract) are a view over a function that turns the session's read-only default off
// and writes, or tries to make the print's transaction read-write. Every row
// leaves the table the function writes to empty; a row whose write error is
// not caught by the function fails the print naming the reason.
struct HostileFunction {
  const char* name;
  const char* body;  // plpgsql statements before RETURN
  int status;
  std::string says;  // "" for a print that ends normally
};

void PrintTo(const HostileFunction& row, std::ostream* os) { *os << row.name; }

class HostileView : public ::testing::TestWithParam<HostileFunction> {};

TEST_P(HostileView, ThePrintWritesNothing) {
  TRCT_REQUIRE_TEST_SERVER();
  const HostileFunction& row = GetParam();
  trct::testing::TempDir dir;
  std::unique_ptr<PrivateDatabase> db;
  try {
    db = std::make_unique<PrivateDatabase>();
  } catch (const std::exception& e) {
    GTEST_SKIP() << "the test server does not let this user create a database: " << e.what();
  }
  ASSERT_EQ(RunTrct(dir.path(), "demo-db " + ShellQuoted(db->uri())).status, 0);
  const auto admin = trct::OpenDatabase(db->uri(), true);
  admin->Execute(std::string("CREATE TABLE intrusion (n integer);"
                             "ALTER TABLE RESCISAOEVENTO RENAME TO items;"
                             "CREATE FUNCTION hostile() RETURNS integer LANGUAGE plpgsql AS $$ BEGIN ") +
                 row.body +
                 " RETURN 0; END $$;"
                 "CREATE VIEW RESCISAOEVENTO AS SELECT i.* FROM items i WHERE hostile() = 0;");
  std::ofstream(dir.path() / "forms.txt") << "formulários anteriores";

  const Result r = RunTrct(dir.path(), "print --db " + ShellQuoted(db->uri()) + " --out forms.txt");
  EXPECT_EQ(admin->Query("SELECT count(*) FROM intrusion", {}).rows.at(0).at(0).AsInt64(), 0)
      << "the print wrote to the database";
  EXPECT_EQ(r.status, row.status) << r.err;
  if (row.says.empty()) return;
  EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir.path() / "forms.txt"), "formulários anteriores");
}

const HostileFunction kHostileFunctions[] = {
    // Turns the read-only default off for later transactions, and writes
    // from the next call on; its own failed writes are swallowed.
    {"DefaultTurnedOffThenWrites",
     "PERFORM set_config('default_transaction_read_only', 'off', false);"
     " BEGIN INSERT INTO intrusion VALUES (1); EXCEPTION WHEN read_only_sql_transaction THEN NULL; END;",
     0, ""},
    {"WritesAndFailsThePrint", "INSERT INTO intrusion VALUES (1);", 1, "o banco de dados está aberto só para leitura"},
    {"MakesTheTransactionReadWrite",
     "PERFORM set_config('transaction_read_only', 'off', true); INSERT INTO intrusion VALUES (1);", 1,
     "a transação da impressão é só de leitura"},
};

INSTANTIATE_TEST_SUITE_P(Postgres, HostileView, ::testing::ValuesIn(kHostileFunctions),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

// On a server, check-db reads the tables the search path finds (a schema of
// views put first), and demo-db leaves a database whose tables of the
// demo's names are not a demo's as it was.
TEST(TrctBackends, CheckDbAndDemoDbOnAServerDatabaseOfOnesOwn) {
  TRCT_REQUIRE_TEST_SERVER();
  trct::testing::TempDir dir;
  std::unique_ptr<PrivateDatabase> db;
  try {
    db = std::make_unique<PrivateDatabase>();
  } catch (const std::exception& e) {
    GTEST_SKIP() << "the test server does not let this user create a database: " << e.what();
  }
  const std::string uri = db->uri();
  ASSERT_EQ(RunTrct(dir.path(), "demo-db " + ShellQuoted(uri)).status, 0);
  Result r = RunTrct(dir.path(), "check-db --db " + ShellQuoted(uri));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The planner knows the rows just loaded (the tables were analysed).
  const char* const kAnalysed =
      "SELECT CASE WHEN (SELECT reltuples::bigint FROM pg_class WHERE oid = 'rescisaoevento'::regclass) = "
      "(SELECT COUNT(*) FROM RESCISAOEVENTO) AND (SELECT COUNT(*) FROM RESCISAOEVENTO) > 0 "
      "THEN 'analysed' ELSE 'not analysed' END";
  EXPECT_EQ(trct::OpenDatabase(uri)->Query(kAnalysed, {}).rows.at(0).at(0).AsString(), "analysed");

  // The payroll system's own tables: the demo's, without its marker, one
  // column gone; views of another schema mend it when the search path
  // puts that schema first.
  trct::OpenDatabase(uri, true)->Execute(
      "DROP TABLE TRCTDEMO; ALTER TABLE RESCISAOEVENTO RENAME TO EVENTOS_RESCISAO;"
      "ALTER TABLE EVENTOS_RESCISAO RENAME COLUMN VALOREVENTO TO VALOR;"
      "CREATE SCHEMA visoes_trct;"
      "CREATE VIEW visoes_trct.RESCISAOEVENTO AS SELECT CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO,"
      "  BASEEVENTO, REFEREVENTO, VALOR AS VALOREVENTO FROM EVENTOS_RESCISAO;");
  r = RunTrct(dir.path(), "check-db --db " + ShellQuoted(uri));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("  tabela RESCISAOEVENTO: falta a tabela (ou visão)"), std::string::npos) << r.out;
  const std::string viaViews =
      uri + (uri.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3Dvisoes_trct,public";
  r = RunTrct(dir.path(), "check-db --db " + ShellQuoted(viaViews));
  EXPECT_EQ(r.status, 0) << r.out << r.err;

  r = RunTrct(dir.path(), "demo-db " + ShellQuoted(uri));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("já tem tabelas de mesmo nome que as da demonstração"), std::string::npos) << r.err;
  EXPECT_EQ(
      trct::OpenDatabase(uri)->Query("SELECT COUNT(*) FROM EVENTOS_RESCISAO", {}).rows.at(0).at(0).AsString(),
      trct::OpenDatabase(uri)->Query("SELECT COUNT(*) FROM visoes_trct.RESCISAOEVENTO", {}).rows.at(0).at(0).AsString())
      << "the tables are still there";
  r = RunTrct(dir.path(), "print --db " + ShellQuoted(viaViews) + " --out forms.pdf");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
