// The SQLite backend: binding, reading by declared type, the one-statement
// rule, errors that name what is wrong, and the read-only open.
#include "runtime/data/sqlite_database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "tests/data/temp_database.h"

namespace trct {
namespace {

using testing::TempDatabase;

// The message of the Exception that `action` raises ("" when none).
template <class F>
std::string ErrorOf(F action) {
  // Only Exception is turned into a message. One of another type passes through and fails the test
  // that called. As "" stands for no error, a test that expects some error compares with "" for
  // inequality.
  try {
    action();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

// Gives the file's exact bytes, with no translation of line ends, for a comparison before and
// after.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The second row is null in all but ID and VALOR, so the null and the filled case of a column can
// be read from one table. Changing the number of rows breaks the tests that expect a count of 2.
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

// The expected storage class and text belong to the value after binding, not to its kind: a
// boolean, for one, is expected as an integer.
struct BindCase {
  const char* name;
  Variant value;
  const char* storage;  // typeof() of the bound value
  const char* text;     // the bound value read as text ("" for null)
};

class BindKinds : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindKinds, EachKindIsBoundAsItsSqlValue) {
  TempDatabase t("");
  // typeof shows how SQLite holds the bound value and the cast shows what it holds; neither needs
  // a table.
  const QueryResult r = t.db().Query("SELECT typeof(:p), CAST(:p AS TEXT)", {GetParam().value});
  EXPECT_EQ(r.rows[0][0].AsString(), GetParam().storage);
  EXPECT_EQ(r.rows[0][1].AsString(), GetParam().text);
}

// The pair of dates differs only in the fraction: 45356 gives the day alone, while 45356.4375 adds
// 10:30:00. The last argument builds each test's name from the row, so a failure says which kind
// it was.
INSTANTIATE_TEST_SUITE_P(
    SqliteDatabase, BindKinds,
    ::testing::Values(BindCase{"Integer", Variant(int64_t{9000000000}), "integer", "9000000000"},
                      BindCase{"Float", Variant(2.5), "real", "2.5"},
                      BindCase{"Text", Variant("São Paulo"), "text", "São Paulo"},
                      BindCase{"Date", Variant::FromDateTime(45356), "text", "2024-03-05"},
                      BindCase{"DateWithTime", Variant::FromDateTime(45356.4375), "text", "2024-03-05 10:30:00"},
                      BindCase{"BooleanTrue", Variant(true), "integer", "1"},
                      BindCase{"BooleanFalse", Variant(false), "integer", "0"},
                      BindCase{"Null", Variant(), "null", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SqliteDatabase, ColumnsAreReadByTheirDeclaredType) {
  TempDatabase t(kTable);
  // The list mixes declared columns with one expression, so both ways of reading are seen in the
  // same row.
  const QueryResult r = t.db().Query("SELECT ID, DIA, VALOR, NOME, FATOR, CARIMBO, ID + 1 FROM T ORDER BY ID", {});
  ASSERT_EQ(r.rows.size(), 2u);
  const auto& first = r.rows[0];
  EXPECT_EQ(first[0].kind(), Variant::Kind::Integer);
  EXPECT_EQ(first[1], Variant::FromDateTime(EncodeDate(2024, 3, 5)));
  // SQLite keeps 50 in a NUMERIC column as an integer; it is money, so a Float.
  EXPECT_EQ(first[2], Variant(50.0));
  EXPECT_EQ(first[3], Variant("Ana"));
  EXPECT_EQ(first[4], Variant(2.0));
  // 10:30 is 10.5 hours, and 10.5 / 24 is 0.4375 of a day.
  EXPECT_EQ(first[5], Variant::FromDateTime(EncodeDate(2024, 3, 5) + 0.4375));
  EXPECT_EQ(first[6], Variant(int64_t{2}));  // an expression: as stored
  const auto& second = r.rows[1];
  EXPECT_TRUE(second[1].IsNull());
  EXPECT_EQ(second[2], Variant(12.34));
  EXPECT_TRUE(second[3].IsNull());
}

TEST(SqliteDatabase, ColumnNamesAreThoseOfTheSelectListAliasesIncluded) {
  TempDatabase t(kTable);
  // Without GROUP BY the count makes this a single row, but only the names matter here. They must
  // be as the select list has them, in the same order and letter case.
  const QueryResult r = t.db().Query("SELECT X.ID, X.NOME NomeFunc, count(*) FROM T X", {});
  EXPECT_EQ(r.columns, (std::vector<std::string>{"ID", "NomeFunc", "count(*)"}));
}

TEST(SqliteDatabase, ADateColumnHoldingAnotherTextNamesTheColumnAndTheText) {
  TempDatabase t("CREATE TABLE T (DATARESC DATE); INSERT INTO T VALUES ('31/12/2024');");
  // The query itself is valid SQL; it is the conversion of the stored text to a date that raises,
  // so the message has to bring both the column and the text.
  const std::string error = ErrorOf([&] { t.db().Query("SELECT DATARESC FROM T", {}); });
  EXPECT_NE(error.find("DATARESC"), std::string::npos) << error;
  EXPECT_NE(error.find("31/12/2024"), std::string::npos) << error;
}

TEST(SqliteDatabase, ABlobIsRejectedNamingTheColumn) {
  TempDatabase t("CREATE TABLE T (FOTO BLOB); INSERT INTO T VALUES (x'0102');");
  // The whole table is one row with a blob of two bytes. The search fails with npos both when
  // nothing raised and when the message leaves the column out.
  EXPECT_NE(ErrorOf([&] { t.db().Query("SELECT FOTO FROM T", {}); }).find("FOTO"), std::string::npos);
}

TEST(SqliteDatabase, ATextWithASecondStatementIsRejectedAndNotRun) {
  TempDatabase t(kTable);
  const std::string error = ErrorOf([&] { t.db().Query("SELECT 1; DELETE FROM T", {}); });
  EXPECT_NE(error.find("mais de um comando"), std::string::npos) << error;
  EXPECT_EQ(t.db().Query("SELECT count(*) FROM T", {}).rows[0][0].AsInt64(), 2);
}

TEST(SqliteDatabase, TheStatementObserverSeesEveryStatementRunAsPreparedAndStopsWhenCleared) {
  TempDatabase t(kTable);
  SqliteDatabase db(t.file().string(), false);
  std::vector<std::string> seen;
  // Set on a connection of its own, so the statements that the fixture runs are not recorded.
  db.SetStatementObserver([&seen](const std::string& sql) { seen.push_back(sql); });
  db.Query("SELECT NOME FROM T WHERE ID = :pId", {Variant(1)});
  db.Query("SELECT count(*) FROM T", {});
  // This refused text comes between two accepted queries and the check, so an observer called
  // before the refusal would add a third entry.
  EXPECT_NE(ErrorOf([&] { db.Query("SELECT 1; DELETE FROM T", {}); }), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"SELECT NOME FROM T WHERE ID = :pId", "SELECT count(*) FROM T"}))
      << "values stay bound, not written into the text; a refused text is never run";
  db.SetStatementObserver(nullptr);
  db.Query("SELECT 2", {});
  EXPECT_EQ(seen.size(), 2u);
}

TEST(SqliteDatabase, BlanksCommentsAndSemicolonsMayFollowTheStatement) {
  TempDatabase t("");
  // The tail must be read past its blanks and comments before it can be judged; a plain test for
  // text after the semicolon would refuse this query.
  const QueryResult r = t.db().Query("SELECT 1;  -- the end\n /* a note */ ;\n", {});
  EXPECT_EQ(r.rows[0][0].AsInt64(), 1);
}

TEST(SqliteDatabase, AWrongNumberOfValuesNamesBothCounts) {
  TempDatabase t("");
  const std::string error = ErrorOf([&] {
    t.db().Query("SELECT :pA, :pB", {Variant(1), Variant(2), Variant(3)});
  });
  // Searching up to the noun's stem accepts a singular or a plural ending after each count.
  EXPECT_NE(error.find("2 parâmetro"), std::string::npos) << error;
  EXPECT_NE(error.find("3 valor"), std::string::npos) << error;
}

TEST(SqliteDatabase, AMissingTableOrColumnIsNamedWithTheFile) {
  TempDatabase t(kTable);
  const std::string table = ErrorOf([&] { t.db().Query("SELECT * FROM RESCISAOX", {}); });
  // Position 0 ties the match to the start of the message: the fixed words, the file, a colon,
  // then the reason.
  EXPECT_EQ(table.rfind("Erro no banco de dados " + t.file().string() + ": ", 0), 0u) << table;
  EXPECT_NE(table.find("RESCISAOX"), std::string::npos) << table;
  const std::string column = ErrorOf([&] { t.db().Query("SELECT DATARESCX FROM T", {}); });
  EXPECT_NE(column.find("DATARESCX"), std::string::npos) << column;
}

TEST(SqliteDatabase, ExecuteReportsTheFailingStatement) {
  TempDatabase t("");
  // Table A is made without trouble, so what is reported is the second statement of the script.
  const std::string error = ErrorOf([&] { t.db().Execute("CREATE TABLE A (X INTEGER); INSERT INTO B VALUES (1);"); });
  EXPECT_NE(error.find("Erro no banco de dados"), std::string::npos) << error;
  EXPECT_NE(error.find("B"), std::string::npos) << error;
}

TEST(SqliteDatabase, WithoutCreateAMissingFileIsNamedAndNotMade) {
  const std::filesystem::path missing = std::filesystem::temp_directory_path() / "trct-nao-existe.sqlite";
  // Clears what an earlier run may have left, so that the last check speaks of this opening alone.
  std::filesystem::remove(missing);
  const std::string error = ErrorOf([&] { OpenDatabase(missing.string(), false); });
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(SqliteDatabase, AFileThatIsNotADatabaseIsRefusedOnOpening) {
  TempDatabase t("");
  const std::filesystem::path text = t.file().parent_path() / "notas.txt";
  // The temporary stream closes the file at the end of the statement; otherwise the opening below
  // could find it empty.
  std::ofstream(text) << "isto não é um banco de dados, mas um texto comprido o bastante para o cabeçalho";
  const std::string error = ErrorOf([&] { OpenDatabase(text.string(), false); });
  EXPECT_NE(error.find(text.string()), std::string::npos) << error;
}

TEST(SqliteDatabase, OpenedWithoutCreateTheFileCannotBeChanged) {
  TempDatabase t(kTable);
  t.Reopen(false);
  // Read after the reopening and before the first attempt to write, so any byte that differs later
  // comes from those attempts.
  const std::string before = FileBytes(t.file());
  EXPECT_NE(ErrorOf([&] { t.db().Query("UPDATE T SET NOME = 'Bia'", {}); }), "");
  EXPECT_NE(ErrorOf([&] { t.db().Execute("DELETE FROM T"); }), "");
  // The connection still answers after two refused writes, and with the old name.
  EXPECT_EQ(t.db().Query("SELECT NOME FROM T WHERE ID = 1", {}).rows[0][0], Variant("Ana"));
  EXPECT_EQ(FileBytes(t.file()), before);
}

TEST(SqliteDatabase, DescribeGivesTheFile) {
  TempDatabase t("");
  EXPECT_EQ(t.db().Describe(), t.file().string());
}

TEST(DefaultDatabase, WithoutAConnectionRaises) {
  // Cleared first, since another test may have set a connection.
  SetDefaultDatabase(nullptr);
  EXPECT_EQ(ErrorOf([] { DefaultDatabase(); }), "Nenhum banco de dados conectado.");
}

}  // namespace
}  // namespace trct
