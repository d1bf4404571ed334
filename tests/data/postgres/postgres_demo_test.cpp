// The demo payroll database on a PostgreSQL server: made by the same scripts
// as the SQLite file, DATE columns, recreated over an earlier one, and left
// as it was when recreating fails. Each test works in a database of its own,
// made and dropped on the test server.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_database.h"
#include "runtime/demo/demo_database.h"
#include "tests/support/error_of.h"
#include "tests/support/postgres_test_server.h"

namespace trct {
namespace {

using trct::support::ErrorOf;

int64_t Count(Database& db, const std::string& table) {
  return db.Query("SELECT count(*) FROM " + table, {}).rows.at(0).at(0).AsInt64();
}

// The tables of the demo and their row counts, in the order of the schema.
std::vector<std::pair<std::string, int64_t>> Contents(Database& db, const std::vector<std::string>& tables) {
  std::vector<std::pair<std::string, int64_t>> counts;
  for (const std::string& table : tables) counts.emplace_back(table, Count(db, table));
  return counts;
}

const std::vector<std::string> kTables = {"GRUPOCALCULO",   "EMPRESA",        "ESTABELECIMENTO",   "SINDICATO",
                                          "FUNCCONTR",      "EVENTO",         "EVENTOHOMOLOGNET",  "RESCISAO",
                                          "RESCISAOEVENTO", "RESCISAOMOVIM",  "PERIODOAQUIS",      "RECIBOFERIAS",
                                          "FERIASEVENTO",   "PENSAOJUDICIAL", "LICENCAMATERNIDADE"};

class PostgresDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRCT_REQUIRE_TEST_SERVER();
    std::random_device random;
    name_ = "trct_demo_" + std::to_string(random() % 1000000000);
    admin_ = OpenDatabase(testing::TestServerUri(), true);
    const std::string error = ErrorOf([&] { admin_->Execute("CREATE DATABASE " + name_); });
    if (!error.empty()) GTEST_SKIP() << "the test server does not let this user create a database: " << error;
    made_ = true;
    testing::UriParts parts = testing::SplitTestUri(testing::TestServerUri());
    parts.dbname = name_;
    uri_ = testing::JoinTestUri(parts);
  }
  void TearDown() override {
    if (made_) admin_->Execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }

  std::string name_, uri_;
  std::unique_ptr<Database> admin_;
  bool made_ = false;
};

TEST_F(PostgresDemoTest, TheDemoScriptsMakeTheSameDatabaseAsOnSqlite) {
  CreateDemoDatabase(uri_);
  const auto server = OpenDatabase(uri_);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("trct-demo-" + name_ + ".sqlite");
  CreateDemoDatabase(file.string());
  const auto sqlite = OpenDatabase(file.string());
  EXPECT_EQ(Contents(*server, kTables), Contents(*sqlite, kTables));
  EXPECT_GT(Count(*server, "RESCISAO"), 10);
  std::filesystem::remove(file);

  // The date columns are DATE on the server, and read back as dates.
  const QueryResult types = server->Query(
      "SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema()"
      " AND column_name IN ('dataresc', 'dataaviso', 'dataadm', 'datainicial') AND data_type <> 'date'",
      {});
  EXPECT_EQ(types.rows[0][0], Variant(int64_t{0}));
  const QueryResult dates = server->Query("SELECT DATARESC FROM RESCISAO ORDER BY 1 LIMIT 1", {});
  EXPECT_EQ(dates.rows.at(0).at(0).kind(), Variant::Kind::DateTime);
}

TEST_F(PostgresDemoTest, DemoDbRecreatesTheDemoOverAnEarlierOne) {
  CreateDemoDatabase(uri_);
  const auto db = OpenDatabase(uri_, true);
  const auto before = Contents(*db, kTables);
  db->Execute("INSERT INTO GRUPOCALCULO VALUES (99, 'Grupo a mais'); DELETE FROM RESCISAOEVENTO");
  CreateDemoDatabase(uri_);
  EXPECT_EQ(Contents(*db, kTables), before);
  EXPECT_EQ(db->Query("SELECT count(*) FROM GRUPOCALCULO WHERE CODIGOGRUPOCALC = 99", {}).rows[0][0],
            Variant(int64_t{0}));
}

TEST_F(PostgresDemoTest, ARecreationThatFailsLeavesTheDatabaseAsItWas) {
  CreateDemoDatabase(uri_);
  const auto db = OpenDatabase(uri_, true);
  // A view of the user's on a demo table: the table cannot be dropped
  // without it, and the view is not the demo's to drop.
  db->Execute(
      "CREATE VIEW VISAO_DO_USUARIO AS SELECT * FROM EVENTO;"
      "INSERT INTO GRUPOCALCULO VALUES (99, 'Grupo a mais')");
  const auto before = Contents(*db, kTables);
  const std::string error = ErrorOf([&] { CreateDemoDatabase(uri_); });
  EXPECT_EQ(error.rfind("Não foi possível criar o banco de dados " + db->Describe() + ": ", 0), 0u) << error;
  EXPECT_NE(error.find("visao_do_usuario"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(Contents(*db, kTables), before);
  EXPECT_EQ(db->Query("SELECT count(*) FROM VISAO_DO_USUARIO", {}).rows[0][0], Variant(Count(*db, "EVENTO")));
}

TEST(PostgresDemo, AServerThatCannotBeReachedIsNamedWithoutThePassword) {
  const std::string uri =
      "postgresql://trct:Segredo-do-teste-123@127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/payroll";
  const std::string error = ErrorOf([&] { CreateDemoDatabase(uri); });
  EXPECT_EQ(error.rfind("Não foi possível criar o banco de dados postgresql://trct@127.0.0.1:", 0), 0u) << error;
  EXPECT_EQ(error.find("Segredo-do-teste-123"), std::string::npos) << error;
}

}  // namespace
}  // namespace trct
