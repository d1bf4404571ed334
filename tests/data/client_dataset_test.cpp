// The client dataset: cursor, columns, index order, ranges and key search,
// the way the report walks its termination events and vacation periods.
#include "runtime/data/client_dataset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/sysutils.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_database.h"

namespace trct {
namespace {

using trct::support::ErrorOf;

// Both arguments are taken by value and moved into the result, so a test can pass brace lists
// directly. A dataset built from this has rows but no query behind it, so Requery raises on it.
QueryResult Result(std::vector<std::string> columns, std::vector<std::vector<Variant>> rows) {
  return QueryResult{std::move(columns), std::move(rows)};
}

// The values of a column over the visible rows, in cursor order.
std::vector<int64_t> Walk(ClientDataSet& ds, const char* column) {
  std::vector<int64_t> values;
  // The reference is taken once, before the loop: a field reads whichever row the cursor stands
  // on, so the same object gives a new value after each Next.
  const TField& field = ds.FieldByName(column);
  // First makes the outcome independent of where the cursor stood, and the loop leaves the dataset
  // at Eof. Tests that check the cursor's position after a call therefore do so before they call
  // Walk. An empty range gives an empty list, since Eof is already true after First.
  for (ds.First(); !ds.Eof(); ds.Next()) values.push_back(field.AsInteger());
  return values;
}

using Ints = std::vector<int64_t>;

// Termination events of three contracts: company, contract, complement, event.
QueryResult Events() {
  // The rows are already in order of all four columns, so an index on the leading ones leaves 101
  // to 107 in sequence and an expected list can be read off the table. Contract 10 occurs in both
  // companies, and in company 1 with complements 0 and 1, so a search that compared the contract
  // alone would pick up wrong rows.
  return Result({"CODIGOEMPRESA", "CODIGOFUNCCONTR", "COMPLEMENTAR", "CODIGOEVENTO"}, {{1, 10, 0, 101},
                                                                                       {1, 10, 0, 102},
                                                                                       {1, 10, 1, 103},
                                                                                       {1, 20, 0, 104},
                                                                                       {2, 10, 0, 105},
                                                                                       {2, 10, 0, 106},
                                                                                       {2, 30, 0, 107}});
}

// --- cursor -----------------------------------------------------------------

TEST(ClientDataSetCursor, NextOnTheLastRowSetsEofAndStaysOnIt) {
  ClientDataSet ds(Result({"N"}, {{1}, {2}, {3}}));
  const TField& n = ds.FieldByName("N");
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(n.AsInteger(), 1);
  ds.Next();
  ds.Next();
  // Standing on the last row is not yet the end: two moves from row 1 reach row 3 with Eof still
  // false, and only the third sets it. A loop of "while not Eof, Next" depends on this to read the
  // last row, and to read it once.
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(n.AsInteger(), 3);
  ds.Next();
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(n.AsInteger(), 3);
  ds.Next();  // past the end stays there
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(n.AsInteger(), 3);
}

TEST(ClientDataSetCursor, LastStandsOnTheLastRowWithEof) {
  ClientDataSet ds(Result({"N"}, {{1}, {2}, {3}}));
  ds.Last();
  // Unlike reaching the last row with Next, Last sets Eof at once, so a forward loop started after
  // it would read nothing until First is called.
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 3);
  ds.First();
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(ds.FieldByName("N").AsInteger(), 1);
  EXPECT_EQ(ds.RecordCount(), 3);
}

TEST(ClientDataSetCursor, AnEmptyDatasetReadsNullEverywhere) {
  ClientDataSet ds(Result({"N", "NOME", "DIA"}, {}));
  // The three moves run one after another on the same dataset, so each is checked from the state
  // the previous one left. The member pointers share one signature, which lets a single list hold
  // them.
  for (auto move : {&ClientDataSet::First, &ClientDataSet::Last, &ClientDataSet::Next}) {
    (ds.*move)();
    EXPECT_TRUE(ds.Eof());
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_EQ(ds.RecordCount(), 0);
    // With no row to stand on, a field is null and still answers every typed read with zero or an
    // empty text instead of raising.
    for (int i = 0; i < ds.FieldCount(); ++i) {
      const TField& f = ds.Fields(i);
      EXPECT_TRUE(f.IsNull());
      EXPECT_EQ(f.AsInteger(), 0);
      EXPECT_EQ(f.AsFloat(), 0);
      EXPECT_EQ(f.AsString(), "");
      EXPECT_EQ(f.AsDateTime(), 0);
      EXPECT_TRUE(f.AsVariant().IsNull());
    }
  }
}

// --- columns ----------------------------------------------------------------

TEST(ClientDataSetColumns, NamesMatchWithoutRegardToCase) {
  testing::TempDatabase t(
      testing::PayrollSchema() +
      "INSERT INTO EVENTO VALUES (101, 'Faltas', 30050, '03.01.01', 0, 3, 4);"
      "INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (1, 'A');"
      "INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB) VALUES (1, 1);"
      "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB) VALUES (1, 10, 1);"
      "INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATARESC) VALUES (1, 10, '2024-01-31');"
      "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 0, 2, 150);");
  // Two columns come from a REFEREVENTO, one under an alias. The alias must read the 4 stored in
  // EVENTO, while the plain name must lead to the last column, position 3, so the two cannot be
  // mixed up.
  ClientDataSet ds(t.db(),
                   "SELECT R.CodigoFuncContr, R.CODIGOEVENTO, E.REFEREVENTO EventoRefer, R.REFEREVENTO"
                   "  FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = R.CODIGOEVENTO",
                   {});
  ASSERT_NE(ds.FindField("CodigoEvento"), nullptr);
  EXPECT_EQ(ds.FindField("CodigoEvento")->Index(), 1);
  ASSERT_NE(ds.FindField("EVENTOREFER"), nullptr);
  EXPECT_EQ(ds.FindField("EVENTOREFER")->AsInteger(), 4);
  EXPECT_EQ(ds.FindField("CODIGOFUNCCONTR")->Index(), 0);
  EXPECT_EQ(ds.FindField("referevento")->Index(), 3);
  // The whole name has to match: this one only begins with an existing column's name. FindField
  // answers null for an unknown name, whereas FieldByName below raises and quotes the name as the
  // caller spelled it.
  EXPECT_EQ(ds.FindField("CODIGOEVENTOX"), nullptr);
  const std::string error = ErrorOf([&] { ds.FieldByName("DataRescX"); });
  EXPECT_NE(error.find("\"DataRescX\""), std::string::npos) << error;
}

TEST(ClientDataSetColumns, RepeatedNamesAreNumberedFromTheSecondOn) {
  // Repeats are counted for each name without regard to case, and the suffix is added to the
  // column's own spelling. The third column is the second CODIGOEMPRESA and becomes
  // CodigoEmpresa_1, the fourth becomes CODIGOEMPRESA_2, and the last becomes nome_1.
  ClientDataSet ds(Result({"CODIGOEMPRESA", "NOME", "CodigoEmpresa", "CODIGOEMPRESA", "nome"}, {{1, "a", 2, 3, "b"}}));
  std::vector<std::string> names;
  for (int i = 0; i < ds.FieldCount(); ++i) names.push_back(ds.Fields(i).FieldName());
  EXPECT_EQ(names, (std::vector<std::string>{"CODIGOEMPRESA", "NOME", "CodigoEmpresa_1", "CODIGOEMPRESA_2", "nome_1"}));
  EXPECT_EQ(ds.FieldByName("Codigoempresa_1").AsInteger(), 2);
  EXPECT_EQ(ds.FieldByName("codigoempresa_2").AsInteger(), 3);
}

TEST(ClientDataSetColumns, TheContractListKeepsBothCompaniesAndBothStreetKinds) {
  std::ifstream in(std::string(TRCT_SOURCE_DIR) + "/db/contract_list.sql");
  std::ostringstream text;
  text << in.rdbuf();
  std::string sql = text.str();
  // The query text carries a %s placeholder, which is blanked here so that the statement runs
  // without extra text. Only the first one is replaced, and if there were none, replace would
  // throw and fail the test.
  sql.replace(sql.find("%s"), 2, "");
  testing::TempDatabase t(testing::PayrollSchema());
  // No rows are inserted by this test, because the checks below concern only the columns, which
  // the dataset takes from the query.
  ClientDataSet ds(t.db(), sql, {});
  const TField* company = ds.FindField("Codigoempresa_1");
  ASSERT_NE(company, nullptr);
  // The higher position shows that the suffixed name belongs to the later of the two equal
  // columns. Swapping them in the select list would silently change which company each name reads.
  EXPECT_GT(company->Index(), ds.FieldByName("CODIGOEMPRESA").Index());
  const TField* street = ds.FindField("DESCRTIPOLOGRAD_1");
  ASSERT_NE(street, nullptr);
  EXPECT_GT(street->Index(), ds.FieldByName("DESCRTIPOLOGRAD").Index());
}

TEST(ClientDataSetColumns, DisplayLabelsComeFromTheMapByUpperCaseName) {
  ClientDataSet ds(Result({"NomeFunc", "DataResc"}, {{"Ana", 1}}), {{"NOMEFUNC", "Nome do empregado"}});
  EXPECT_EQ(ds.FieldByName("nomefunc").DisplayLabel(), "Nome do empregado");
  // A column without an entry in the map is labelled with its own name, in its own spelling.
  EXPECT_EQ(ds.FieldByName("DataResc").DisplayLabel(), "DataResc");
  // The new map replaces the old one as a whole and is not merged into it, so NomeFunc loses its
  // label and falls back to its name.
  ds.SetDisplayLabels({{"DATARESC", "Data da rescisão"}});
  EXPECT_EQ(ds.FieldByName("DataResc").DisplayLabel(), "Data da rescisão");
  EXPECT_EQ(ds.FieldByName("NomeFunc").DisplayLabel(), "NomeFunc");
}

TEST(ClientDataSetColumns, APositionOutsideTheColumnsRaises) {
  ClientDataSet ds(Result({"A", "B"}, {{1, 2}}));
  EXPECT_EQ(ds.Fields(1).FieldName(), "B");
  // Valid positions run from 0 to FieldCount() - 1, so with two columns both 2 and -1 raise.
  EXPECT_NE(ErrorOf([&] { ds.Fields(2); }), "");
  EXPECT_NE(ErrorOf([&] { ds.Fields(-1); }), "");
}

// --- field reads ------------------------------------------------------------

struct ReadCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
  Variant stored;
  int32_t integer;  // AsInteger
  double real;      // AsFloat
};

class FieldReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldReads, NumbersReadAsTheReportExpects) {
  ClientDataSet ds(Result({"V"}, {{GetParam().stored}}));
  EXPECT_EQ(ds.FieldByName("V").AsInteger(), GetParam().integer);
  EXPECT_DOUBLE_EQ(ds.FieldByName("V").AsFloat(), GetParam().real);
}

// Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A date behaves
// differently, since 45356.75 gives 45356: its time of day is dropped, not rounded up. AsFloat
// keeps the fraction in both cases.
INSTANTIATE_TEST_SUITE_P(ClientField, FieldReads,
                         ::testing::Values(ReadCase{"Integer", Variant(int64_t{-7}), -7, -7},
                                           ReadCase{"FloatHalfDown", Variant(2.5), 2, 2.5},
                                           ReadCase{"FloatHalfUp", Variant(3.5), 4, 3.5},
                                           ReadCase{"FloatNegativeHalf", Variant(-2.5), -2, -2.5},
                                           ReadCase{"FloatBelowHalf", Variant(2.49), 2, 2.49},
                                           ReadCase{"TextInteger", Variant("42"), 42, 42},
                                           ReadCase{"TextSigned", Variant("-42"), -42, -42},
                                           ReadCase{"DateDays", Variant::FromDateTime(45356.75), 45356, 45356.75},
                                           ReadCase{"Boolean", Variant(true), 1, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

struct BadReadCase {
  const char* name;
  Variant stored;
  // Separates a text that is no number at all, where both reads raise, from a number that merely
  // has no 32-bit integer form, where AsFloat still works.
  bool asFloatFails;
};

class BadFieldReads : public ::testing::TestWithParam<BadReadCase> {};

TEST_P(BadFieldReads, ValuesThatAreNoIntegerNameTheColumnAndTheValue) {
  ClientDataSet ds(Result({"DiasTrab"}, {{GetParam().stored}}));
  const TField& f = ds.FieldByName("DiasTrab");
  const std::string error = ErrorOf([&] { f.AsInteger(); });
  EXPECT_NE(error.find("DiasTrab"), std::string::npos) << error;
  // The message must hold the value as AsString writes it, so the expected text is taken from the
  // field and follows its formatting of numbers.
  EXPECT_NE(error.find(f.AsString()), std::string::npos) << error;
  // Compares "did it raise" with the expected flag, so the same line covers the rows where AsFloat
  // must fail and those where it must succeed.
  EXPECT_EQ(ErrorOf([&] { f.AsFloat(); }) != "", GetParam().asFloatFails);
}

// The text 2147483648 is one above the largest 32-bit integer, so it must raise and not wrap
// round. "7,5" is a valid number with a decimal comma, but AsInteger does not round a text as it
// rounds a float. A blank text raises too, although a null reads as 0.
INSTANTIATE_TEST_SUITE_P(ClientField, BadFieldReads,
                         ::testing::Values(BadReadCase{"Letters", Variant("abc"), true},
                                           BadReadCase{"DigitsThenLetter", Variant("4x"), true},
                                           BadReadCase{"Blank", Variant(" "), true},
                                           BadReadCase{"DecimalText", Variant("7,5"), false},
                                           BadReadCase{"IntegerAbove32Bits", Variant(int64_t{3000000000}), false},
                                           BadReadCase{"FloatAbove32Bits", Variant(3e9), false},
                                           BadReadCase{"TextAbove32Bits", Variant("2147483648"), false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ClientField, TextsAndDatesReadAsDatesAndTexts) {
  // Day number 45356 is 5 March 2024, the same day as the text in T. AsDateTime reads a text
  // written year first, while AsString writes a date day first and a number with a decimal comma.
  ClientDataSet ds(Result({"T", "D", "F"}, {{"2024-03-05", Variant::FromDateTime(45356), 7.5}}));
  EXPECT_EQ(ds.FieldByName("T").AsDateTime(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(ds.FieldByName("D").AsString(), "05/03/2024");
  EXPECT_EQ(ds.FieldByName("F").AsString(), "7,5");
  EXPECT_EQ(ds.FieldByName("F").AsVariant(), Variant(7.5));
  EXPECT_DOUBLE_EQ(ds.FieldByName("D").AsFloat(), 45356);
}

TEST(ClientField, ATextThatIsNoDateNamesTheColumn) {
  // This is the day-first form that AsString produces for dates, so a date turned into text that
  // way cannot be read back with AsDateTime.
  ClientDataSet ds(Result({"DataResc"}, {{"31/12/2024"}}));
  const std::string error = ErrorOf([&] { ds.FieldByName("DataResc").AsDateTime(); });
  EXPECT_NE(error.find("DataResc"), std::string::npos) << error;
  EXPECT_NE(error.find("31/12/2024"), std::string::npos) << error;
}

// --- index ------------------------------------------------------------------

TEST(ClientDataSetIndex, RowsInOrderOfTheFirstColumnAreKeyedOnIt) {
  ClientDataSet ds(Result({"CODIGO", "TITULO"}, {{30050, "a"}, {30050, "b"}, {30066, "c"}, {30099, "d"}}));
  // No index was set: the dataset found its rows ascending on the first column and took that as a
  // key of one column. Equal neighbours such as the two 30050 rows do not break the order.
  EXPECT_EQ(ds.KeyColumnCount(), 1);
  // Bounds need not exist as keys. No row holds 30098, yet it closes the range after 30066 and
  // leaves 30099 out.
  ds.SetRange({30050}, {30098});
  EXPECT_EQ(Walk(ds, "CODIGO"), (Ints{30050, 30050, 30066}));
  ds.CancelRange();
  EXPECT_TRUE(ds.FindKey({30099}));
  EXPECT_EQ(ds.FieldByName("TITULO").AsString(), "d");
}

TEST(ClientDataSetIndex, UnorderedRowsHaveNoKeyUntilAnIndexIsSet) {
  ClientDataSet ds(Result({"CODIGO"}, {{2}, {1}}));
  EXPECT_EQ(ds.KeyColumnCount(), 0);
  // Ranges and key searches need sorted rows, so without a key both raise instead of returning a
  // wrong answer.
  EXPECT_NE(ErrorOf([&] { ds.SetRange({1}, {1}); }).find("índice"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { ds.FindKey({1}); }), "");
  ds.SetIndexFieldNames("codigo");
  EXPECT_EQ(Walk(ds, "CODIGO"), (Ints{1, 2}));
}

TEST(ClientDataSetIndex, SortIsStableAndMovesToTheFirstRow) {
  ClientDataSet ds(Result({"SEQ", "GRUPO"}, {{1, 2}, {2, 1}, {3, 2}, {4, 1}, {5, 1}}));
  // Moves to the end first, so the checks after the sort prove that setting an index brings the
  // cursor back to the first row.
  ds.Last();
  ds.SetIndexFieldNames("Grupo");
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(ds.FieldByName("SEQ").AsInteger(), 2);
  // Rows with equal GRUPO keep their query order: group 1 gives 2, 4, 5 and then group 2 gives 1,
  // 3.
  EXPECT_EQ(Walk(ds, "SEQ"), (Ints{2, 4, 5, 1, 3}));
  ds.SetIndexFieldNames("");  // back to the query's order
  EXPECT_EQ(Walk(ds, "SEQ"), (Ints{1, 2, 3, 4, 5}));
  EXPECT_EQ(ds.KeyColumnCount(), 1);  // SEQ comes in order
}

TEST(ClientDataSetIndex, NullsFirstThenNumbersByValueThenTextsByBytes) {
  ClientDataSet ds(Result({"SEQ", "V"}, {{1, "b"},
                                         {2, 2.5},
                                         {3, Variant()},
                                         {4, int64_t{3}},
                                         {5, "B"},
                                         {6, Variant::FromDateTime(1)},
                                         {7, int64_t{-1}},
                                         {8, "é"},
                                         {9, int64_t{2}}}));
  ds.SetIndexFieldNames("V");
  // Integers, floats and dates share one number line, so the date of day 1 falls between -1 and 2,
  // and 2.5 between 2 and 3. Texts compare by byte value: "B" comes before "b", and "é" follows
  // both because its first byte lies above the ASCII range.
  EXPECT_EQ(Walk(ds, "SEQ"), (Ints{3, 7, 6, 9, 2, 4, 5, 1, 8}));
}

TEST(ClientDataSetIndex, AnUnknownIndexColumnIsNamed) {
  ClientDataSet ds(Events());
  // The second name is only the beginning of a real column's name. The message must quote that one
  // name, not the whole list.
  const std::string error = ErrorOf([&] { ds.SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNC"); });
  EXPECT_NE(error.find("\"CODIGOFUNC\""), std::string::npos) << error;
}

// --- ranges -----------------------------------------------------------------

class ClientDataSetRange : public ::testing::Test {
 protected:
  // The event code is left out of the index, so several rows can share a full key. The mixed-case
  // name shows that index columns are matched like field names.
  ClientDataSetRange() : ds(Events()) { ds.SetIndexFieldNames("CODIGOEMPRESA;CodigoFuncContr;COMPLEMENTAR"); }
  // GoogleTest builds a new fixture for each test, so a range or cursor position set in one never
  // reaches the next.
  ClientDataSet ds;
};

TEST_F(ClientDataSetRange, EqualStartAndEndOnThreeColumnsShowExactlyThatKey) {
  ds.SetRange({1, 10, 0}, {1, 10, 0});
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(Walk(ds, "CODIGOEVENTO"), (Ints{101, 102}));
  ds.SetRange({2, 10, 0}, {2, 10, 0});
  EXPECT_EQ(Walk(ds, "CODIGOEVENTO"), (Ints{105, 106}));
}

TEST_F(ClientDataSetRange, ARangeWithoutRowsIsEmptyUntilTheNextRange) {
  // Contract 30 exists only in company 2, so this key falls between existing rows and matches
  // none.
  ds.SetRange({1, 30, 0}, {1, 30, 0});
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecordCount(), 0);
  ds.First();
  EXPECT_TRUE(ds.Eof());
  EXPECT_TRUE(ds.FieldByName("CODIGOEVENTO").IsNull());
  EXPECT_FALSE(ds.FindKey({1, 10, 0}));  // outside the (empty) range
  ds.SetRange({2, 30, 0}, {2, 30, 0});
  EXPECT_EQ(Walk(ds, "CODIGOEVENTO"), (Ints{107}));
}

TEST_F(ClientDataSetRange, ANewRangeReplacesThePreviousOne) {
  ds.SetRange({1}, {1});
  EXPECT_EQ(ds.RecordCount(), 4);
  ds.SetRange({2, 10}, {2, 30});  // not within company 1
  EXPECT_EQ(Walk(ds, "CODIGOEVENTO"), (Ints{105, 106, 107}));
}

TEST_F(ClientDataSetRange, LeadingColumnsBoundTheRangeAndCancelShowsAll) {
  // The bounds may differ in length, and each is compared only on the columns it gives. The range
  // starts at 103, the row for 1/10/1, and the end {2, 10} takes in every row of that contract,
  // 105 and 106, whatever their complement. Row 107 has contract 30 and lies beyond it.
  ds.SetRange({1, 10, 1}, {2, 10});
  EXPECT_EQ(Walk(ds, "CODIGOEVENTO"), (Ints{103, 104, 105, 106}));
  ds.SetRange({2}, {1});  // start after end
  EXPECT_TRUE(ds.IsEmpty());
  ds.CancelRange();
  EXPECT_EQ(ds.RecordCount(), 7);
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(ds.FieldByName("CODIGOEVENTO").AsInteger(), 101);
}

TEST_F(ClientDataSetRange, MoreValuesThanIndexColumnsRaise) {
  // The index has three columns, so a fourth value has nothing to be compared with, even though
  // the dataset does hold an event column. Bounds without any value are refused as well.
  const std::string error = ErrorOf([&] { ds.SetRange({1, 10, 0, 101}, {1, 10, 0, 101}); });
  EXPECT_NE(error.find("4 valor"), std::string::npos) << error;
  EXPECT_NE(ErrorOf([&] { ds.SetRange({}, {}); }), "");
}

TEST_F(ClientDataSetRange, ARangeChangesNothingOfTheIndexOrder) {
  ds.SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;COMPLEMENTAR;CODIGOEVENTO");
  ds.SetRange({1, 10}, {1, 10});
  EXPECT_EQ(Walk(ds, "CODIGOEVENTO"), (Ints{101, 102, 103}));
  EXPECT_EQ(ds.IndexFieldNames(), "CODIGOEMPRESA;CODIGOFUNCCONTR;COMPLEMENTAR;CODIGOEVENTO");
}

// Bisection agrees with a plain scan on a dataset large enough to have many
// runs of equal keys.
TEST(ClientDataSetRangeScale, EveryContractsRangeHoldsExactlyItsRows) {
  std::vector<std::vector<Variant>> rows;
  for (int i = 0; i < 3000; ++i) {
    // Neither 7 and 5 nor 13 and 37 share a factor, so the pairs repeat only every 5 * 37 = 185
    // rows. All 185 occur, each in 16 or 17 of the 3000 rows, and the sort has to gather rows that
    // start far apart.
    const int company = (i * 7) % 5 + 1;
    const int contract = (i * 13) % 37;
    rows.push_back({company, contract, i});
  }
  ClientDataSet ds(Result({"EMP", "CONTR", "SEQ"}, rows));
  ds.SetIndexFieldNames("EMP;CONTR");
  // Both loops run one step past the values in use, companies 1 to 5 and contracts 0 to 36. That
  // also tests empty ranges before the first row, after the last and between two companies.
  for (int company = 0; company <= 6; ++company) {
    for (int contract = -1; contract <= 37; ++contract) {
      Ints expected;
      for (const auto& row : rows) {
        // The scan collects SEQ in insertion order, so the comparison holds only while the sort
        // keeps equal keys in query order.
        if (row[0].AsInt64() == company && row[1].AsInt64() == contract) expected.push_back(row[2].AsInt64());
      }
      ds.SetRange({company, contract}, {company, contract});
      ASSERT_EQ(Walk(ds, "SEQ"), expected) << company << "/" << contract;
    }
  }
}

TEST(ClientDataSetRangeScale, ALargeResultReadsBackEveryValue) {
  std::vector<std::vector<Variant>> rows;
  // Halves of whole numbers are exact in binary, which is why the floats can be compared with
  // ASSERT_EQ below.
  for (int i = 0; i < 40000; ++i) rows.push_back({i, "t" + std::to_string(i), i * 0.5});
  ClientDataSet ds(Result({"N", "T", "F"}, rows));
  int i = 0;
  for (ds.First(); !ds.Eof(); ds.Next(), ++i) {
    ASSERT_EQ(ds.Fields(0).AsInteger(), i);
    ASSERT_EQ(ds.Fields(1).AsString(), "t" + std::to_string(i));
    ASSERT_EQ(ds.Fields(2).AsFloat(), i * 0.5);
  }
  // Catches a walk that stops early, which the comparisons inside the loop would not notice.
  EXPECT_EQ(i, 40000);
  // Works without setting an index because N ascends and so serves as the key.
  ASSERT_TRUE(ds.FindKey({39999}));
  EXPECT_EQ(ds.Fields(1).AsString(), "t39999");
}

// --- key search -------------------------------------------------------------

TEST_F(ClientDataSetRange, FindKeyMovesToTheFirstMatchingRow) {
  // A key may give only the leading index columns. Rows 105 and 106 both match, and the cursor
  // must stop on the first.
  EXPECT_TRUE(ds.FindKey({2, 10}));
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(ds.FieldByName("CODIGOEVENTO").AsInteger(), 105);
}

TEST_F(ClientDataSetRange, AnAbsentKeyReturnsFalseAndDoesNotMove) {
  ds.Next();
  ds.Next();
  // Contract 15 would lie between existing keys and company 3 after the last one. Both misses must
  // leave the cursor on 103, where the two moves put it.
  EXPECT_FALSE(ds.FindKey({1, 15}));
  EXPECT_FALSE(ds.FindKey({3}));
  EXPECT_EQ(ds.FieldByName("CODIGOEVENTO").AsInteger(), 103);
  ds.Last();
  EXPECT_FALSE(ds.FindKey({0}));
  // A failed search keeps the Eof flag as well as the row.
  EXPECT_TRUE(ds.Eof());
}

TEST_F(ClientDataSetRange, FindKeySearchesOnlyTheVisibleRows) {
  ds.SetRange({2}, {2});
  // Company 1 does have contract 10, but its rows are outside the current range and so cannot be
  // found.
  EXPECT_FALSE(ds.FindKey({1, 10}));
  EXPECT_TRUE(ds.FindKey({2, 30}));
  EXPECT_EQ(ds.FieldByName("CODIGOEVENTO").AsInteger(), 107);
}

TEST(ClientDataSetKey, ADateKeyPassedAsAFloatFindsADateColumn) {
  testing::TempDatabase t(
      "CREATE TABLE P (EMP INTEGER, CONTR INTEGER, DATAINICIAL DATE, DIAS INTEGER);"
      "INSERT INTO P VALUES (1, 10, '2022-02-03', 30), (1, 10, '2023-02-03', 20),"
      "                     (1, 20, '2023-02-03', 10);");
  ClientDataSet ds(t.db(), "SELECT * FROM P", {});
  ds.SetIndexFieldNames("EMP;CONTR;DATAINICIAL");
  const double date = EncodeDate(2023, 2, 3);
  // A plain number matches a date column when it equals the day number, so callers may pass the
  // result of EncodeDate without wrapping it. The match is exact: one day more finds nothing.
  EXPECT_TRUE(ds.FindKey({1, 10, date}));
  EXPECT_EQ(ds.FieldByName("DIAS").AsInteger(), 20);
  EXPECT_TRUE(ds.FindKey({1, 20, Variant::FromDateTime(date)}));
  EXPECT_EQ(ds.FieldByName("DIAS").AsInteger(), 10);
  EXPECT_FALSE(ds.FindKey({1, 10, date + 1}));
  EXPECT_FALSE(ds.FindKey({1, 10, "2023-02-03"}));  // a text is not a date
}

// --- requery ----------------------------------------------------------------

TEST(ClientDataSetRequery, NewValuesBringNewRowsAndKeepTheFieldsAndTheIndex) {
  testing::TempDatabase t(
      "CREATE TABLE T (GRUPO INTEGER, SEQ INTEGER, ORDEM INTEGER);"
      "INSERT INTO T VALUES (1, 1, 3), (1, 2, 1), (1, 3, 2), (2, 4, 2), (2, 5, 1);");
  ClientDataSet ds(t.db(), "SELECT SEQ, ORDEM FROM T WHERE GRUPO = :pGrupo ORDER BY SEQ", {1});
  // The reference is held across both Requery calls, which must therefore keep the field objects
  // alive and not build new ones.
  const TField& seq = ds.FieldByName("SEQ");
  ds.SetIndexFieldNames("ORDEM");
  // Leaves one visible row, SEQ 2. Had the range survived the requery, the count for group 2 would
  // be 1 as well, not 2.
  ds.SetRange({1}, {1});
  // The second argument decides whether the index is kept. With true, group 2 comes sorted by
  // ORDEM, so 5 precedes 4; with false, the index is dropped and the rows follow the query's ORDER
  // BY.
  ds.Requery({2}, true);
  EXPECT_EQ(ds.RecordCount(), 2);  // the range is gone
  EXPECT_EQ(seq.AsInteger(), 5);   // the same field, on the first row by ORDEM
  EXPECT_EQ(Walk(ds, "SEQ"), (Ints{5, 4}));
  ds.Requery({1}, false);
  EXPECT_EQ(Walk(ds, "SEQ"), (Ints{1, 2, 3}));
  EXPECT_EQ(ds.IndexFieldNames(), "");
}

TEST(ClientDataSetRequery, ColumnsRenamedMeanwhileAreFoundByTheirNewNamesOnly) {
  testing::TempDatabase t("CREATE TABLE T (SEQ INTEGER, ORDEM INTEGER); INSERT INTO T VALUES (1, 3);");
  ClientDataSet ds(t.db(), "SELECT * FROM T", {});
  const TField& second = ds.FieldByName("ordem");
  t.db().Execute("ALTER TABLE T RENAME COLUMN ORDEM TO POSICAO");
  // SELECT * picks up the renamed column when it runs again. The field object stays with its
  // position and takes the new name, so the pointer compared below is unchanged while the old name
  // finds nothing.
  ds.Requery({}, false);
  EXPECT_EQ(ds.FindField("ORDEM"), nullptr);
  ASSERT_EQ(ds.FindField("posicao"), &second);  // the same field, renamed
  EXPECT_EQ(second.FieldName(), "POSICAO");
  EXPECT_EQ(second.AsInteger(), 3);
}

TEST(ClientDataSetRequery, ADatasetNotMadeByAQueryCannotRequery) {
  ClientDataSet ds(Result({"A"}, {{1}}));
  EXPECT_NE(ErrorOf([&] { ds.Requery({}, true); }), "");
  // The refused requery must leave the dataset as it was, with its row still readable.
  EXPECT_EQ(ds.FieldByName("A").AsInteger(), 1);
}

TEST(ClientDataSetRequery, MaxRowsKeepsTheFirstRows) {
  testing::TempDatabase t("CREATE TABLE T (N INTEGER); INSERT INTO T VALUES (1), (2), (3);");
  // The last argument caps the rows taken. They are counted in the order the query returns them,
  // so ORDER BY decides which ones remain.
  ClientDataSet ds(t.db(), "SELECT N FROM T ORDER BY N", {}, 2);
  EXPECT_EQ(Walk(ds, "N"), (Ints{1, 2}));
}

}  // namespace
}  // namespace trct
