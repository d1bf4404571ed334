// The SQLite backend: binding, reading by declared type, the one-statement
// rule, errors that name what is wrong, the read-only open, the kept
// statements and the read that spans several queries.
#include "runtime/data/sqlite/sqlite_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_database.h"

namespace trct {
namespace {

using testing::TempDatabase;

using trct::support::ErrorOf;

// Binary mode keeps the bytes as they are on disk, with no line-end translation, so two results
// can be compared to tell whether the file changed.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first row fills all the columns, and the second leaves all but ID and VALOR null. VALOR
// holds 50 in one row and 12.34 in the other, because SQLite stores the whole number as an integer
// and the other as a float.
const char* kTable =
    "CREATE TABLE T (ID INTEGER, DIA DATE, VALOR NUMERIC(15,2), NOME VARCHAR(20), FATOR REAL, CARIMBO TIMESTAMP);"
    "INSERT INTO T VALUES (1, '2024-03-05', 50, 'Ana', 2, '2024-03-05 10:30:00');"
    "INSERT INTO T VALUES (2, NULL, 12.34, NULL, NULL, NULL);";

TEST(SqliteDatabase, NamedParametersTakeTheValuesInOrderOfFirstAppearance) {
  TempDatabase t("");
  // :pB appears first, so it takes the first value; its second use takes
  // the same value, not a third one.
  const QueryResult r = t.db().Query("SELECT :pB - :pA, :pB, :pA * 10", {Variant(10), Variant(3)});
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsInt64(), 7);
  EXPECT_EQ(r.rows[0][1].AsInt64(), 10);
  EXPECT_EQ(r.rows[0][2].AsInt64(), 30);
}

struct BindCase {
  const char* name;
  Variant value;
  const char* storage;  // typeof() of the bound value
  const char* text;     // the bound value read as text ("" for null)
};

class BindKinds : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindKinds, EachKindIsBoundAsItsSqlValue) {
  TempDatabase t("");
  // The one value serves both uses of :p, so its storage class and its text are seen in the same
  // row.
  const QueryResult r = t.db().Query("SELECT typeof(:p), CAST(:p AS TEXT)", {GetParam().value});
  EXPECT_EQ(r.rows[0][0].AsString(), GetParam().storage);
  EXPECT_EQ(r.rows[0][1].AsString(), GetParam().text);
}

// 9000000000 does not fit in 32 bits, so the integer must be bound as 64. Day 45356 is 2024-03-05,
// and the fraction 0.4375 is 10.5 hours, hence 10:30:00. A date with no fraction is written
// without a time, and booleans become 1 and 0.
INSTANTIATE_TEST_SUITE_P(SqliteDatabase, BindKinds,
                         ::testing::Values(BindCase{"Integer", Variant(int64_t{9000000000}), "integer", "9000000000"},
                                           BindCase{"Float", Variant(2.5), "real", "2.5"},
                                           BindCase{"Text", Variant("São Paulo"), "text", "São Paulo"},
                                           BindCase{"Date", Variant::FromDateTime(45356), "text", "2024-03-05"},
                                           BindCase{"DateWithTime", Variant::FromDateTime(45356.4375), "text",
                                                    "2024-03-05 10:30:00"},
                                           BindCase{"BooleanTrue", Variant(true), "integer", "1"},
                                           BindCase{"BooleanFalse", Variant(false), "integer", "0"},
                                           BindCase{"Null", Variant(), "null", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SqliteDatabase, ColumnsAreReadByTheirDeclaredType) {
  TempDatabase t(kTable);
  // The last column, ID + 1, is an expression, for which SQLite reports no declared type.
  const QueryResult r = t.db().Query("SELECT ID, DIA, VALOR, NOME, FATOR, CARIMBO, ID + 1 FROM T ORDER BY ID", {});
  ASSERT_EQ(r.rows.size(), 2u);
  const auto& first = r.rows[0];
  EXPECT_EQ(first[0].kind(), Variant::Kind::Integer);
  EXPECT_EQ(first[1], Variant::FromDateTime(EncodeDate(2024, 3, 5)));
  // SQLite keeps 50 in a NUMERIC column as an integer; it is money, so a Float.
  EXPECT_EQ(first[2], Variant(50.0));
  EXPECT_EQ(first[3], Variant("Ana"));
  EXPECT_EQ(first[4], Variant(2.0));
  // The timestamp is the day number plus the part of the day gone by: 10:30 is 10.5 / 24 = 0.4375.
  EXPECT_EQ(first[5], Variant::FromDateTime(EncodeDate(2024, 3, 5) + 0.4375));
  EXPECT_EQ(first[6], Variant(int64_t{2}));  // an expression: as stored
  const auto& second = r.rows[1];
  EXPECT_TRUE(second[1].IsNull());
  // The same column gives a Float here too, so its kind does not change from row to row with the
  // way SQLite stored each value.
  EXPECT_EQ(second[2], Variant(12.34));
  EXPECT_TRUE(second[3].IsNull());
}

TEST(SqliteDatabase, ColumnNamesAreThoseOfTheSelectListAliasesIncluded) {
  TempDatabase t(kTable);
  // The qualifier X is dropped from X.ID, NomeFunc is an alias given without AS and keeps its
  // case, and the unnamed expression goes by its own text.
  const QueryResult r = t.db().Query("SELECT X.ID, X.NOME NomeFunc, count(*) FROM T X", {});
  EXPECT_EQ(r.columns, (std::vector<std::string>{"ID", "NomeFunc", "count(*)"}));
}

TEST(SqliteDatabase, ADateColumnHoldingAnotherTextNamesTheColumnAndTheText) {
  // SQLite does not check a text against the type DATE, so the insert succeeds and the wrong value
  // can only be noticed when it is read.
  TempDatabase t("CREATE TABLE T (DATARESC DATE); INSERT INTO T VALUES ('31/12/2024');");
  const std::string error = ErrorOf([&] { t.db().Query("SELECT DATARESC FROM T", {}); });
  EXPECT_NE(error.find("DATARESC"), std::string::npos) << error;
  EXPECT_NE(error.find("31/12/2024"), std::string::npos) << error;
}

TEST(SqliteDatabase, ABlobIsRejectedNamingTheColumn) {
  TempDatabase t("CREATE TABLE T (FOTO BLOB); INSERT INTO T VALUES (x'0102');");
  EXPECT_NE(ErrorOf([&] { t.db().Query("SELECT FOTO FROM T", {}); }).find("FOTO"), std::string::npos);
}

TEST(SqliteDatabase, ATextWithASecondStatementIsRejectedAndNotRun) {
  TempDatabase t(kTable);
  // SQLite prepares just the first statement of a text and hands back the rest, so what follows
  // has to be looked at before anything runs. The count of 2 afterwards shows that the DELETE did
  // not.
  const std::string error = ErrorOf([&] { t.db().Query("SELECT 1; DELETE FROM T", {}); });
  EXPECT_NE(error.find("mais de um comando"), std::string::npos) << error;
  EXPECT_EQ(t.db().Query("SELECT count(*) FROM T", {}).rows[0][0].AsInt64(), 2);
}

TEST(SqliteDatabase, TheStatementObserverSeesEveryStatementRunAsPreparedAndStopsWhenCleared) {
  TempDatabase t(kTable);
  // The observer is set on a connection of the test's own to the same file, so statements run
  // through the shared one are not recorded.
  SqliteDatabase db(t.file().string(), false);
  std::vector<std::string> seen;
  // The observer keeps a reference to the vector, which must outlive its use. It is cleared
  // further down with a null function.
  db.SetStatementObserver([&seen](const std::string& sql) { seen.push_back(sql); });
  db.Query("SELECT NOME FROM T WHERE ID = :pId", {Variant(1)});
  db.Query("SELECT count(*) FROM T", {});
  EXPECT_NE(ErrorOf([&] { db.Query("SELECT 1; DELETE FROM T", {}); }), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"SELECT NOME FROM T WHERE ID = :pId", "SELECT count(*) FROM T"}))
      << "values stay bound, not written into the text; a refused text is never run";
  db.SetStatementObserver(nullptr);
  db.Query("SELECT 2", {});
  EXPECT_EQ(seen.size(), 2u);
}

TEST(SqliteDatabase, BlanksCommentsAndSemicolonsMayFollowTheStatement) {
  TempDatabase t("");
  // After the first semicolon come only blanks, two comments and another semicolon, so there is no
  // second statement to refuse.
  const QueryResult r = t.db().Query("SELECT 1;  -- the end\n /* a note */ ;\n", {});
  EXPECT_EQ(r.rows[0][0].AsInt64(), 1);
}

TEST(SqliteDatabase, AWrongNumberOfValuesNamesBothCounts) {
  TempDatabase t("");
  // Too many values are refused just as too few would be, since dropping the third in silence
  // would hide a mismatch between query and caller.
  const std::string error = ErrorOf([&] { t.db().Query("SELECT :pA, :pB", {Variant(1), Variant(2), Variant(3)}); });
  EXPECT_NE(error.find("2 parâmetro"), std::string::npos) << error;
  EXPECT_NE(error.find("3 valor"), std::string::npos) << error;
}

TEST(SqliteDatabase, AMissingTableOrColumnIsNamedWithTheFile) {
  TempDatabase t(kTable);
  const std::string table = ErrorOf([&] { t.db().Query("SELECT * FROM RESCISAOX", {}); });
  // Finding the text at position 0, with the search limited to that position, checks that the
  // message begins with it.
  EXPECT_EQ(table.rfind("Erro no banco de dados " + t.file().string() + ": ", 0), 0u) << table;
  EXPECT_NE(table.find("RESCISAOX"), std::string::npos) << table;
  const std::string column = ErrorOf([&] { t.db().Query("SELECT DATARESCX FROM T", {}); });
  EXPECT_NE(column.find("DATARESCX"), std::string::npos) << column;
}

TEST(SqliteDatabase, ExecuteReportsTheFailingStatement) {
  TempDatabase t("");
  const std::string error = ErrorOf([&] { t.db().Execute("CREATE TABLE A (X INTEGER); INSERT INTO B VALUES (1);"); });
  EXPECT_NE(error.find("Erro no banco de dados"), std::string::npos) << error;
  EXPECT_NE(error.find("B"), std::string::npos) << error;
}

TEST(SqliteDatabase, WithoutCreateAMissingFileIsNamedAndNotMade) {
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "trct-nao-existe.sqlite";
  // A file left by an earlier run would let the opening succeed, so it is removed first.
  std::filesystem::remove(missing);
  const std::string error = ErrorOf([&] { OpenDatabase(missing.string(), false); });
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(SqliteDatabase, AFileThatIsNotADatabaseIsRefusedOnOpening) {
  TempDatabase t("");
  const std::filesystem::path text = t.file().parent_path() / "notas.txt";
  // The stream is a temporary, destroyed at the end of this statement, so the text is written out
  // and the file closed before it is opened as a database.
  std::ofstream(text) << "isto não é um banco de dados, mas um texto comprido o bastante para o cabeçalho";
  // SQLite itself does not read the file when it opens it, so OpenDatabase has to make it do so
  // for the error to come here and not at the first query.
  const std::string error = ErrorOf([&] { OpenDatabase(text.string(), false); });
  EXPECT_NE(error.find(text.string()), std::string::npos) << error;
}

TEST(SqliteDatabase, OpenedWithoutCreateTheFileCannotBeChanged) {
  TempDatabase t(kTable);
  t.Reopen(false);
  // The bytes are taken after the reopening, so only what the refused commands might write could
  // make them differ.
  const std::string before = FileBytes(t.file());
  EXPECT_NE(ErrorOf([&] { t.db().Query("UPDATE T SET NOME = 'Bia'", {}); }), "");
  EXPECT_NE(ErrorOf([&] { t.db().Execute("DELETE FROM T"); }), "");
  EXPECT_EQ(t.db().Query("SELECT NOME FROM T WHERE ID = 1", {}).rows[0][0], Variant("Ana"));
  EXPECT_EQ(FileBytes(t.file()), before);
}

TEST(SqliteDatabase, DescribeGivesTheFile) {
  TempDatabase t("");
  EXPECT_EQ(t.db().Describe(), t.file().string());
}

// Another process's connection to the same file, which waits for no lock:
// a write answers SQLITE_BUSY at once while a read holds the file.
class OtherConnection {
 public:
  explicit OtherConnection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      throw std::runtime_error("cannot open " + file.string());
    }
  }
  ~OtherConnection() { sqlite3_close(db_); }
  // The destructor closes the handle, so a copy would close the same one twice.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // The result code of running the script.
  int Run(const char* script) { return sqlite3_exec(db_, script, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

// A sink that keeps the first column of every row and, when told to, stops
// the query by raising on a given row (1-based).
struct FirstColumn final : RowSink {
  std::vector<Variant> values;
  // Zero never stops the query, because rows are counted from 1.
  size_t stopAt = 0;
  void Columns(const std::vector<std::string>&) override {}
  void Row(std::vector<Variant>& row) override {
    // The check comes before the value is kept, so stopping at row 2 leaves one value in the list.
    if (values.size() + 1 == stopAt) throw Exception("leitura interrompida");
    values.push_back(row.at(0));
  }
};

TEST(SqliteStatements, AQueryStoppedByItsReaderStartsAfreshNextTimeAndHoldsNoLock) {
  TempDatabase t(kTable);
  t.Reopen(false);
  const std::string sql = "SELECT ID FROM T ORDER BY ID";
  FirstColumn stopped;
  stopped.stopAt = 2;
  // The reader's own exception must come out of Stream unchanged, not wrapped as a database error.
  EXPECT_EQ(ErrorOf([&] { t.db().Stream(sql, {}, stopped); }), "leitura interrompida");
  ASSERT_EQ(stopped.values.size(), 1u);
  // The kept statement is reset: nobody holds the file, and the same text
  // reads from the first row again.
  OtherConnection other(t.file());
  // A statement left halfway still holds a shared lock on the file, and this insert would then
  // answer SQLITE_BUSY.
  EXPECT_EQ(other.Run("INSERT INTO T (ID) VALUES (3)"), SQLITE_OK);
  const QueryResult again = t.db().Query(sql, {});
  ASSERT_EQ(again.rows.size(), 3u);
  // Carried on from where it was stopped, the kept statement would not give ID 1 first.
  EXPECT_EQ(again.rows[0][0].AsInt64(), 1);
  EXPECT_EQ(again.rows[2][0].AsInt64(), 3);
}

TEST(SqliteStatements, AKeptStatementTakesEachQuerysOwnValues) {
  TempDatabase t(kTable);
  // :pTexto comes before :pId in the text, so the values are given as the text and then the ID.
  const std::string sql = "SELECT ID, :pTexto FROM T WHERE ID = :pId";
  for (int round = 0; round < 2; ++round) {
    const QueryResult ana = t.db().Query(sql, {Variant("primeiro " + std::to_string(round)), Variant(1)});
    ASSERT_EQ(ana.rows.size(), 1u);
    EXPECT_EQ(ana.rows[0][1], Variant("primeiro " + std::to_string(round)));
    // The null must replace the text bound by the query before it: a binding left over would show
    // here as "primeiro".
    const QueryResult second = t.db().Query(sql, {Variant(), Variant(2)});
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ(second.rows[0][0].AsInt64(), 2);
    EXPECT_TRUE(second.rows[0][1].IsNull());
    // A run that finds no row must also leave the statement ready, because the next round uses the
    // same text again.
    EXPECT_TRUE(t.db().Query(sql, {Variant("x"), Variant(9)}).rows.empty());
  }
}

TEST(SqliteStatements, TwoQueriesOfTheSameTextRunAtOnce) {
  TempDatabase t(kTable + std::string("INSERT INTO T (ID) VALUES (3);"));
  const std::string sql = "SELECT ID FROM T WHERE ID >= :pDesde ORDER BY ID";
  // Every row of the outer query runs the same text from that row on.
  struct Nested final : RowSink {
    Database* db = nullptr;
    const std::string* sql = nullptr;
    std::vector<std::string> seen;
    void Columns(const std::vector<std::string>&) override {}
    void Row(std::vector<Variant>& row) override {
      std::string inner;
      for (const auto& r : db->Query(*sql, {row[0]}).rows) inner += std::to_string(r[0].AsInt64());
      seen.push_back(std::to_string(row[0].AsInt64()) + ":" + inner);
    }
  } nested;
  // A local struct cannot use the variables of the function around it, so the connection and the
  // text are handed over as pointers.
  nested.db = &t.db();
  nested.sql = &sql;
  t.db().Stream(sql, {Variant(1)}, nested);
  // While the outer query stands on a row, its statement cannot be lent to the inner one without
  // losing its place. From row 1 the inner query reads 1, 2 and 3, from row 2 it reads 2 and 3,
  // and from row 3 only 3.
  EXPECT_EQ(nested.seen, (std::vector<std::string>{"1:123", "2:23", "3:3"}));
  EXPECT_EQ(t.db().Query(sql, {Variant(2)}).rows.size(), 2u);
}

TEST(SqliteStatements, MoreTextsThanAreKeptAllRunAndTheFirstRunsAgain) {
  TempDatabase t("");
  // Twice the number kept plus one overflows the cache within a round, so the second round begins
  // with texts that may have been dropped and must be prepared again.
  const size_t texts = SqliteDatabase::kCachedStatements * 2 + 1;
  for (size_t round = 0; round < 2; ++round) {
    for (size_t i = 0; i < texts; ++i) {
      // The number is written into the text to make each one different, while the round is bound,
      // so a stale value or a wrong statement would change the sum.
      const QueryResult r = t.db().Query("SELECT " + std::to_string(i) + " + :pMais", {Variant(int64_t(round))});
      ASSERT_EQ(r.rows.size(), 1u);
      EXPECT_EQ(r.rows[0][0].AsInt64(), static_cast<int64_t>(i + round));
    }
  }
}

TEST(SqliteStatements, AKeptStatementFollowsAChangeOfSchemaAndDoesNotBlockIt) {
  TempDatabase t(kTable);
  const std::string sql = "SELECT * FROM T ORDER BY ID";
  EXPECT_EQ(t.db().Query(sql, {}).columns.size(), 6u);
  t.db().Execute("ALTER TABLE T ADD COLUMN EXTRA DATE; UPDATE T SET EXTRA = '2024-01-02';");
  // SQLite works out the * when it prepares a statement, so the kept one has to be prepared again,
  // and its column list renewed, to show the seventh column.
  const QueryResult wider = t.db().Query(sql, {});
  ASSERT_EQ(wider.columns.size(), 7u);
  EXPECT_EQ(wider.columns[6], "EXTRA");
  EXPECT_EQ(wider.rows[0][6], Variant::FromDateTime(EncodeDate(2024, 1, 2)));  // read by its declared type
  t.db().Execute("DROP TABLE T");  // a statement still running would lock the table
  const std::string error = ErrorOf([&] { t.db().Query(sql, {}); });
  EXPECT_NE(error.find("no such table: T"), std::string::npos) << error;
}

// The same text over a table made again with another declared type: the
// kept statement's columns are read by the new type.
TEST(SqliteStatements, AKeptStatementReadsItsColumnsByTheTypesOfTheSchemaItRunsOn) {
  TempDatabase t("CREATE TABLE U (ID INTEGER PRIMARY KEY, D DATE); INSERT INTO U VALUES (1, '2024-01-02');");
  const std::string sql = "SELECT D FROM U";
  EXPECT_EQ(t.db().Query(sql, {}).rows[0][0], Variant::FromDateTime(EncodeDate(2024, 1, 2)));
  // The new table stores the very same text, so only the declared type decides between a date and
  // a text. Types remembered from the first run would still give a date.
  t.db().Execute(
      "DROP TABLE U; CREATE TABLE U (ID INTEGER PRIMARY KEY, D TEXT); INSERT INTO U VALUES (1, '2024-01-02');");
  EXPECT_EQ(t.db().Query(sql, {}).rows[0][0], Variant(std::string("2024-01-02")));
}

// A query that never ends by itself is interrupted at the deadline and
// named; the connection goes on, and a query run from a reader's row has a
// deadline of its own while the outer one keeps its.
// A floating-point value in an INTEGER column: whole, it is the integer;
// infinite, beyond 64 bits or with a fraction, it is refused naming the
// column and the row.
TEST(SqliteDatabase, AnIntegerColumnTakesOnlyWholeNumbers) {
  // SQLite turns 3.0 into the integer 3 on storing it in this column. 9e999 is too large for a
  // double and becomes infinite, and 1e19 is above the largest 64-bit integer, about 9.22e18.
  TempDatabase t(
      "CREATE TABLE T (ID INTEGER PRIMARY KEY, N INTEGER);"
      "INSERT INTO T VALUES (1, 3.0), (2, 9e999), (3, 1e19), (4, 1.5), (5, -9e999);");
  EXPECT_EQ(t.db().Query("SELECT N FROM T WHERE ID = 1", {}).rows.at(0).at(0), Variant(int64_t{3}));
  const struct {
    int id;
    const char* shown;
  } refused[] = {{2, "inf"}, {3, "1e+19"}, {4, "1.5"}, {5, "-inf"}};
  for (const auto& c : refused) {
    EXPECT_EQ(ErrorOf([&] { t.db().Query("SELECT ID, N FROM T WHERE ID = " + std::to_string(c.id), {}); }),
              "A coluna \"N\" da tabela T (ID=" + std::to_string(c.id) + ") tem " + c.shown +
                  ", que não é um número inteiro.");
  }
}

// A text keeps the length its column declares, counted in characters and
// cut between them, and 4,096 characters without a declared length; a
// shorter text is as stored.
TEST(SqliteDatabase, ATextIsCutToItsColumnsDeclaredLength) {
  // The first text has eight characters, two of them taking two bytes. Five characters are seven
  // bytes, whereas a cut at five bytes would split the fourth character. The printf makes 5,000
  // letters, more than the 4,096 kept, and CHAR( 2 ) has blanks around its length.
  TempDatabase t(
      "CREATE TABLE T (CURTO VARCHAR(5), CODIGO CHAR( 2 ), LIVRE TEXT);"
      "INSERT INTO T VALUES ('ab\xC3\xA7\xC3\xA3ofgh', 'SPX', printf('%.5000c', 'x'));"
      "INSERT INTO T VALUES ('abc', 'S', 'y');");
  const QueryResult r =
      t.db().Query("SELECT CURTO, CODIGO, LIVRE, LIVRE || '' AS EXPRESSAO FROM T ORDER BY 1 DESC", {});
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].AsString(), "ab\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(r.rows[0][1].AsString(), "SP");
  EXPECT_EQ(r.rows[0][2].AsString(), std::string(4096, 'x'));
  EXPECT_EQ(r.rows[0][3].AsString(), std::string(4096, 'x'));
  EXPECT_EQ(r.rows[1][0].AsString(), "abc");
  EXPECT_EQ(r.rows[1][1].AsString(), "S");
}

TEST(SqliteDeadline, AnEndlessQueryIsInterruptedAndNamedAndTheConnectionGoesOn) {
  // The recursion counts up from 1 and the view asks for numbers below 0, so no row is ever
  // delivered. The deadline must therefore act inside SQLite's work, not between two rows.
  TempDatabase t(std::string(kTable) +
                 "CREATE VIEW SEM_FIM AS WITH RECURSIVE R(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM R)"
                 " SELECT N FROM R WHERE N < 0;");
  const std::string file = t.file().string();
  SqliteDatabase db(file, false, std::chrono::milliseconds(300));
  const auto started = std::chrono::steady_clock::now();
  const std::string error = ErrorOf([&] { db.Query("SELECT N FROM SEM_FIM", {}); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The 300 milliseconds are told in seconds with a decimal comma, as 0,3 s.
  EXPECT_EQ(error, "Erro no banco de dados " + file +
                       ": a consulta não terminou no prazo de 0,3 s e foi interrompida: \"SELECT N FROM SEM_FIM\"");
  // The bound is far above the deadline so that a slow or busy machine does not fail the test.
  EXPECT_LT(seconds, 30.0) << "the query ran on";
  EXPECT_EQ(db.Query("SELECT count(*) FROM T", {}).rows.at(0).at(0).AsInt64(), 2);

  struct Nested final : RowSink {
    SqliteDatabase& db;
    std::string inner;
    explicit Nested(SqliteDatabase& d) : db(d) {}
    void Columns(const std::vector<std::string>&) override {}
    void Row(std::vector<Variant>&) override {
      inner = ErrorOf([&] { db.Query("SELECT N FROM SEM_FIM", {}); });
    }
  } nested(db);
  // The table has two rows and each waits out an inner deadline of about 300 ms, together longer
  // than the outer query's own 300 ms. Stream must still return without raising.
  db.Stream("SELECT ID FROM T", {}, nested);
  EXPECT_NE(nested.inner.find("foi interrompida"), std::string::npos) << nested.inner;
}

TEST(SqliteDeadline, ALongQueryHeadIsCutOnOneLine) {
  TempDatabase t(kTable);
  SqliteDatabase db(t.file().string(), false, std::chrono::milliseconds(100));
  const std::string sql =
      "WITH RECURSIVE R(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM R)\n\n   SELECT N FROM R "
      "WHERE N < 0 AND 'um texto longo o bastante para passar do limite' <> ''";
  const std::string error = ErrorOf([&] { db.Query(sql, {}); });
  // The line breaks and the blanks after them become one space, and the text stops at the second
  // FROM R with an ellipsis, before its WHERE.
  EXPECT_NE(error.find("interrompida: \"WITH RECURSIVE R(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM R) SELECT N FROM "
                       "R…\""),
            std::string::npos)
      << error;
}

TEST(SqliteRead, AReadHoldsTheFileFromItsFirstQueryToItsLastEnd) {
  TempDatabase t(kTable);
  t.Reopen(false);
  OtherConnection other(t.file());
  const std::string count = "SELECT count(*) FROM T";
  // Without a read each query lets the file go when it ends.
  EXPECT_EQ(t.db().Query(count, {}).rows[0][0].AsInt64(), 2);
  EXPECT_EQ(other.Run("INSERT INTO T (ID) VALUES (3)"), SQLITE_OK);

  // The BUSY answers below rely on SQLite's rollback journal, where a reader's shared lock keeps a
  // writer from committing. In write-ahead logging a reader would not hold the writer back.
  t.db().BeginRead();
  EXPECT_EQ(t.db().Query(count, {}).rows[0][0].AsInt64(), 3);
  EXPECT_EQ(other.Run("INSERT INTO T (ID) VALUES (4)"), SQLITE_BUSY);
  // Reads are counted: this one makes two, and the end after it brings the count back to one, so
  // the file stays held.
  t.db().BeginRead();
  t.db().EndRead();  // an inner read ends, the outer one holds on
  EXPECT_EQ(other.Run("INSERT INTO T (ID) VALUES (4)"), SQLITE_BUSY);
  // The count is still 3, because the refused inserts left nothing behind.
  EXPECT_EQ(t.db().Query(count, {}).rows[0][0].AsInt64(), 3);
  t.db().EndRead();
  EXPECT_EQ(other.Run("INSERT INTO T (ID) VALUES (4)"), SQLITE_OK);
  EXPECT_EQ(t.db().Query(count, {}).rows[0][0].AsInt64(), 4);
  t.db().EndRead();  // one end too many does nothing
  EXPECT_EQ(other.Run("INSERT INTO T (ID) VALUES (5)"), SQLITE_OK);
}

TEST(SqliteRead, AReadInsideAScriptsTransactionLeavesItToTheScript) {
  TempDatabase t(kTable);
  t.db().Execute("BEGIN");
  // SQLite does not allow a transaction inside another, so the read must notice the one already
  // open and join it without a BEGIN of its own.
  t.db().BeginRead();
  t.db().Execute("INSERT INTO T (ID) VALUES (3)");
  t.db().EndRead();
  t.db().Execute("ROLLBACK");  // still open after the read: the script's to end
  // Had the end of the read committed the insert, ROLLBACK would have found no transaction and the
  // count would be 3.
  EXPECT_EQ(t.db().Query("SELECT count(*) FROM T", {}).rows[0][0].AsInt64(), 2);
}

TEST(DefaultDatabase, WithoutAConnectionRaises) {
  // The default may have been set by an earlier test in the same process, so it is cleared first.
  SetDefaultDatabase(nullptr);
  EXPECT_EQ(ErrorOf([] { DefaultDatabase(); }), "Nenhum banco de dados conectado.");
}

}  // namespace
}  // namespace trct
