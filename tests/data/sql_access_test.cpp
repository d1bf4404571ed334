// The payroll library's SQL access on the default database: ExecutarSQL in
// both forms, stored queries, RefreshSQL, CDS, DestruirSQL and the
// companies of a calculation group.
#include "host/velutildb.h"

#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "runtime/data/client_dataset.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_database.h"

namespace trct {
namespace {

using testing::PayrollSchema;
using testing::TempDatabase;

using trct::support::ErrorOf;

// No connection is passed, so the query runs on the default database, which has to be set before
// this is called.
TCursor Open(const std::string& sql, const std::vector<Variant>& values = {}) {
  return ExecutarSQL(sql, values, true, false, -1, "", nullptr, true);
}

// The field is looked up once and then read on each row, so it has to follow the dataset's current
// row. The walk starts with First whatever the position was, and leaves the dataset at its end.
std::vector<int64_t> Walk(TDataSet& ds, const char* column) {
  std::vector<int64_t> values;
  const TField& field = ds.FieldByName(column);
  for (ds.First(); !ds.Eof(); ds.Next()) values.push_back(field.AsInteger());
  return values;
}

using Ints = std::vector<int64_t>;

// The rows are inserted out of code order, so an ascending result comes from the query's ORDER BY
// and not from the order of insertion.
const std::string kItems = PayrollSchema() +
                           "INSERT INTO EVENTOHOMOLOGNET VALUES (30099, 'Ajuste do Saldo Devedor'),"
                           " (30050, 'Saldo de Salário'), (30100, 'Pensão Alimentícia'), (30066, 'Férias Vencidas');";

TEST(ExecutarSQL, TheCursorStandsOnItsFirstRowWithTheValuesBound) {
  TempDatabase t(kItems);
  // The bounds 30060 and 30099 are inclusive and keep 30066 and 30099. The cursor must already
  // stand on 30066, since the test never calls First.
  TCursor cursor = Open(
      "SELECT CODIGOEVENTOHOMOLOGNET, DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET"
      " WHERE CODIGOEVENTOHOMOLOGNET BETWEEN :pDe AND :pAte ORDER BY 1",
      {30060, 30099});
  EXPECT_FALSE(cursor->Eof());
  EXPECT_EQ(cursor->FieldByName("DESCREVENTOHOMOLOGNET").AsString(), "Férias Vencidas");
  EXPECT_EQ(cursor->RecordCount(), 2);
}

TEST(ExecutarSQL, AQueryOrderedByItsFirstColumnCanBeRangedAndSearchedAtOnce) {
  TempDatabase t(kItems);
  // No index is set on this dataset: the ORDER BY 1 of the query alone has to give the key that
  // SetRange and FindKey search by.
  TCursor items = ExecutarSQL("SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1",
                              nullptr, true, false, -1, "", nullptr, true);
  TvelClientDataSet& cds = CDS(*items);
  // Of the four codes, 30050 and 30066 lie within the bounds. 30099 is just past the upper one, so
  // the range is cancelled before that key is looked for.
  cds.SetRange({30050}, {30098});
  EXPECT_EQ(Walk(cds, "CODIGOEVENTOHOMOLOGNET"), (Ints{30050, 30066}));
  cds.CancelRange();
  ASSERT_TRUE(cds.FindKey({30099}));
  EXPECT_EQ(cds.FieldByName("DESCREVENTOHOMOLOGNET").AsString(), "Ajuste do Saldo Devedor");
}

TEST(ExecutarSQL, OptionsOutsideWhatTheLibraryOffersAreRefused) {
  TempDatabase t(kItems);
  // Only the address of this integer is used, as a pointer that is not null. The calls must refuse
  // it before reading through it, because no parameter list or connection lies behind it.
  int anything = 0;
  EXPECT_NE(ErrorOf([&] {
              ExecutarSQL("SELECT 1", reinterpret_cast<const TParams*>(&anything), true, false, -1, "", nullptr, true);
            }).find("parâmetros"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] {
              ExecutarSQL("SELECT 1", std::vector<Variant>{}, true, false, -1, "",
                          reinterpret_cast<TvelSQLConnection*>(&anything), true);
            }).find("conexão"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { ExecutarSQL("SELECT 1", std::vector<Variant>{}, false, false, -1, "", nullptr, true); }), "");
  // These other options are accepted. The limit of 2 keeps the first two of the four rows in the
  // query's order, 30050 and 30066.
  TCursor two = ExecutarSQL("SELECT CODIGOEVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1", std::vector<Variant>{},
                            true, true, 2, "cache", nullptr, false);
  EXPECT_EQ(Walk(*two, "CODIGOEVENTOHOMOLOGNET"), (Ints{30050, 30066}));
}

TEST(ExecutarSQL, WithoutADefaultDatabaseRaises) {
  // The default connection is shared by the whole process, so it is cleared here instead of being
  // assumed empty.
  SetDefaultDatabase(nullptr);
  EXPECT_EQ(ErrorOf([] { Open("SELECT 1"); }), "Nenhum banco de dados conectado.");
}

// --- stored queries ---------------------------------------------------------

const std::string kUnions = PayrollSchema() +
                            "INSERT INTO SINDICATO (CODIGOSIND, NOMESIND) VALUES (1, 'A'), (2, 'B');"
                            "INSERT INTO SINDICATOFERIAS VALUES (1, '2020-01-01', 0, 15), (1, '2024-06-01', 1, 20),"
                            "                                   (2, '2025-01-01', 1, 10);"
                            "INSERT INTO TIPOCONTRATO (CODIGOTIPOCONTR, DESCRTIPOCONTR, PROPORCCALCULOFERIASDIA)"
                            "  VALUES (1, 'Mensalista', '0'), (2, 'Intermitente', '1');";

struct UnionCase {
  const char* name;
  TDateTime termination;
  // The trailing underscore is needed because union is a C++ keyword.
  int union_;
  // When no rule is found the two numbers below are expected as 0, which is what a field of an
  // empty cursor gives as an integer.
  bool found;
  int contrPerAquis;
  int diasAvoFerias;
};

class Sindicato02 : public ::testing::TestWithParam<UnionCase> {};

TEST_P(Sindicato02, GivesTheRuleInForceOnTheTerminationDate) {
  TempDatabase t(kUnions);
  const UnionCase& c = GetParam();
  // The stored query is called by its name in place of SQL text, and its values go by position:
  // the date first, then the union.
  TCursor cursor = Open("Sindicato02", {Variant::FromDateTime(c.termination), c.union_});
  ASSERT_EQ(!cursor->IsEmpty(), c.found);
  // A union may have several rules that started by the date, as union 1 has in 2030, yet a single
  // row must come back: the latest of them.
  EXPECT_EQ(cursor->RecordCount(), c.found ? 1 : 0);
  EXPECT_EQ(cursor->FieldByName("ContrPerAquis").AsInteger(), c.contrPerAquis);
  EXPECT_EQ(cursor->FieldByName("DiasAvoFerias").AsInteger(), c.diasAvoFerias);
}

// Union 1 has rules starting on 2020-01-01 and 2024-06-01. On May 31 the first still holds (0 and
// 15), and on June 1 the second does (1 and 20), so the starting day itself counts. Union 2 has
// its only rule from 2025-01-01 and finds nothing a day earlier.
INSTANTIATE_TEST_SUITE_P(StoredQueries, Sindicato02,
                         ::testing::Values(UnionCase{"DayBeforeTheNewRule", EncodeDate(2024, 5, 31), 1, true, 0, 15},
                                           UnionCase{"DayTheNewRuleStarts", EncodeDate(2024, 6, 1), 1, true, 1, 20},
                                           UnionCase{"LongAfter", EncodeDate(2030, 1, 1), 1, true, 1, 20},
                                           UnionCase{"BeforeAnyRule", EncodeDate(2019, 12, 31), 1, false, 0, 0},
                                           UnionCase{"OtherUnionNotYet", EncodeDate(2024, 12, 31), 2, false, 0, 0},
                                           UnionCase{"UnknownUnion", EncodeDate(2024, 12, 31), 9, false, 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(StoredQueries, TipoContrato03GivesTheDaysFlagAsText) {
  TempDatabase t(kUnions);
  TCursor cursor = Open("TipoContrato03", {2});
  EXPECT_EQ(cursor->FieldByName("ProporcCalculoFeriasDia").AsString(), "1");
  // The refresh runs the stored query again on the same cursor with a new value. Code 7 has no
  // row, which leaves the cursor empty and raises nothing.
  RefreshSQL(*cursor, {1}, true);
  EXPECT_EQ(cursor->FieldByName("PROPORCCALCULOFERIASDIA").AsString(), "0");
  RefreshSQL(*cursor, {7}, true);
  EXPECT_TRUE(cursor->IsEmpty());
}

TEST(StoredQueries, OnlyTheExactNameIsAStoredQuery) {
  TempDatabase t(kUnions);
  // With a small first letter the name is not recognised, so it goes to the database as SQL text
  // and fails there as a database error.
  const std::string error = ErrorOf([] { Open("sindicato02", {1, 1}); });
  EXPECT_NE(error.find("Erro no banco de dados"), std::string::npos) << error;
}

// --- refresh, CDS, release --------------------------------------------------

TEST(RefreshSQL, RunsTheQueryAgainKeepingTheIndexWithoutTheRange) {
  // Group 1 has ORDEM values 2 and 1, and group 2 has 9, 8 and 7, so a range of 1 to 1 kept over
  // the refresh would hide all of group 2.
  TempDatabase t(
      "CREATE TABLE T (GRUPO INTEGER, SEQ INTEGER, ORDEM INTEGER);"
      "INSERT INTO T VALUES (1, 1, 2), (1, 2, 1), (2, 3, 9), (2, 4, 8), (2, 5, 7);");
  TCursor cursor = Open("SELECT SEQ, ORDEM FROM T WHERE GRUPO = :pGrupo", {1});
  TvelClientDataSet& cds = CDS(*cursor);
  cds.SetIndexFieldNames("ORDEM");
  cds.SetRange({1}, {1});
  RefreshSQL(*cursor, {2}, true);
  // Callers may hold the reference CDS gave them across a refresh, so the dataset must stay the
  // same object.
  EXPECT_EQ(&CDS(*cursor), &cds);
  EXPECT_FALSE(cursor->Eof());
  EXPECT_EQ(cursor->FieldByName("SEQ").AsInteger(), 5);
  // The order 5, 4, 3 follows ORDEM 7, 8, 9: the index outlived the refresh, and three rows show
  // that the range did not.
  EXPECT_EQ(Walk(*cursor, "SEQ"), (Ints{5, 4, 3}));
}

TEST(DestruirSQL, ReleasesTheCursorAndAcceptsAnEmptyVariable) {
  TempDatabase t("");
  TCursor cursor = Open("SELECT 1 N");
  // The variable is passed by reference and set to null, which is what lets the second call find
  // nothing to release.
  DestruirSQL(cursor);
  EXPECT_EQ(cursor, nullptr);
  DestruirSQL(cursor);
  EXPECT_EQ(cursor, nullptr);
}

// --- companies of a calculation group ---------------------------------------

const std::string kGroups = PayrollSchema() +
                            "INSERT INTO GRUPOCALCULO VALUES (1, 'Comércio'), (2, 'Indústria'), (3, 'Vazio');"
                            "INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, CODIGOGRUPOCALC, ATIVA) VALUES"
                            " (1, 'A', 1, 1), (2, 'B', 1, 1), (3, 'C', 1, 1), (4, 'D', 1, 0), (5, 'E', 1, 1),"
                            " (6, 'F', 2, 1), (7, 'G', NULL, 1), (8, 'H', 3, 0);";

struct GroupCase {
  const char* name;
  int group;
  const char* selection;
  bool onlyActive;
  const char* companies;
};

class CompaniesOfAGroup : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CompaniesOfAGroup, AreThoseOfTheGroupWithinTheSelection) {
  TempDatabase t(kGroups);
  const GroupCase& c = GetParam();
  EXPECT_EQ(EmpresasGrupoCalculo(c.group, c.selection, c.onlyActive), c.companies);
}

// Group 1 has companies 1, 2, 3 and 5 active and 4 inactive. Consecutive codes are joined into
// intervals, giving "1-3;5", or "1-5" with the inactive one. A selection is intersected with the
// group, so "2-4;6-9" leaves "2-3", and the result is ascending even for "5;1". Group 0 means no
// group, and the selection is only trimmed at its ends.
INSTANTIATE_TEST_SUITE_P(EmpresasGrupoCalculo, CompaniesOfAGroup,
                         ::testing::Values(GroupCase{"NoGroupKeepsTheSelectionTrimmed", 0, "  1-3; 7 ", true, "1-3; 7"},
                                           GroupCase{"NoGroupNoSelectionIsEveryCompany", 0, "   ", true, ""},
                                           GroupCase{"ActiveCompaniesOfTheGroup", 1, "", true, "1-3;5"},
                                           GroupCase{"InactiveOnesWhenAsked", 1, "", false, "1-5"},
                                           GroupCase{"NarrowedBySelection", 1, "2-4;6-9", true, "2-3"},
                                           GroupCase{"SelectionOfSingleCodes", 1, "5;1", true, "1;5"},
                                           GroupCase{"OtherGroup", 2, "", true, "6"}),
                         [](const auto& row) { return std::string(row.param.name); });

// An empty result already means every company, as with group 0 and a blank selection. A group left
// with no company must therefore raise, or the calculation would cover them all. Group 3 has only
// the inactive company 8, and group 9 does not exist.
TEST(EmpresasGrupoCalculo, AGroupWithNoCompanyLeftNamesTheGroupInsteadOfSelectingAll) {
  TempDatabase t(kGroups);
  const std::string outside = ErrorOf([] { EmpresasGrupoCalculo(1, "6-9", true); });
  EXPECT_NE(outside.find("grupo de cálculo 1"), std::string::npos) << outside;
  const std::string inactive = ErrorOf([] { EmpresasGrupoCalculo(3, "", true); });
  EXPECT_NE(inactive.find("grupo de cálculo 3"), std::string::npos) << inactive;
  EXPECT_EQ(EmpresasGrupoCalculo(3, "", false), "8");
  EXPECT_NE(ErrorOf([] { EmpresasGrupoCalculo(9, "", false); }).find("9"), std::string::npos);
}

TEST(EmpresasGrupoCalculo, ASelectionThatIsNoIntervalIsRefused) {
  TempDatabase t(kGroups);
  // The selection has to be made of codes and intervals throughout: a valid beginning such as
  // "1-3" does not make the rest acceptable.
  EXPECT_NE(ErrorOf([] { EmpresasGrupoCalculo(1, "1-3 OR 1=1", true); }), "");
}

// A connection that only counts the reads begun and ended on it.
class CountingReads final : public Database {
 public:
  QueryResult Query(const std::string&, const std::vector<Variant>&) override { return {}; }
  void Execute(const std::string&) override {}
  void BeginRead() override { ++begun; }
  // A read may end while an exception is unwinding the stack, so ending it must not throw.
  void EndRead() noexcept override { ++ended; }
  std::string Describe() const override { return "contagem"; }
  int begun = 0;
  int ended = 0;
};

TEST(TLeituraSQL, HoldsAReadOfTheDefaultConnectionForItsScopeEvenWhenItEndsInAnError) {
  CountingReads first, second;
  SetDefaultDatabase(&first);
  try {
    // The guard begins the read when it is built and must remember the connection it used, because
    // the default is changed before it is destroyed.
    const TLeituraSQL leitura;
    EXPECT_EQ(first.begun, 1);
    EXPECT_EQ(first.ended, 0);
    // The read ends on the connection it was begun on.
    SetDefaultDatabase(&second);
    throw Exception("falha no meio da leitura");
  } catch (const Exception&) {
  }
  // Both connections are locals of this test, so the default must stop pointing at one of them
  // before they go out of scope.
  SetDefaultDatabase(nullptr);
  EXPECT_EQ(first.begun, 1);
  EXPECT_EQ(first.ended, 1);
  EXPECT_EQ(second.begun + second.ended, 0);
}

TEST(TLeituraSQL, WithoutADefaultConnectionHoldsNothing) {
  SetDefaultDatabase(nullptr);
  // Unlike running a query, holding a read with no default connection is allowed: building and
  // destroying the guard both pass quietly.
  EXPECT_NO_THROW({ const TLeituraSQL leitura; });
}

TEST(TLeituraSQL, OnASqliteFileKeepsWritersOutUntilItEnds) {
  TempDatabase t(kItems);
  // Reopened without the create flag, the default connection can only read the file, so the insert
  // below needs a connection of its own.
  t.Reopen(false);
  auto writer = OpenDatabase(t.file().string(), true);
  {
    // The inner block matters: its end destroys the guard, and so ends the read, before the writer
    // runs.
    const TLeituraSQL leitura;
    EXPECT_EQ(Open("SELECT count(*) N FROM EVENTOHOMOLOGNET")->FieldByName("N").AsInteger(), 4);
  }
  // Ended, the read lets the writer in; a read still held would make the
  // write fail once the writer's busy timeout ran out.
  writer->Execute("INSERT INTO EVENTOHOMOLOGNET VALUES (30101, 'Adiantamento Salarial')");
  EXPECT_EQ(Open("SELECT count(*) N FROM EVENTOHOMOLOGNET")->FieldByName("N").AsInteger(), 5);
}

}  // namespace
}  // namespace trct
