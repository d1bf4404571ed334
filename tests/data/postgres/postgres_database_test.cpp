// The PostgreSQL backend on a real server: binding by first appearance,
// reading by the result's column types, the one-statement rule, the read-only
// session of a print, errors that name what is wrong (and never the
// password), and a session whose server goes away, hangs or is too slow.
#include "runtime/data/postgres/postgres_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>

#include "host/sysutils.h"
#include "tests/support/error_of.h"
#include "tests/support/postgres_test_server.h"

namespace trct {
namespace {

using namespace std::chrono_literals;
using testing::ClosedPort;
using testing::JoinTestUri;
using testing::SplitTestUri;
using testing::TcpRelay;
using testing::TestServerUri;

using trct::support::ErrorOf;

// Exercises PostgresDatabase over live sessions. The fixture opens a writable session for each
// test, and its temporary tables vanish with it; a second session is opened where an effect must
// be seen, or caused, from outside. Failures are turned into text by ErrorOf and searched with
// Has, and a small query afterwards tells whether the session survived or is over. For outages, a
// sink acts at the first row of a slow query, or a TcpRelay placed between client and server is
// cut or frozen.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The constructor connects, so a connection failure is thrown from here. The timeout bounds the
// connecting as well as the later queries; passing false for writable gives the session a print
// uses.
std::unique_ptr<PostgresDatabase> Connect(const std::string& uri, bool writable = true,
                                          std::chrono::milliseconds timeout = 30s) {
  PostgresDatabase::Options options;
  options.writable = writable;
  options.timeout = timeout;
  return std::make_unique<PostgresDatabase>(uri, options);
}

// Does something once, at the first row.
struct AtFirstRow final : RowSink {
  // Runs inside Row, while the query is still being streamed; what it throws leaves through Row
  // into Stream.
  std::function<void()> action;
  int rows = 0;
  void Columns(const std::vector<std::string>&) override {}
  void Row(std::vector<Variant>&) override {
    // The row is counted before the action runs, so rows is 1 even when the action throws.
    if (++rows == 1) action();
  }
};

// A password no server here has, so that a message holding it was echoing it.
std::string UnguessablePassword() {
  std::random_device random;
  return "Senha-" + std::to_string(random()) + std::to_string(random());
}

// GoogleTest builds a new fixture object for each test, so no session, time limit or temporary
// table passes from one test to the next.
class PostgresDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must stay first, since the rest of SetUp needs a server to connect to.
    TRCT_REQUIRE_TEST_SERVER();
    uri_ = TestServerUri();
    db_ = Connect(uri_);
  }
  std::string uri_;
  std::unique_ptr<PostgresDatabase> db_;
};

// A temporary table of each type the payroll schema uses; it lives as long
// as the session, seen by no other.
const char* kTable =
    "CREATE TEMP TABLE T (ID INTEGER, PEQUENO SMALLINT, GRANDE BIGINT, DIA DATE, VALOR NUMERIC(15,2),"
    " NOME VARCHAR(20), SIGLA CHAR(4), FATOR REAL, DOBRO DOUBLE PRECISION, CARIMBO TIMESTAMP, NOTA TEXT,"
    " ATIVO BOOLEAN);"
    "INSERT INTO T VALUES (1, 7, 9000000000, '2024-03-05', 50, 'Ana', 'SP', 2, 0.1, '2024-03-05 10:30:00',"
    " 'texto', true);"
    "INSERT INTO T VALUES (2, NULL, NULL, NULL, 12.34, '', NULL, NULL, NULL, NULL, NULL, NULL);";

TEST_F(PostgresDatabaseTest, NamedParametersTakeTheValuesInOrderOfFirstAppearance) {
  // :pB appears first, so it is $1 and takes the first value; its second use
  // is $1 again, not a third value.
  const QueryResult r = db_->Query("SELECT :pB - :pA, :pB, :pA * 10", {Variant(10), Variant(3)});
  ASSERT_EQ(r.rows.size(), 1u);
  // With pB = 10 and pA = 3 the row is 7, 10, 30. Values handed out by alphabetical name would
  // give pA = 10 and pB = 3, and so -7, 3, 100.
  EXPECT_EQ(r.rows[0][0], Variant(int64_t{7}));
  EXPECT_EQ(r.rows[0][1], Variant(int64_t{10}));
  EXPECT_EQ(r.rows[0][2], Variant(int64_t{30}));
}

// Only :pSim is a parameter here, and only one value is given, so taking any :pNao for a name
// would upset the count of values as well as the text.
TEST_F(PostgresDatabaseTest, NamesInConstantsCommentsAndCastsAreNotParameters) {
  const QueryResult r = db_->Query(
      "SELECT ':pNao' AS a, $$ :pNao $$ AS b, E'\\' :pNao' AS c, \"x:pNao\".v AS d, :pSim::text AS e"
      " -- :pNao\n FROM (SELECT 1 AS v) \"x:pNao\" /* :pNao /* :pNao */ */",
      {Variant(5)});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0], Variant(":pNao"));
  EXPECT_EQ(r.rows[0][1], Variant(" :pNao "));
  EXPECT_EQ(r.rows[0][2], Variant("' :pNao"));
  EXPECT_EQ(r.rows[0][3], Variant(int64_t{1}));
  EXPECT_EQ(r.rows[0][4], Variant("5"));
}

// One value and its two readings: back shows the kind it returns as, text the form the server
// itself gives it.
struct BindCase {
  const char* name;
  Variant value;
  Variant back;      // SELECT :p
  const char* text;  // CAST(:p AS TEXT); "" for null
};

// The base already is a Test, so the parameter is added through WithParamInterface; SetUp and the
// session are inherited.
class BindKinds : public PostgresDatabaseTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindKinds, EachKindIsBoundAsItsSqlValue) {
  const BindCase& c = GetParam();
  const QueryResult r = db_->Query("SELECT :p, CAST(:p AS TEXT)", {c.value});
  EXPECT_EQ(r.rows[0][0], c.back);
  // A null is compared as "", which the empty text also gives; the comparison of the first column
  // is what tells the two apart.
  EXPECT_EQ(r.rows[0][1].IsNull() ? std::string() : r.rows[0][1].AsString(), c.text);
}

// Dates are day numbers with the time as a fraction: 45356 is 2024-03-05, and .4375 of 24 hours is
// 10.5 hours, so 10:30. 0.1 + 0.2 needs 17 significant digits to return as the same double, so a
// shorter rendering would fail. Booleans are expected back as the integers 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    PostgresDatabase, BindKinds,
    ::testing::Values(BindCase{"Integer", Variant(-7), Variant(int64_t{-7}), "-7"},
                      BindCase{"IntegerBeyond32Bits", Variant(int64_t{9000000000}), Variant(int64_t{9000000000}),
                               "9000000000"},
                      BindCase{"Float", Variant(2.5), Variant(2.5), "2.5"},
                      BindCase{"FloatOfManyDigits", Variant(0.1 + 0.2), Variant(0.1 + 0.2), "0.30000000000000004"},
                      BindCase{"Text", Variant("São Paulo"), Variant("São Paulo"), "São Paulo"},
                      BindCase{"EmptyText", Variant(""), Variant(""), ""},
                      BindCase{"TextThatLooksLikeSql", Variant("x'); DROP TABLE T; --"),
                               Variant("x'); DROP TABLE T; --"), "x'); DROP TABLE T; --"},
                      BindCase{"Date", Variant::FromDateTime(45356), Variant::FromDateTime(45356), "2024-03-05"},
                      BindCase{"DateWithTime", Variant::FromDateTime(45356.4375), Variant::FromDateTime(45356.4375),
                               "2024-03-05 10:30:00"},
                      BindCase{"BooleanTrue", Variant(true), Variant(int64_t{1}), "1"},
                      BindCase{"BooleanFalse", Variant(false), Variant(int64_t{0}), "0"},
                      BindCase{"Null", Variant(), Variant(), ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PostgresDatabaseTest, ATextValueIsReadAsTheColumnItMeetsWants) {
  db_->Execute(kTable);
  // A text compared with a DATE column is read as a date; an integer with
  // NUMERIC, as a number.
  const QueryResult r =
      db_->Query("SELECT ID FROM T WHERE DIA = :pDia AND VALOR = :pValor", {Variant("2024-03-05"), Variant(50)});
  // Only row 1 can match: row 2 has a null DIA, which equals nothing, and a VALOR of 12.34.
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0], Variant(int64_t{1}));
}

TEST_F(PostgresDatabaseTest, ColumnsAreReadByTheirTypesAndNullIsNotTheEmptyText) {
  db_->Execute(kTable);
  const QueryResult r = db_->Query(
      "SELECT ID, PEQUENO, GRANDE, DIA, VALOR, NOME, SIGLA, FATOR, DOBRO, CARIMBO, NOTA, ATIVO, ID + 1,"
      " count(*) OVER (), sum(VALOR) OVER () FROM T ORDER BY ID",
      {});
  // PostgreSQL folds unquoted names to lower case, so ID returns as id. An expression without an
  // alias is called ?column?, and a function call takes the name of its function.
  EXPECT_EQ(r.columns, (std::vector<std::string>{"id", "pequeno", "grande", "dia", "valor", "nome", "sigla", "fator",
                                                 "dobro", "carimbo", "nota", "ativo", "?column?", "count", "sum"}));
  ASSERT_EQ(r.rows.size(), 2u);
  const auto& first = r.rows[0];
  EXPECT_EQ(first[0], Variant(int64_t{1}));
  EXPECT_EQ(first[1], Variant(int64_t{7}));
  EXPECT_EQ(first[2], Variant(int64_t{9000000000}));
  EXPECT_EQ(first[3], Variant::FromDateTime(EncodeDate(2024, 3, 5)));
  EXPECT_EQ(first[4], Variant(50.0));
  EXPECT_EQ(first[5], Variant("Ana"));
  EXPECT_EQ(first[6], Variant("SP"));  // CHAR(4) without its padding
  EXPECT_EQ(first[7], Variant(2.0));
  EXPECT_EQ(first[8], Variant(0.1));
  // 0.4375 of a day is 10:30, the time in the inserted row.
  EXPECT_EQ(first[9], Variant::FromDateTime(EncodeDate(2024, 3, 5) + 0.4375));
  EXPECT_EQ(first[10], Variant("texto"));
  EXPECT_EQ(first[11], Variant(true));
  EXPECT_EQ(first[12], Variant(int64_t{2}));
  // The window covers the whole result, so each row carries the count of both rows and, in the
  // next column, the sum 50 + 12.34 = 62.34.
  EXPECT_EQ(first[13], Variant(int64_t{2}));
  EXPECT_EQ(first[14], Variant(62.34));
  const auto& second = r.rows[1];
  EXPECT_EQ(second[4], Variant(12.34));
  // The kind is checked apart from the value, so that an empty text read as null cannot pass.
  EXPECT_EQ(second[5].kind(), Variant::Kind::Text);  // '' is a text ...
  EXPECT_EQ(second[5], Variant(""));
  // These are the columns the second INSERT sets to NULL; ID, VALOR and NOME hold values, and the
  // last three are computed.
  for (size_t i : {1u, 2u, 3u, 6u, 7u, 8u, 9u, 10u, 11u}) {
    EXPECT_TRUE(second[i].IsNull()) << r.columns[i];  // ... NULL is not
  }
}

TEST_F(PostgresDatabaseTest, ByteaIsRefusedNamingTheColumn) {
  // The doubled backslash reaches the server as \x0102, a constant of two bytes. The alias is
  // unquoted, so the message names the column in lower case.
  const std::string error = ErrorOf([&] { db_->Query("SELECT '\\x0102'::bytea AS FOTO", {}); });
  EXPECT_TRUE(Has(error, "foto")) << error;
  EXPECT_TRUE(db_->Query("SELECT 1", {}).rows.size() == 1u);  // the session goes on
}

TEST_F(PostgresDatabaseTest, ATextWithASecondStatementIsRefusedAndNotRun) {
  db_->Execute(kTable);
  const std::string error = ErrorOf([&] { db_->Query("SELECT 1; DELETE FROM T", {}); });
  EXPECT_TRUE(Has(error, "mais de um comando")) << error;
  EXPECT_TRUE(Has(error, "DELETE FROM T")) << error;
  // Both rows made by kTable are still there, so the second statement did not run.
  EXPECT_EQ(db_->Query("SELECT count(*) FROM T", {}).rows[0][0], Variant(int64_t{2}));
}

TEST_F(PostgresDatabaseTest, BlanksCommentsAndSemicolonsMayFollowTheStatement) {
  // The newline ends the line comment, so the block comment and the second semicolon are still
  // looked at, and neither counts as another statement.
  const QueryResult r = db_->Query("SELECT 1;  -- the end\n /* a note */ ;\n", {});
  EXPECT_EQ(r.rows[0][0], Variant(int64_t{1}));
}

TEST_F(PostgresDatabaseTest, AWrongNumberOfValuesNamesBothCounts) {
  // :pA is used twice but counts once, so the text has 2 parameters against 3 values. Counting
  // uses instead of names would find 3 and let this through.
  const std::string error = ErrorOf([&] { db_->Query("SELECT :pA, :pB, :pA", {Variant(1), Variant(2), Variant(3)}); });
  EXPECT_TRUE(Has(error, "2 parâmetro")) << error;
  EXPECT_TRUE(Has(error, "3 valor")) << error;
}

TEST_F(PostgresDatabaseTest, AMissingTableOrColumnIsNamedWithTheServer) {
  db_->Execute(kTable);
  const std::string prefix = "Erro no banco de dados " + db_->Describe() + ": ";
  const std::string table = ErrorOf([&] { db_->Query("SELECT * FROM RESCISAOX", {}); });
  // rfind with position 0 can match only at the start, so a result of 0 means that the message
  // begins with the prefix.
  EXPECT_EQ(table.rfind(prefix, 0), 0u) << table;
  EXPECT_TRUE(Has(table, "tabela inexistente")) << table;
  EXPECT_TRUE(Has(table, "rescisaox")) << table;
  // Server errors may run over several lines, with the position in the query below the text; the
  // message must be folded into one.
  EXPECT_EQ(table.find('\n'), std::string::npos) << table;
  const std::string column = ErrorOf([&] { db_->Query("SELECT T.DATARESCX FROM T", {}); });
  EXPECT_EQ(column.rfind(prefix, 0), 0u) << column;
  EXPECT_TRUE(Has(column, "coluna inexistente")) << column;
  EXPECT_TRUE(Has(column, "datarescx")) << column;
  EXPECT_EQ(column.find('\n'), std::string::npos) << column;
  // An error of a query leaves the session as it was.
  EXPECT_EQ(db_->Query("SELECT count(*) FROM T", {}).rows[0][0], Variant(int64_t{2}));
}

TEST_F(PostgresDatabaseTest, ExecuteRunsAScriptAndNamesTheFailingStatement) {
  db_->Execute("CREATE TEMP TABLE A (X INTEGER); INSERT INTO A VALUES (1); INSERT INTO A VALUES (2)");
  EXPECT_EQ(db_->Query("SELECT sum(X) FROM A", {}).rows[0][0], Variant(int64_t{3}));
  // The first INSERT is valid and the second names a missing table. Were the first kept, the sum
  // would be 1 + 2 + 3 = 6 instead of 3.
  const std::string error = ErrorOf([&] { db_->Execute("INSERT INTO A VALUES (3); INSERT INTO B VALUES (1)"); });
  EXPECT_TRUE(Has(error, "\"b\"")) << error;
  // The script ran as one transaction: its first statement is undone too.
  EXPECT_EQ(db_->Query("SELECT sum(X) FROM A", {}).rows[0][0], Variant(int64_t{3}));
}

TEST_F(PostgresDatabaseTest, RowsAreStreamedInOrderAndASinkErrorLeavesTheSessionUsable) {
  struct Counter final : RowSink {
    std::vector<std::string> columns;
    int64_t rows = 0;
    bool inOrder = true;
    int64_t failAt = 0;  // 0: never
    void Columns(const std::vector<std::string>& names) override { columns = names; }
    void Row(std::vector<Variant>& values) override {
      ++rows;
      // The series starts at 1, so the nth row must hold n. Once false, inOrder stays false, so
      // one misplaced row is remembered to the end.
      inOrder = inOrder && values.at(0).AsInt64() == rows;
      // rows is at least 1 here, which is why a failAt of 0 never throws.
      if (rows == failAt) throw Exception("a linha não cabe");
    }
  } counter;
  db_->Stream("SELECT G FROM generate_series(1, 100000) G", {}, counter);
  EXPECT_EQ(counter.columns, std::vector<std::string>{"g"});
  EXPECT_EQ(counter.rows, 100000);
  EXPECT_TRUE(counter.inOrder);

  Counter failing;
  failing.failAt = 10;
  // The sink's own exception must come out as it was thrown, with no database prefix. The series
  // is far longer than the ten rows taken, so the query is left unfinished and its remainder must
  // not disturb the next one.
  EXPECT_EQ(ErrorOf([&] { db_->Stream("SELECT G FROM generate_series(1, 10000000) G", {}, failing); }),
            "a linha não cabe");
  EXPECT_EQ(failing.rows, 10);
  EXPECT_EQ(db_->Query("SELECT 42", {}).rows[0][0], Variant(int64_t{42}));
}

TEST_F(PostgresDatabaseTest, AQueryFromInsideASinkIsRefusedAndTheSessionGoesOn) {
  AtFirstRow sink;
  // Uses the very session whose Stream is calling this sink; the refusal travels out through Row
  // and ends the stream at its first row.
  sink.action = [&] { db_->Query("SELECT 2", {}); };
  const std::string error = ErrorOf([&] { db_->Stream("SELECT G FROM generate_series(1, 100000) G", {}, sink); });
  EXPECT_TRUE(Has(error, "uma consulta por vez")) << error;
  EXPECT_EQ(sink.rows, 1);
  EXPECT_EQ(db_->Query("SELECT 42", {}).rows[0][0], Variant(int64_t{42}));
}

TEST_F(PostgresDatabaseTest, AColumnlessResultStillGivesItsColumnsOnce) {
  db_->Execute(kTable);
  // No ID is below zero, so there is no row and the names must come from the result itself.
  const QueryResult r = db_->Query("SELECT ID, NOME FROM T WHERE ID < 0", {});
  EXPECT_EQ(r.columns, (std::vector<std::string>{"id", "nome"}));
  EXPECT_TRUE(r.rows.empty());
}

TEST_F(PostgresDatabaseTest, OpenedForPrintingTheDatabaseCannotBeChanged) {
  // An ordinary table, since a temporary one would be hidden from the second session. The leading
  // DROP clears what an interrupted run may have left, as the final DROP is not reached then.
  db_->Execute(
      "DROP TABLE IF EXISTS trct_teste_leitura; CREATE TABLE trct_teste_leitura (X INTEGER);"
      "INSERT INTO trct_teste_leitura VALUES (1)");
  const auto reader = Connect(uri_, false);
  const std::string update = ErrorOf([&] { reader->Query("UPDATE trct_teste_leitura SET X = 2", {}); });
  EXPECT_TRUE(Has(update, "só para leitura")) << update;
  EXPECT_NE(ErrorOf([&] { reader->Execute("DELETE FROM trct_teste_leitura"); }), "");
  EXPECT_NE(ErrorOf([&] { reader->Execute("CREATE TABLE trct_teste_outra (X INTEGER)"); }), "");
  // The value is still 1, so neither the UPDATE nor the DELETE took effect.
  EXPECT_EQ(reader->Query("SELECT X FROM trct_teste_leitura", {}).rows[0][0], Variant(int64_t{1}));
  db_->Execute("DROP TABLE trct_teste_leitura");
}

// Between BeginRead and EndRead a print reads one snapshot: a row another
// session commits meanwhile is seen only after the read, and the read's
// transaction cannot be made read-write even by a session that can write.
TEST_F(PostgresDatabaseTest, AReadSeesOneSnapshotAndCannotBecomeWritable) {
  // An ordinary table again, because three sessions read it.
  db_->Execute(
      "DROP TABLE IF EXISTS trct_teste_foto; CREATE TABLE trct_teste_foto (X INTEGER);"
      "INSERT INTO trct_teste_foto VALUES (1)");
  const auto count = [](PostgresDatabase& db) {
    return db.Query("SELECT count(*) FROM trct_teste_foto", {}).rows.at(0).at(0).AsInt64();
  };
  const auto reader = Connect(uri_, false);
  reader->BeginRead();
  // PostgreSQL fixes the snapshot of a repeatable read at its first query, not at BEGIN. Counting
  // before the insert settles the snapshot, so the next counts test what it hides.
  EXPECT_EQ(count(*reader), 1);
  db_->Execute("INSERT INTO trct_teste_foto VALUES (2)");
  reader->BeginRead();  // reads nest: the inner one ends inside the outer one
  EXPECT_EQ(count(*reader), 1) << "the read saw a row committed after it began";
  // Ends just the inner read. If it closed the transaction, the following count would see the new
  // row and give 2.
  reader->EndRead();
  EXPECT_EQ(count(*reader), 1);
  // A SELECT in form, though it tries to change the transaction's mode, so judging a text by its
  // first word would not stop it.
  const std::string turned =
      ErrorOf([&] { reader->Query("SELECT set_config('transaction_read_only', 'off', true)", {}); });
  EXPECT_TRUE(Has(turned, "só de leitura")) << turned;
  reader->EndRead();
  // The outer read is over, even though a query failed inside it, so the row committed meanwhile
  // is seen: 1 + 1 = 2.
  EXPECT_EQ(count(*reader), 2);

  const auto writer = Connect(uri_, true);
  // This session may write; here it is the read alone that must make the INSERT fail.
  writer->BeginRead();
  const std::string insert = ErrorOf([&] { writer->Query("INSERT INTO trct_teste_foto VALUES (3)", {}); });
  EXPECT_TRUE(Has(insert, "só para leitura")) << insert;
  writer->EndRead();
  // Counted from another session: still two rows, so the refused INSERT left nothing behind.
  EXPECT_EQ(count(*db_), 2);
  db_->Execute("DROP TABLE trct_teste_foto");
}

TEST_F(PostgresDatabaseTest, DescribeNamesTheServerWithoutThePassword) {
  testing::UriParts parts = SplitTestUri(uri_);
  const std::string description = db_->Describe();
  EXPECT_EQ(description.rfind("postgresql://", 0), 0u) << description;
  EXPECT_TRUE(Has(description, parts.host + ":" + std::to_string(parts.port) + "/" + parts.dbname)) << description;
  // Every text contains the empty text, so without this guard a server used without a password
  // would fail the check.
  if (!parts.password.empty()) {
    EXPECT_FALSE(Has(description, parts.password)) << description;
  }
}

TEST(PostgresDatabase, AnUnreachableServerIsNamedInOneLineWithoutThePassword) {
  const std::string password = UnguessablePassword();
  // Nothing listens on this port, so the connection is refused at once and no server is needed.
  const int port = ClosedPort();
  const std::string uri = "postgresql://trct:" + password + "@127.0.0.1:" + std::to_string(port) + "/payroll";
  const std::string error = ErrorOf([&] { Connect(uri); });
  // The expected address keeps the user, host, port and database, and drops the password together
  // with its colon.
  EXPECT_EQ(error.rfind("Não foi possível conectar ao servidor PostgreSQL postgresql://trct@127.0.0.1:" +
                            std::to_string(port) + "/payroll: ",
                        0),
            0u)
      << error;
  EXPECT_TRUE(Has(error, "conexão recusada")) << error;
  EXPECT_FALSE(Has(error, password)) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The same through the database entry point.
  EXPECT_FALSE(Has(ErrorOf([&] { OpenDatabase(uri); }), password));
}

TEST(PostgresDatabase, AMalformedUriIsRefusedWithoutItsPassword) {
  // %zz is not a valid percent escape, since z is no hexadecimal digit, so the URI cannot be
  // parsed and the message must be made without its parts.
  const std::string password = UnguessablePassword() + "%zz";
  const std::string error = ErrorOf([&] { Connect("postgresql://trct:" + password + "@127.0.0.1:5432/payroll"); });
  EXPECT_TRUE(Has(error, "Não foi possível conectar ao servidor PostgreSQL")) << error;
  EXPECT_FALSE(Has(error, password)) << error;
  // Drops the three characters of %zz and looks for the rest, so a message that quotes only the
  // decoded or leading part of the password fails too.
  EXPECT_FALSE(Has(error, password.substr(0, password.size() - 3))) << error;
}

TEST_F(PostgresDatabaseTest, AFailedLoginIsNamedWithoutThePassword) {
  testing::UriParts parts = SplitTestUri(uri_);
  // Only the password changes, so the server is reached and it is the login that fails.
  parts.password = UnguessablePassword();
  const std::string error = ErrorOf([&] { Connect(JoinTestUri(parts)); });
  EXPECT_TRUE(Has(error, "Não foi possível conectar ao servidor PostgreSQL")) << error;
  EXPECT_TRUE(Has(error, "usuário ou senha recusados")) << error;
  EXPECT_TRUE(Has(error, "\"" + parts.user + "\"")) << error;
  EXPECT_FALSE(Has(error, parts.password)) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Rows of 20 kB, each sent by the server as it is made (its send buffer
// fills with one), one every 50 ms: a query still running when the sink
// sees its first row.
const char* kSlowRows = "SELECT G, repeat('x', 20000) AS PAD, pg_sleep(0.05) FROM generate_series(1, 400) G";

TEST_F(PostgresDatabaseTest, ABackendTerminatedMidQueryEndsTheSessionWithAClearError) {
  // Asked before the streaming starts, since db_ takes no other query while it streams; for the
  // same reason the termination is sent through a second session.
  const int64_t pid = db_->Query("SELECT pg_backend_pid()", {}).rows.at(0).at(0).AsInt64();
  const auto admin = Connect(uri_);
  AtFirstRow sink;
  sink.action = [&] {
    ASSERT_EQ(admin->Query("SELECT pg_terminate_backend(:pPid)", {Variant(pid)}).rows[0][0], Variant(true));
  };
  const std::string error = ErrorOf([&] { db_->Stream(kSlowRows, {}, sink); });
  EXPECT_GE(sink.rows, 1);
  // 400 rows at 50 ms each take about 20 s, so the query is far from done at the first row. Rows
  // already on their way may still arrive, hence a range and not exactly 1.
  EXPECT_LT(sink.rows, 400);
  EXPECT_EQ(error.rfind("Erro no banco de dados " + db_->Describe() + ": a conexão com o servidor caiu", 0), 0u)
      << error;
  // The server gives its reason before it closes, and the message must pass it on.
  EXPECT_TRUE(Has(error, "terminating connection")) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The session is over: later queries are refused at once, with the reason.
  const std::string later = ErrorOf([&] { db_->Query("SELECT 1", {}); });
  EXPECT_TRUE(Has(later, "foi encerrada")) << later;
  EXPECT_TRUE(Has(later, "caiu")) << later;
}

TEST_F(PostgresDatabaseTest, AServerThatGoesAwayMidQueryEndsTheSessionWithAClearError) {
  const testing::UriParts parts = SplitTestUri(uri_);
  TcpRelay relay(parts.host, parts.port);
  testing::UriParts through = parts;
  through.host = "127.0.0.1";
  through.port = relay.port();
  // Only this session goes through the relay; the fixture's own connects directly and is not
  // affected by the cut.
  const auto db = Connect(JoinTestUri(through));
  AtFirstRow sink;
  // The connection drops without a word from the server, so no reason of its own is expected
  // below, unlike after a termination.
  sink.action = [&] { relay.Cut(); };
  const std::string error = ErrorOf([&] { db->Stream(kSlowRows, {}, sink); });
  EXPECT_GE(sink.rows, 1);
  EXPECT_LT(sink.rows, 400);
  EXPECT_EQ(error.rfind("Erro no banco de dados " + db->Describe() + ": a conexão com o servidor caiu", 0), 0u)
      << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_TRUE(Has(ErrorOf([&] { db->Query("SELECT 1", {}); }), "foi encerrada"));
}

TEST_F(PostgresDatabaseTest, AQueryPastTheDeadlineIsCancelledAndTheSessionGoesOn) {
  // Changes the limit of a session already open; the query below would sleep for 30 s.
  db_->SetTimeout(1s);
  EXPECT_EQ(db_->Timeout(), 1s);
  const std::string error = ErrorOf([&] { db_->Query("SELECT pg_sleep(30)", {}); });
  EXPECT_EQ(error, "Erro no banco de dados " + db_->Describe() +
                       ": o comando não terminou no prazo de 1 s e foi cancelado no servidor");
  // The server stopped it (a session given up would leave it sleeping), and
  // the session takes the next query.
  const auto admin = Connect(uri_);
  // The text is compared whole, so this query, which merely contains the other, does not count
  // itself.
  const QueryResult activity = admin->Query(
      "SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query = 'SELECT pg_sleep(30)'", {});
  EXPECT_EQ(activity.rows[0][0], Variant(int64_t{0}));
  EXPECT_EQ(db_->Query("SELECT 42", {}).rows[0][0], Variant(int64_t{42}));
  // A limit of zero is refused with an exception.
  EXPECT_THROW(db_->SetTimeout(0ms), Exception);
}

TEST_F(PostgresDatabaseTest, AServerThatStopsAnsweringIsGivenUpWithinTheDeadline) {
  const testing::UriParts parts = SplitTestUri(uri_);
  TcpRelay relay(parts.host, parts.port);
  testing::UriParts through = parts;
  through.host = "127.0.0.1";
  through.port = relay.port();
  const auto db = Connect(JoinTestUri(through), true, 1s);
  // Shows that the relay carries queries, so the failure below comes from the freeze and not from
  // the connecting.
  ASSERT_EQ(db->Query("SELECT 1", {}).rows.size(), 1u);
  relay.Freeze();  // neither the query nor the cancel request reaches the server now
  const std::string error = ErrorOf([&] { db->Query("SELECT 2", {}); });
  // Unlike the query cancelled at its deadline, this one gets no confirmation from the server, so
  // the session itself is given up and later queries are refused.
  EXPECT_EQ(error, "Erro no banco de dados " + db->Describe() +
                       ": o servidor não respondeu no prazo de 1 s; a conexão foi encerrada");
  const std::string later = ErrorOf([&] { db->Query("SELECT 3", {}); });
  EXPECT_TRUE(Has(later, "foi encerrada")) << later;
}

TEST_F(PostgresDatabaseTest, ConnectingToAServerThatNeverAnswersEndsAtTheDeadline) {
  const testing::UriParts parts = SplitTestUri(uri_);
  TcpRelay relay(parts.host, parts.port);
  // Frozen before anyone connects, so it is the connecting that must run out of time.
  relay.Freeze();
  testing::UriParts through = parts;
  through.host = "127.0.0.1";
  through.port = relay.port();
  const std::string error = ErrorOf([&] { Connect(JoinTestUri(through), false, 1s); });
  // Written out by hand, because the constructor failed and there is no object to ask for
  // Describe.
  EXPECT_EQ(error, "Não foi possível conectar ao servidor PostgreSQL postgresql://" + parts.user + "@127.0.0.1:" +
                       std::to_string(relay.port()) + "/" + parts.dbname + ": o servidor não respondeu em 1 s.");
}

}  // namespace
}  // namespace trct
