// Per-contract queries within a read on a real server: read ahead for the
// run's next keys and answered again from what was read, with the very rows,
// columns, types, nulls and order of the query sent on its own; a window
// that fails leaves each call its own answer or its own error; a query whose
// answer may change, or one outside a read, goes to the server every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_database.h"
#include "tests/support/error_of.h"
#include "tests/support/postgres_test_server.h"

namespace trct {
namespace {

using namespace std::chrono_literals;
using trct::support::ErrorOf;

std::unique_ptr<PostgresDatabase> Connect(const std::string& uri) {
  PostgresDatabase::Options options;
  options.writable = true;
  options.timeout = 30s;
  return std::make_unique<PostgresDatabase>(uri, options);
}

RunKeys Keys(const std::vector<int64_t>& pairs) { return RunKeys{{"pCodigoEmpresa", "pCodigoFuncContr"}, pairs}; }

// Each kind of value the payroll schema uses, a key with two rows, one with
// none and one of nulls.
const char* kTable =
    "CREATE TEMP TABLE T (EMP INTEGER, FUNC INTEGER, SEQ INTEGER, VALOR NUMERIC(15,2), DIA DATE, "
    "NOME VARCHAR(20), SIGLA CHAR(4), NOTA TEXT);"
    "INSERT INTO T VALUES (1, 1, 1, 10.5, '2024-03-05', 'Ana', 'SP', 'a'), (1, 1, 2, 0.1, '2024-01-31', 'Bia', "
    "'RJ', 'b'), (1, 3, 1, NULL, NULL, NULL, NULL, NULL), (2, 1, 7, 123456789012.34, '1999-12-31', '', 'MG', ''),"
    "(2, 2, 1, 5, '2020-02-29', 'Ciro', 'BA', 'c')";

// A repeated column name, a parameter other than the keys, an order.
const char* kQuery =
    "SELECT SEQ, VALOR, DIA, NOME, SIGLA, NOTA, SEQ FROM T WHERE EMP = :pCodigoEmpresa AND FUNC = "
    ":pCodigoFuncContr AND (VALOR IS NULL OR VALOR >= :pMinimo) ORDER BY SEQ DESC;";

class PostgresReadAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRCT_REQUIRE_TEST_SERVER();
    uri_ = testing::TestServerUri();
    reader_ = Connect(uri_);
    observer_ = Connect(uri_);
    pid_ = reader_->Query("SELECT pg_backend_pid()", {}).rows.at(0).at(0).AsInt64();
  }
  // When the reader's last statement started: unchanged while its queries
  // are answered without a round trip.
  std::string LastStatementStart() {
    return observer_->Query("SELECT query_start::text FROM pg_stat_activity WHERE pid = :pPid", {Variant(pid_)})
        .rows.at(0)
        .at(0)
        .AsString();
  }

  std::string uri_;
  std::unique_ptr<PostgresDatabase> reader_, observer_;
  int64_t pid_ = 0;
};

void ExpectSame(const QueryResult& got, const QueryResult& want, const std::string& what) {
  EXPECT_EQ(got.columns, want.columns) << what;
  ASSERT_EQ(got.rows.size(), want.rows.size()) << what;
  for (size_t r = 0; r < want.rows.size(); ++r) {
    ASSERT_EQ(got.rows[r].size(), want.rows[r].size()) << what;
    for (size_t c = 0; c < want.rows[r].size(); ++c) {
      EXPECT_EQ(got.rows[r][c], want.rows[r][c]) << what << ", row " << r << ", column " << c;
      EXPECT_EQ(got.rows[r][c].kind(), want.rows[r][c].kind()) << what << ", row " << r << ", column " << c;
    }
  }
}

TEST_F(PostgresReadAheadTest, EachKeyGetsTheRowsOfItsOwnQueryInOneRoundTripAWindow) {
  const std::vector<int64_t> keys = {1, 1, 1, 2, 1, 3, 2, 1, 2, 2, 9, 9};
  reader_->Execute(kTable);
  // The answers of the query sent on its own, outside a read.
  std::vector<QueryResult> alone;
  for (size_t k = 0; k < keys.size(); k += 2) {
    alone.push_back(reader_->Query(kQuery, {Variant(keys[k]), Variant(keys[k + 1]), Variant(0)}));
  }
  ASSERT_EQ(alone[0].rows.size(), 2u);
  ASSERT_TRUE(alone[1].rows.empty());

  reader_->ReadAhead(Keys(keys));
  reader_->BeginRead();
  std::string windowRead;
  for (size_t k = 0; k < keys.size(); k += 2) {
    const std::string what = "key " + std::to_string(keys[k]) + "/" + std::to_string(keys[k + 1]);
    ExpectSame(reader_->Query(kQuery, {Variant(keys[k]), Variant(keys[k + 1]), Variant(0)}), alone[k / 2], what);
    // The first call goes alone, the second reads the window of the rest.
    if (k == 2) windowRead = LastStatementStart();
    if (k > 2) {
      EXPECT_EQ(LastStatementStart(), windowRead) << what << " was sent to the server";
    }
  }
  // Another value than the window's is the query's own answer.
  const QueryResult higher = reader_->Query(kQuery, {Variant(1), Variant(1), Variant(5)});
  ASSERT_EQ(higher.rows.size(), 1u);
  EXPECT_EQ(higher.rows[0][0], Variant(int64_t{1}));
  reader_->EndRead();

  // A window ends with its read: the next read sees a row added between them.
  reader_->Execute("INSERT INTO T VALUES (2, 2, 2, 6, '2020-03-01', 'Davi', 'PE', 'd')");
  reader_->BeginRead();
  EXPECT_EQ(reader_->Query(kQuery, {Variant(2), Variant(2), Variant(0)}).rows.size(), 2u)
      << "a window outlived its read";
  reader_->EndRead();
}

TEST_F(PostgresReadAheadTest, AFailingWindowLeavesEachCallItsOwnAnswerOrError) {
  reader_->Execute(
      "CREATE TEMP TABLE D (EMP INTEGER, FUNC INTEGER, DIVISOR INTEGER);"
      "INSERT INTO D VALUES (1, 1, 2), (1, 2, 5), (1, 3, 0), (1, 4, 1)");
  const char* query = "SELECT 10 / DIVISOR AS Q FROM D WHERE EMP = :pCodigoEmpresa AND FUNC = :pCodigoFuncContr";
  reader_->ReadAhead(Keys({1, 1, 1, 2, 1, 3, 1, 4}));
  reader_->BeginRead();
  const auto quotient = [&](int contract) {
    return reader_->Query(query, {Variant(1), Variant(contract)}).rows.at(0).at(0).AsInt64();
  };
  EXPECT_EQ(quotient(1), 5);
  EXPECT_EQ(quotient(2), 2) << "the window's failure for contract 3 failed contract 2";
  const std::string error = ErrorOf([&] { quotient(3); });
  EXPECT_NE(error.find("division by zero"), std::string::npos) << error;
  reader_->EndRead();
  EXPECT_EQ(quotient(4), 10);
}

TEST_F(PostgresReadAheadTest, ARepeatedQueryIsAnsweredAgainOnlyWithinARead) {
  reader_->Execute("CREATE TABLE IF NOT EXISTS trct_teste_repete (X INTEGER); DELETE FROM trct_teste_repete;");
  reader_->Execute("INSERT INTO trct_teste_repete VALUES (1)");
  const char* count = "SELECT count(*) FROM trct_teste_repete WHERE X >= :pMinimo";
  const char* drawn = "SELECT count(*) + random() FROM trct_teste_repete WHERE X >= :pMinimo";
  const auto countOf = [&](const char* sql) { return reader_->Query(sql, {Variant(0)}).rows.at(0).at(0); };

  reader_->BeginRead();
  EXPECT_EQ(countOf(count), Variant(int64_t{1}));
  const std::string asked = LastStatementStart();
  EXPECT_EQ(countOf(count), Variant(int64_t{1}));
  EXPECT_EQ(LastStatementStart(), asked) << "the same query with the same values was sent again";
  countOf(drawn);
  const std::string drawnOnce = LastStatementStart();
  countOf(drawn);
  EXPECT_NE(LastStatementStart(), drawnOnce) << "a query calling random() was answered from memory";
  reader_->EndRead();

  observer_->Execute("INSERT INTO trct_teste_repete VALUES (2)");
  EXPECT_EQ(countOf(count), Variant(int64_t{2})) << "an answer outlived its read";
  observer_->Execute("INSERT INTO trct_teste_repete VALUES (3)");
  EXPECT_EQ(countOf(count), Variant(int64_t{3})) << "a query outside a read was answered from memory";
  observer_->Execute("DROP TABLE trct_teste_repete");
}

}  // namespace
}  // namespace trct
