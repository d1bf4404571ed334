// FilterInterval: the condition text, its place in a query, and the
// arguments and selections it refuses.
//
// The conditions are also run in SQLite against a table of the numbers
// 0..30, so a test sees which rows a selection really picks, with two
// conditions joined and followed directly by ORDER BY as the report's
// queries use them.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "host/velutilinclusao.h"

namespace {

// Checks the SQL text that FilterInterval builds from a column, a selection and a type. Some cases
// compare the text itself; the Numbers fixture pastes it into a SELECT over an in-memory database
// and compares the rows that come back. The refusal cases expect an Exception, and where they read
// its message, it must quote the refused column or selection. The Filter helper fixes one column,
// the Inteiro type and a last argument of 0 for the cases that vary only the rest.
const std::vector<TvelpqTypeInclusionExV> kInteger{TvelpqTypeInclusionExV::Inteiro};

// With connective true the text starts with " AND ", so it can only follow an earlier condition;
// with false just the leading blank remains.
std::string Filter(const std::string& column, const std::string& selection, bool connective = true) {
  return FilterInterval({column}, selection, kInteger, connective, 0);
}

TEST(FilterInterval, SingleValuesAndRanges) {
  EXPECT_EQ(Filter("R.CODIGOEMPRESA", "8"), " AND (R.CODIGOEMPRESA = 8) ");
  EXPECT_EQ(Filter("R.X", "1-5;8"), " AND (R.X BETWEEN 1 AND 5 OR R.X = 8) ");
  EXPECT_EQ(Filter("CodigoFuncContr", "3", false), " (CodigoFuncContr = 3) ");
}

TEST(FilterInterval, WideRangeStaysOneCondition) {
  // The bounds are written as they are and not expanded, so the size of a range does not affect
  // the length of the text. The upper bound is also more than a signed 32-bit integer holds.
  EXPECT_EQ(Filter("R.X", "1-4294967295"), " AND (R.X BETWEEN 1 AND 4294967295) ");
}

TEST(FilterInterval, OverlappingItemsAreMerged) {
  // 1-3 and 2-6 overlap and give 1-6, then 7 touches 6 and gives 1-7. 10-12 stays apart because 8
  // and 9 are not selected, and it moves to the end because the output is ascending.
  EXPECT_EQ(Filter("R.X", "10-12; 1-3, 2-6;7"), " AND (R.X BETWEEN 1 AND 7 OR R.X BETWEEN 10 AND 12) ");
}

class Numbers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    Exec("CREATE TABLE R (A INTEGER, B INTEGER)");
    // B is A modulo 3, so B = 0 picks the multiples of three.
    for (int i = 0; i <= 30; ++i)
      Exec("INSERT INTO R VALUES (" + std::to_string(i) + ", " + std::to_string(i % 3) + ")");
  }
  void TearDown() override { sqlite3_close(db_); }

  void Exec(const std::string& sql) {
    // ASSERT_EQ leaves only Exec, not its caller: after a failed statement the caller goes on with
    // the failure recorded.
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }

  std::vector<int> Select(const std::string& conditions) {
    // R.A >= 0 holds for every row and gives the leading AND something to join. No blank is added
    // before ORDER BY, so the one that ends the condition is relied on.
    const std::string sql = "SELECT R.A FROM R WHERE R.A >= 0" + conditions + "ORDER BY R.A";
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, so the loop below is skipped and the result is empty.
    // ASSERT_EQ cannot be used here because the method returns a value.
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(db_);
    std::vector<int> rows;
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) rows.push_back(sqlite3_column_int(stmt, 0));
    // A statement left open would make sqlite3_close in TearDown fail with SQLITE_BUSY. Finalizing
    // a null statement does nothing.
    sqlite3_finalize(stmt);
    return rows;
  }

  sqlite3* db_ = nullptr;
};

TEST_F(Numbers, ConditionSelectsExactlyTheValues) {
  // 29-100 reaches past the last row, so only 29 and 30 come back from it.
  EXPECT_EQ(Select(Filter("R.A", "1-3;8;29-100")), (std::vector<int>{1, 2, 3, 8, 29, 30}));
  EXPECT_EQ(Select(Filter("R.A", "0")), (std::vector<int>{0}));
}

// Selections of every other number, from one item to far past the depth
// SQLite accepts for a chain of ORs (1000): the database takes each and
// picks exactly the values selected.
TEST_F(Numbers, ASelectionOfAnyLengthIsAcceptedAndExact) {
  // The longest selection below ends at 2 * 2499 = 4998, so the table must reach that far for
  // every selected value to have a row.
  Exec(
      "WITH RECURSIVE N(I) AS (SELECT 31 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
      "INSERT INTO R SELECT I, I % 3 FROM N");
  for (const int count : {1, 64, 65, 999, 1000, 2500}) {
    SCOPED_TRACE(count);
    std::string selection;
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
      // Steps of two keep the items from merging: a count of 3 gives "0;2;4", which stays three
      // separate conditions, where "0;1;2" would shrink to one range.
      selection += (i > 0 ? ";" : "") + std::to_string(2 * i);
      expected.push_back(2 * i);
    }
    EXPECT_EQ(Select(Filter("R.A", selection)), expected);
  }
  EXPECT_EQ(Filter("R.A", "1;3;5"), " AND (R.A = 1 OR R.A = 3 OR R.A = 5) ") << "a short list reads as written";
}

TEST_F(Numbers, TwoConditionsJoinAndStandBeforeOrderBy) {
  const std::string both = Filter("R.A", "1-10") + Filter("R.B", "0");
  // 0 and the multiples from 12 up also have B = 0 but lie outside 1-10, so both conditions must
  // hold for a row to appear.
  EXPECT_EQ(Select(both), (std::vector<int>{3, 6, 9}));
}

TEST(FilterInterval, NeedsExactlyOneColumnAndOneType) {
  EXPECT_THROW(FilterInterval({}, "1", kInteger, true, 0), Exception);
  EXPECT_THROW(FilterInterval({"A", "B"}, "1", kInteger, true, 0), Exception);
  EXPECT_THROW(FilterInterval({"A"}, "1", {}, true, 0), Exception);
  // Two types for one column are refused even when they are equal.
  EXPECT_THROW(FilterInterval({"A"}, "1", {TvelpqTypeInclusionExV::Inteiro, TvelpqTypeInclusionExV::Inteiro}, true, 0),
               Exception);
}

TEST(FilterInterval, TextSelectionIsNotSupportedForTheColumn) {
  try {
    FilterInterval({"R.NOME"}, "1", {TvelpqTypeInclusionExV::Texto}, true, 0);
    // FAIL records the failure and returns from the test; it does not throw an Exception that the
    // handler below would take for the expected one.
    FAIL();
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"R.NOME\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(FilterInterval({"R.X"}, "1", {static_cast<TvelpqTypeInclusionExV>(7)}, true, 0), Exception);
}

class FilterIntervalRejectsColumn : public ::testing::TestWithParam<const char*> {};
TEST_P(FilterIntervalRejectsColumn, RaisesNamingTheColumn) {
  const std::string column = GetParam();
  try {
    // The selection "1" is valid, so the column alone can cause the refusal.
    Filter(column, "1");
    FAIL() << "accepted " << column;
  } catch (const Exception& e) {
    // The quotes are part of the searched text. Without them the empty column would match any
    // message.
    EXPECT_NE(std::string(e.what()).find("\"" + column + "\""), std::string::npos) << e.what();
  }
}
// Covers an empty name, a leading digit, a missing part on either side of the dot, a third part,
// blanks and operators, and a letter outside ASCII.
INSTANTIATE_TEST_SUITE_P(Columns, FilterIntervalRejectsColumn,
                         ::testing::Values("", "1A", "R.", ".X", "R.X.Y", "R X", "X;DROP", "X--", "(X)", "X=1",
                                           "R.\xC3\xA7", "A-B"));

TEST(FilterInterval, AcceptsPlainAndQualifiedColumns) {
  EXPECT_NO_THROW(Filter("_x1", "1"));
  EXPECT_NO_THROW(Filter("Tab_1.Col_2", "1"));
}

// The selection is a std::string so that it can hold a NUL byte; shown is the form in which the
// message must quote it, with NUL written as \x00.
struct HostileCase {
  const char* name;
  std::string selection;
  const char* shown;
};
// gtest finds this by argument-dependent lookup and prints the case name, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const HostileCase& row, std::ostream* os) { *os << row.name; }
class FilterIntervalRejectsSelection : public ::testing::TestWithParam<HostileCase> {};
TEST_P(FilterIntervalRejectsSelection, RaisesNamingTheSelection) {
  try {
    const std::string condition = Filter("R.X", GetParam().selection);
    FAIL() << "accepted " << GetParam().shown << " as" << condition;
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(std::string("\"") + GetParam().shown + "\""), std::string::npos) << e.what();
  }
}
// The explicit length 2 keeps the NUL, at which construction from the literal alone would stop.
// The en dash literals are split because a \x escape takes in every hex digit that follows, so the
// 5 would become part of it.
const HostileCase kHostile[] = {
    {"SqlStatement", "1;DROP TABLE X", "1;DROP TABLE X"},
    {"ClosingParenthesis", "1) OR (1=1", "1) OR (1=1"},
    {"OpenRange", "5-", "5-"},
    {"Empty", "", ""},
    {"RangeThenParenthesis", "1-5) OR (1=1", "1-5) OR (1=1"},
    {"DoubleDash", "1--", "1--"},
    {"SqlComment", "1/*", "1/*"},
    {"NulByte", std::string("1\0", 2), "1\\x00"},
    {"ArabicIndicDigit", "\xD9\xA3", "\xD9\xA3"},
    {"EnDash",
     "1\xE2\x80\x93"
     "5",
     "1\xE2\x80\x93"
     "5"},
    {"Hexadecimal", "0x10", "0x10"},
    {"PlusSign", "+5", "+5"},
    {"Exponent", "1e3", "1e3"},
    {"BeyondInt64", "99999999999999999999", "99999999999999999999"},
};
INSTANTIATE_TEST_SUITE_P(Selections, FilterIntervalRejectsSelection, ::testing::ValuesIn(kHostile),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
