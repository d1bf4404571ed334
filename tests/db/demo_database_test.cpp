// The demo payroll database: it loads, its values fit the schema, the
// queries of a print run find in it the cases the form has to show, and it
// is written to disk whole or not at all.
#include "runtime/demo/demo_database.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include "tests/support/file_bytes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/sysutils.h"
#include "runtime/data/database.h"

namespace {

namespace fs = std::filesystem;
using trct::QueryResult;

// The queries the report runs for all contracts of a print; "%s" takes the
// company and contract conditions.
constexpr const char* kOfficialItemsQuery =
    "SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1";
// The placeholder touches ORDER BY, so a selection must end with a blank; an empty one leaves "is
// null ORDER BY". The first three columns are the ones KeyOf reads. Both tables have a
// REFEREVENTO, and the event definition's one is renamed EventoRefer to keep them apart.
constexpr const char* kTerminationEventsQuery =
    "select R.CODIGOEMPRESA , R.CodigoFuncContr , R.COMPLEMENTAR , R.CODIGOEVENTO , E.CODIGOEVENTOHOMOLOGNET , "
    "R.BASEEVENTO , R.REFEREVENTO , R.VALOREVENTO , E.VALORCALCULO , E.CODIGOESTRUT , E.DESCREVENTO , "
    "E.TIPOEVENTO , E.REFEREVENTO EventoRefer from RESCISAOEVENTO R JOIN EVENTO E on E.CODIGOEVENTO = "
    "R.CODIGOEVENTO WHERE not E.CODIGOEVENTOHOMOLOGNET is null %sORDER BY 1, 2, 3, 4";
// Takes the receipts of type 3 whose period had ended before the vacation began. Receipt and
// period meet on company, contract and the period's first day, and these three come first in the
// row so that a test can look a period up by them.
constexpr const char* kDuePeriodsQuery =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , P.DATAINICIAL , P.DATAFINAL , R.DATAINICIALFERIAS , "
    "R.DIASFERIAS , P.DIASFALTAS , P.DIASSERVMILIT FROM RECIBOFERIAS R JOIN PERIODOAQUIS P ON "
    "R.CODIGOEMPRESA = P.CODIGOEMPRESA AND R.CodigoFuncContr = P.CodigoFuncContr AND R.DATAINICIAL = "
    "P.DATAINICIAL WHERE R.TIPORECIBO = 3 AND P.DATAFINAL < R.DATAINICIALFERIAS  %s ORDER BY 1,2,3";
// The receipt is matched on its full key of five columns, so the events of another receipt of the
// same period do not mix in. The third column is again the period's first day, the same as in the
// query of the periods.
constexpr const char* kDueVacationEventsQuery =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , RF.DATAINICIAL , R.CODIGOEVENTO , R.REFEREVENTO , "
    "R.VALOREVENTO , R.BASEEVENTO , E.DESCREVENTO , E.TIPOEVENTO , E.REFEREVENTO EventoRefer FROM "
    "FERIASEVENTO R JOIN RECIBOFERIAS RF ON RF.CODIGOEMPRESA = R.CODIGOEMPRESA AND RF.CodigoFuncContr = "
    "R.CodigoFuncContr AND RF.DATAINICIAL = R.DATAINICIAL AND RF.DATAINICIALFERIAS = R.DATAINICIALFERIAS "
    "AND RF.SEQRECIBOFERIAS = R.SEQRECIBOFERIAS JOIN EVENTO E on R.CODIGOEVENTO = E.CODIGOEVENTO WHERE "
    "E.CODIGOEVENTOHOMOLOGNET = 30066 AND RF.TIPORECIBO = 3  %s ORDER BY 1, 2, 3, 4";
// Per contract: the latest additional-pay percentages, and whether the
// termination movement holds a judicial-pension event.
constexpr const char* kAdditionalPayQuery =
    "Select FA.PERCINSALUB, FA.PERCPERICUL From FUNCADICIONAL FA Where FA.CodigoEmpresa = :pCodigoEmpresa "
    "And FA.CodigoFunccontr = :pCodigoFuncContr And FA.DataInicial = (Select Max(FAS.DataInicial) From "
    "FUNCADICIONAL FAS Where FAS.CodigoEmpresa = FA.CodigoEmpresa And FAS.CodigoFunccontr = "
    "FA.CodigoFunccontr)";
// Gives a row with 1 for each pension event, so a test only asks whether there is a row. The
// values go in as company, contract and complement, the order in which the names appear.
constexpr const char* kPensionMovementQuery =
    "Select 1 from rescisaomovim RM Join Evento E on Rm.CodigoEvento = E.CodigoEvento where "
    "RM.codigoempresa = :pCodigoEmpresa and RM.CodigoFuncContr = :pCodigoFuncContr and RM.Complementar = "
    ":pComplementar and E.CodigoEstrut in ('97.02.01', '97.02.03', '97.02.05','97.02.06')";

// The registry columns the form needs, in the order they are checked.
const std::vector<std::string> kRegistryColumns = {"TIPOAFASTSEFIP",
                                                   "NOMEESTAB",
                                                   "INSCRFEDERAL",
                                                   "DESCRTIPOLOGRAD_1",
                                                   "EnderEstab",
                                                   "Numero",
                                                   "Bairro",
                                                   "SIGLAESTADO",
                                                   "Cep",
                                                   "CODIGOATIVFEDERAL",
                                                   "TIPOINSCR",
                                                   "CODIGOSIND",
                                                   "CODIGOTIPOCONTR",
                                                   "NOMEFUNC",
                                                   "DATANASC",
                                                   "PISFUNC",
                                                   "DATAADM",
                                                   "NUMEROCTPS",
                                                   "SERIECTPS",
                                                   "SIGLAESTADOCTPS",
                                                   "CATEGORIA",
                                                   "CPFFUNC",
                                                   "Tipocontrhomolognet_Codigo",
                                                   "TIPOCONTRHOMOLOGNET",
                                                   "NOMEMUNIC",
                                                   "PORTEEMP",
                                                   "NomeMae",
                                                   "Causaafasthomolognet_Codigo",
                                                   "CAUSAAFASTHOMOLOGNET",
                                                   "CODIGOENTID",
                                                   "NOMESIND",
                                                   "InscrfederalSindicato"};

// The other contract-list columns the report reads.
const std::vector<std::string> kReadColumns = {
    "CODIGOEMPRESA", "CodigoFuncContr",       "COMPLEMENTAR", "NOMEESTAB",
    "NOMEFUNC",      "FOLHAHORADIA",          "TipoSalario",  "AVOSFERIASPROP",
    "DataResc",      "Diassaldosalario",      "DiasTrab",     "DiasAvInden",
    "CodigoSind",    "CodigoTipoContr",       "CodigoSaque",  "Causaafasthomolognet_Codigo",
    "CodigoEntid",   "InscrFederalSindicato", "NomeSind",     "INSCRFEDERAL",
    "NOMEEMPRESA",   "CODIGOESTAB",           "TipoRescisao", "Codigoempresa_1"};

using Key = std::tuple<int64_t, int64_t, int64_t>;  // company, contract, complement
using Contract = std::pair<int64_t, int64_t>;       // company, contract

// The simulated terminations, in the order of the contract list.
const std::vector<Key> kSimulated = {{1, 101, 0}, {1, 102, 0}, {1, 103, 0}, {1, 104, 0}, {1, 105, 0}, {1, 106, 1},
                                     {2, 201, 0}, {2, 202, 0}, {2, 203, 0}, {2, 204, 0}, {2, 205, 0}, {2, 207, 0}};

// The character is taken as unsigned because std::tolower is undefined for negative values, which
// the bytes of accented letters can be where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Puts the selection where the first "%s" stands. A query without one is reported and returned as
// it is: ASSERT cannot be used in a function that returns a value, so the check is followed by a
// guard.
std::string WithSelection(std::string query, std::string_view selection) {
  const auto at = query.find("%s");
  EXPECT_NE(at, std::string::npos) << query;
  if (at != std::string::npos) query.replace(at, 2, selection);
  return query;
}

// Column positions by name, without regard to case. A name that repeats one
// before it is known, as in the host's datasets, with "_1", "_2", ... added.
class Columns {
 public:
  explicit Columns(const QueryResult& result) {
    std::map<std::string, int> seen;
    for (size_t i = 0; i < result.columns.size(); ++i) {
      const std::string name = Lower(result.columns[i]);
      // The count before this column: 0 for the first of its name, which keeps the plain name, 1
      // for the second. CODIGOEMPRESA twice thus gives "codigoempresa" and "codigoempresa_1".
      const int repeat = seen[name]++;
      positions_[repeat == 0 ? name : name + "_" + std::to_string(repeat)] = i;
    }
  }
  bool Has(std::string_view name) const { return positions_.count(Lower(name)) != 0; }
  // Raises for an unknown name, so a misspelt column does not read a wrong one. Unlike the
  // operator of a map it adds nothing, which lets it be const.
  size_t operator[](std::string_view name) const {
    const auto found = positions_.find(Lower(name));
    if (found == positions_.end()) throw std::runtime_error("no column " + std::string(name));
    return found->second;
  }

 private:
  std::map<std::string, size_t> positions_;
};

// Trusts the select list to begin with company, contract and complement. A query whose rows come
// here must keep that order and have at least three columns.
Key KeyOf(const std::vector<Variant>& row) { return {row[0].AsInt64(), row[1].AsInt64(), row[2].AsInt64()}; }

// "gg.ss.tt" or "gg.ss.tt.nn", two digits each.
bool IsStructureCode(std::string_view code) {
  // 8 characters are three pairs with two points, 11 are four pairs with three. The points then
  // fall on positions 2, 5 and 8, those that leave 2 when divided by 3, and every other position
  // must be a digit.
  if (code.size() != 8 && code.size() != 11) return false;
  for (size_t i = 0; i < code.size(); ++i) {
    const bool point = i % 3 == 2;
    if (point ? code[i] != '.' : !std::isdigit(static_cast<unsigned char>(code[i]))) return false;
  }
  return true;
}

// The length n of a column type "VARCHAR(n)" or "CHAR(n)"; 0 for any other.
int64_t DeclaredLength(const std::string& type) {
  // For "VARCHAR(20)" the prefix takes 8 of the 11 characters and the closing parenthesis one, so
  // the two left, "20", are the number. Each prefix is compared at the start only, so "char(" does
  // not match inside "varchar(". An empty type fails the prefix test before back() is reached.
  const std::string lower = Lower(type);
  for (const std::string prefix : {"varchar(", "char("}) {
    if (lower.rfind(prefix, 0) == 0 && lower.back() == ')') {
      return std::stoll(lower.substr(prefix.size(), lower.size() - prefix.size() - 1));
    }
  }
  return 0;
}

// Multiplying by 100 leaves small errors: 0.29 gives 28.999999999999996, which the tolerance
// accepts. A real fraction of a cent is far larger, as in 0.125, which is 0.5 away from a whole
// number.
bool IsWholeCents(double value) { return std::fabs(value * 100.0 - std::round(value * 100.0)) < 1e-6; }

// A directory of its own under the system's temporary directory, removed
// with everything in it.
class TemporaryDirectory {
 public:
  // The process id keeps test processes that run at the same time apart, and the counter keeps the
  // directories of one process apart. Anything an earlier process with the same id left is removed
  // first, so the directory starts empty.
  TemporaryDirectory() {
    static int counter = 0;
    path_ =
        fs::temp_directory_path() / ("trct-demo-db-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // The overload with an error code is used because a destructor must not throw. A directory that
  // cannot be removed is left behind without failing the test.
  ~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the directory while the other object still uses it.
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const fs::path& path() const { return path_; }
  // Sorted because the file system gives the names in no fixed order. The tests compare the whole
  // list, so a temporary file left next to the database is noticed.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

using trct::support::ReadFile;

// One demo database for the tests that only read it.
class DemoDatabase : public ::testing::Test {
 protected:
  // Runs once before the tests of a suite. DemoDataCase inherits it and is a suite of its own, so
  // the database is built again for it. The suites run one after the other and can therefore use
  // the same static members.
  static void SetUpTestSuite() {
    directory_ = std::make_unique<TemporaryDirectory>();
    const std::string path = (directory_->path() / "demo.sqlite").string();
    trct::CreateDemoDatabase(path);
    db_ = trct::OpenDatabase(path);
  }
  static void TearDownTestSuite() {
    // The connection is closed before its file is deleted.
    db_.reset();
    directory_.reset();
  }

  static QueryResult Query(const std::string& sql, const std::vector<Variant>& values = {}) {
    return db_->Query(sql, values);
  }
  // Meant for queries that give a single number. No row gives -1, which no count can equal, so the
  // caller's check fails too and the missing row is not read.
  static int64_t Count(const std::string& sql, const std::vector<Variant>& values = {}) {
    const QueryResult result = Query(sql, values);
    EXPECT_EQ(result.rows.size(), 1u) << sql;
    return result.rows.empty() ? -1 : result.rows[0][0].AsInt64();
  }
  // The selection is put into the text of the query, not bound, so it must be SQL that continues
  // the WHERE, with the aliases of that query.
  static QueryResult ContractList(std::string_view selection = "") {
    return Query(WithSelection(trct::ContractListSql(), selection));
  }

  static inline std::unique_ptr<TemporaryDirectory> directory_;
  static inline std::unique_ptr<trct::Database> db_;
};

TEST_F(DemoDatabase, LoadsWithEveryReferenceResolved) {
  EXPECT_TRUE(Query("PRAGMA foreign_key_check").rows.empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM GRUPOCALCULO"), 2);
  EXPECT_GE(Count("SELECT COUNT(*) FROM EMPRESA"), 2);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ESTABELECIMENTO"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM TIPOCONTRHOMOLOGNET"), 3);
  // Every event coded with an official item names an item of the table.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM EVENTO E LEFT JOIN EVENTOHOMOLOGNET H "
                  "ON H.CODIGOEVENTOHOMOLOGNET = E.CODIGOEVENTOHOMOLOGNET "
                  "WHERE E.CODIGOEVENTOHOMOLOGNET >= 30050 AND H.CODIGOEVENTOHOMOLOGNET IS NULL"),
            0);
  // Every contract has its mother among its dependants, once.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM FUNCCONTR F WHERE (SELECT COUNT(*) FROM DEPENDENTE D WHERE "
                  "D.CODIGOEMPRESA = F.CODIGOEMPRESA AND D.CODIGOFUNCCONTR = F.CODIGOFUNCCONTR "
                  "AND D.PARENTESCO = 3) <> 1"),
            0);
}

TEST_F(DemoDatabase, EventDefinitionsAreWellFormed) {
  const QueryResult events =
      Query("SELECT CODIGOEVENTO, CODIGOESTRUT, TIPOEVENTO, REFEREVENTO, DESCREVENTO FROM EVENTO");
  // Without this an empty table would pass, since the loop would check nothing.
  ASSERT_GE(events.rows.size(), 50u);
  for (const auto& row : events.rows) {
    const std::string code = row[0].AsString();
    EXPECT_TRUE(IsStructureCode(row[1].AsString())) << "event " << code << ": " << row[1].AsString();
    // Both columns allow the same four values. count gives 0 for any other, which fails with the
    // event's code in the message.
    const std::set<int64_t> kinds = {1, 2, 3, 4};
    EXPECT_TRUE(kinds.count(row[2].AsInt64())) << "TIPOEVENTO of event " << code;
    EXPECT_TRUE(kinds.count(row[3].AsInt64())) << "REFEREVENTO of event " << code;
    EXPECT_FALSE(row[4].AsString().empty()) << "description of event " << code;
  }
}

// Whole cents in every money column, and texts within their declared
// lengths (PostgreSQL refuses longer ones; SQLite would not tell).
TEST_F(DemoDatabase, ValuesFitTheirColumns) {
  // The counters prove that both branches were reached. A change in how the schema spells its
  // types would otherwise let the test pass without checking a value.
  int moneyColumns = 0;
  int textColumns = 0;
  for (const auto& table : Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").rows) {
    const std::string name = table[0].AsString();
    for (const auto& column : Query("SELECT name, type FROM pragma_table_info(:pTable)", {name}).rows) {
      const std::string col = column[0].AsString();
      const std::string type = column[1].AsString();
      if (const int64_t length = DeclaredLength(type); length > 0) {
        ++textColumns;
        // Table and column names cannot be bound, so they are written into the text; they come
        // from the schema itself. The length is taken inside SQLite because a text read through
        // the query could already be cut to the declared length. LENGTH counts characters, as
        // VARCHAR does, and COALESCE gives 0 when there is no text.
        const int64_t longest = Count("SELECT COALESCE(MAX(LENGTH(" + col + ")), 0) FROM " + name);
        EXPECT_LE(longest, length) << name << "." << col << " " << type;
      } else if (type == "NUMERIC(15,2)") {
        ++moneyColumns;
        // Only the exact type NUMERIC(15,2) counts as money, so percentages and quantities
        // declared otherwise are not held to whole cents.
        for (const auto& value : Query("SELECT " + col + " FROM " + name + " WHERE " + col + " IS NOT NULL").rows) {
          EXPECT_TRUE(IsWholeCents(value[0].AsDouble())) << name << "." << col << " = " << value[0].AsDouble();
        }
      }
    }
  }
  EXPECT_GE(moneyColumns, 8);
  EXPECT_GE(textColumns, 40);
}

TEST_F(DemoDatabase, OfficialItemsAreTheTitledItemsOfTheForm) {
  const QueryResult items = Query(kOfficialItemsQuery);
  std::vector<int64_t> expected;
  // The form's items 50 to 116 have the codes 30050 to 30116. Item 67 is left out, so 66 codes are
  // expected.
  for (int64_t item = 50; item <= 116; ++item) {
    if (item != 67) expected.push_back(30000 + item);
  }
  std::vector<int64_t> codes;
  std::map<int64_t, std::string> titles;
  for (const auto& row : items.rows) {
    // The vector keeps order and duplicates, which the map of titles would hide.
    codes.push_back(row[0].AsInt64());
    titles[row[0].AsInt64()] = row[1].AsString();
  }
  EXPECT_EQ(codes, expected);
  const std::map<int64_t, std::string> someTitles = {
      {30050, "Saldo de Salário"},
      {30056, "Horas Extras"},
      {30066, "Férias Vencidas"},
      {30069, "Aviso Prévio Indenizado"},
      {30070, "13º Salário (Aviso-Prévio Indenizado)"},
      {30099, "Ajuste do Saldo Devedor"},
      {30103, "Aviso-Prévio Indenizado"},
      {30112, "Previdência Social"},
      {30114, "IRRF"},
      {30116, "Desconto de Valor Líquido de TRCT Quitado (Decisão Judicial)"}};
  // A code that is not there gives an empty title from the map, so it is reported as a difference
  // and does not stop the test.
  for (const auto& [code, title] : someTitles) EXPECT_EQ(titles[code], title) << code;
}

TEST_F(DemoDatabase, ContractListHoldsTheSimulatedTerminationsInOrder) {
  const QueryResult list = ContractList();
  std::vector<Key> keys;
  // The rows are taken in the order of the query, so the comparison checks the sorting as well as
  // the choice of terminations.
  for (const auto& row : list.rows) keys.push_back(KeyOf(row));
  EXPECT_EQ(keys, kSimulated);
  // The confirmed terminations are in the database, but not in the list.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM RESCISAO WHERE SIMULADA = 0"), 2);
  // Contract 1/106 has two terminations: the confirmed one with complement 0 must be absent, while
  // its simulated complement 1 is in kSimulated.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Key{1, 106, 0}), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), Key{2, 206, 0}), 0);
}

TEST_F(DemoDatabase, ContractListTakesTheHostsSelection) {
  // The selection starts with AND because it joins conditions that are already there. RS is the
  // alias the contract list gives to the terminations.
  const QueryResult list = ContractList(" AND (RS.CODIGOEMPRESA = 2) ");
  std::vector<Key> keys;
  for (const auto& row : list.rows) keys.push_back(KeyOf(row));
  // The first six keys belong to company 1 and the other six to company 2, so this range must move
  // if a contract of company 1 is added.
  const std::vector<Key> expected(kSimulated.begin() + 6, kSimulated.end());
  EXPECT_EQ(keys, expected);
}

TEST_F(DemoDatabase, ContractListHasEveryColumnTheReportReads) {
  const QueryResult list = ContractList();
  const Columns columns(list);
  // The lists hold names with "_1" too, so this also checks that the second column of such a name
  // exists.
  for (const auto& name : kReadColumns) EXPECT_TRUE(columns.Has(name)) << name;
  for (const auto& name : kRegistryColumns) EXPECT_TRUE(columns.Has(name)) << name;

  // The names that repeat, in the order the host numbers them: the contract's
  // company before the company table's, the worker's street type before the
  // establishment's.
  std::vector<size_t> companies;
  std::vector<size_t> streetTypes;
  for (size_t i = 0; i < list.columns.size(); ++i) {
    if (Lower(list.columns[i]) == "codigoempresa") companies.push_back(i);
    if (Lower(list.columns[i]) == "descrtipolograd") streetTypes.push_back(i);
  }
  ASSERT_EQ(companies.size(), 2u);
  ASSERT_EQ(streetTypes.size(), 2u);
  // The contract's company has to be the first column: the plain name then means the contract's
  // company and "_1" that of the company table. Swapping them would compile and run, but exchange
  // the meaning of the two names.
  EXPECT_EQ(companies[0], 0u);
  EXPECT_LT(streetTypes[0], columns["ENDERFUNC"]);
  // The establishment's street type stands directly before its address. Together with the line
  // above this fixes which of the two gets the "_1".
  EXPECT_EQ(streetTypes[1] + 1, columns["ENDERESTAB"]);
  const auto& first = list.rows.at(0);  // 1/101: lives on a Rua, works on an Avenida
  EXPECT_EQ(first[columns["DESCRTIPOLOGRAD"]].AsString(), "Rua");
  EXPECT_EQ(first[columns["DESCRTIPOLOGRAD_1"]].AsString(), "Avenida");
  EXPECT_EQ(first[columns["Codigoempresa_1"]].AsInt64(), 1);
}

// Only contract 1/105 lacks registry data, and only the names of its
// municipality and union, so the form lists exactly those two.
TEST_F(DemoDatabase, RegistryIsCompleteButForContract105) {
  const QueryResult list = ContractList();
  const Columns columns(list);
  for (const auto& row : list.rows) {
    const Key key = KeyOf(row);
    // Filled in the order of kRegistryColumns, so the two names expected for 1/105 must be given
    // in that order, the municipality before the union.
    std::vector<std::string> missing;
    for (const auto& name : kRegistryColumns) {
      if (row[columns[name]].IsNull()) missing.push_back(name);
    }
    if (key == Key{1, 105, 0}) {
      EXPECT_EQ(missing, (std::vector<std::string>{"NOMEMUNIC", "NOMESIND"}));
    } else {
      // The text after the check is built only when it fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(missing.empty()) << std::get<0>(key) << "/" << std::get<1>(key) << " misses " << missing.front();
    }
  }
}

TEST_F(DemoDatabase, ContractBlockFieldsOfTheList) {
  const QueryResult list = ContractList();
  const Columns columns(list);
  // Points into the rows of list, which must stay alive and unchanged while the map is used.
  std::map<Key, const std::vector<Variant>*> rows;
  for (const auto& row : list.rows) rows[KeyOf(row)] = &row;
  // Raises for a key or a column that is not there, so a wrong name in a check below ends the test
  // and does not compare with an empty value.
  auto field = [&](const Key& key, std::string_view name) -> const Variant& { return rows.at(key)->at(columns[name]); };
  // Company 2's union never had its entity code filled in: the empty mask.
  for (const Key& key : kSimulated) {
    if (std::get<0>(key) == 2) {
      // The code is a text of blanks and points, not a null, so a test for null would take it as
      // filled in.
      EXPECT_EQ(field(key, "CodigoEntid").AsString(), "   .   .     . ");
    }
  }
  EXPECT_EQ(field({1, 101, 0}, "CodigoEntid").AsString(), "914.565.210.01832-4");
  EXPECT_EQ(field({1, 101, 0}, "InscrFederalSindicato").AsString(), "60.392.817/0001-84");
  // Withdrawal codes: dismissal 01, end of fixed term 04, resignation and
  // just cause none.
  EXPECT_EQ(field({1, 101, 0}, "CodigoSaque").AsInt64(), 1);
  EXPECT_EQ(field({1, 103, 0}, "CodigoSaque").AsInt64(), 4);
  EXPECT_TRUE(field({1, 104, 0}, "CodigoSaque").IsNull());
  EXPECT_TRUE(field({2, 203, 0}, "CodigoSaque").IsNull());
  EXPECT_EQ(field({1, 103, 0}, "Causaafasthomolognet_Codigo").AsString(), "PD0");
  EXPECT_EQ(field({2, 202, 0}, "Causaafasthomolognet_Codigo").AsString(), "RA2");
  EXPECT_EQ(field({2, 205, 0}, "TipoRescisao").AsInt64(), 1);
  EXPECT_EQ(field({1, 103, 0}, "FOLHAHORADIA").AsInt64(), 1);
  EXPECT_EQ(field({1, 103, 0}, "TipoSalario").AsInt64(), 2);
  // A date is read as a number of whole days, which a double holds exactly, so it can be compared
  // for equality.
  EXPECT_EQ(field({1, 101, 0}, "DataResc").AsDouble(), EncodeDate(2024, 10, 15));
  EXPECT_EQ(field({1, 101, 0}, "DiasAvInden").AsDouble(), 45.0);
}

TEST_F(DemoDatabase, TerminationEventsAreThoseWithAnOfficialCode) {
  const QueryResult events = Query(WithSelection(kTerminationEventsQuery, ""));
  ASSERT_FALSE(events.rows.empty());
  const Columns columns(events);
  ASSERT_TRUE(columns.Has("EventoRefer"));
  std::set<Key> terminations;
  std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> order;
  for (const auto& row : events.rows) {
    EXPECT_FALSE(row[columns["CODIGOEVENTOHOMOLOGNET"]].IsNull());
    terminations.insert(KeyOf(row));
    // The four columns of the query's ORDER BY. Tuples compare from left to right, as the sorting
    // does, so is_sorted confirms the order of the rows.
    order.emplace_back(row[0].AsInt64(), row[1].AsInt64(), row[2].AsInt64(), row[3].AsInt64());
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  // Every calculated simulation has events; the one not yet calculated has
  // none. The confirmed termination of 1/106 has events of its own beside
  // those of its complement, so a contract's events are its complement's.
  const Key uncalculated{2, 204, 0};
  // A set holds a key once however many events it has, so 1 means that there are events and 0 that
  // there are none.
  for (const Key& key : kSimulated) EXPECT_EQ(terminations.count(key), key == uncalculated ? 0u : 1u);
  EXPECT_EQ(terminations.count(Key{1, 106, 0}), 1u);
  // The bases have no official code and stay out of the cursor.
  EXPECT_GT(Count("SELECT COUNT(*) FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = R.CODIGOEVENTO "
                  "WHERE E.CODIGOEVENTOHOMOLOGNET IS NULL"),
            0);
}

TEST_F(DemoDatabase, DueVacationReceiptsFindTheirPeriods) {
  const QueryResult periods = Query(WithSelection(kDuePeriodsQuery, ""));
  const QueryResult events = Query(WithSelection(kDueVacationEventsQuery, ""));
  // A period is known by company, contract and first day. The days are whole numbers read from
  // dates, so a double can serve as part of the key.
  std::set<std::tuple<int64_t, int64_t, double>> periodStarts;
  for (const auto& row : periods.rows) periodStarts.emplace(row[0].AsInt64(), row[1].AsInt64(), row[2].AsDouble());
  // Two periods for 1/102 and one for 2/205. A contract whose receipts are missing, or have no
  // period that fits, would be absent here.
  EXPECT_EQ(periodStarts,
            (std::set<std::tuple<int64_t, int64_t, double>>{
                {1, 102, EncodeDate(2022, 8, 1)}, {1, 102, EncodeDate(2023, 8, 1)}, {2, 205, EncodeDate(2023, 5, 8)}}));
  ASSERT_FALSE(events.rows.empty());
  const Columns columns(events);
  bool zeroEvent = false;
  for (const auto& row : events.rows) {
    // Each receipt event names a period the description can look up.
    EXPECT_EQ(periodStarts.count({row[0].AsInt64(), row[1].AsInt64(), row[2].AsDouble()}), 1u)
        << row[0].AsInt64() << "/" << row[1].AsInt64() << " " << DateTimeToIsoText(row[2].AsDouble());
    // An amount of exactly 0.00 is in the data on purpose: a receipt event can exist without
    // adding anything to a sum.
    if (row[0].AsInt64() == 2 && row[1].AsInt64() == 205 && row[columns["VALOREVENTO"]].AsDouble() == 0.0) {
      zeroEvent = true;
    }
  }
  EXPECT_TRUE(zeroEvent) << "2/205 has a receipt event of 0.00";
}

// The due vacation of 1/102 is split over its two receipts: each termination
// event of item 66 has receipt events of the same code, and one of them
// adds up to less than the termination's amount, so the split is a
// proportion and not a copy.
TEST_F(DemoDatabase, DueVacationOfContract102IsSplitOverItsReceipts) {
  // The selection names only the contract, with the alias R that both queries use. This is enough
  // because the contract numbers of the two companies differ.
  const QueryResult events = Query(WithSelection(kTerminationEventsQuery, " AND R.CODIGOFUNCCONTR = 102 "));
  const QueryResult receipts = Query(WithSelection(kDueVacationEventsQuery, " AND R.CODIGOFUNCCONTR = 102 "));
  const Columns eventColumns(events);
  const Columns receiptColumns(receipts);
  // Both maps are keyed by event code: this one adds up the amounts over all receipts, the next
  // collects the different periods they belong to.
  std::map<int64_t, double> onReceipts;
  std::map<int64_t, std::set<double>> periodsOf;
  for (const auto& row : receipts.rows) {
    onReceipts[row[receiptColumns["CODIGOEVENTO"]].AsInt64()] += row[receiptColumns["VALOREVENTO"]].AsDouble();
    periodsOf[row[receiptColumns["CODIGOEVENTO"]].AsInt64()].insert(row[receiptColumns["DATAINICIAL"]].AsDouble());
  }
  int split = 0;
  bool proportional = false;
  for (const auto& row : events.rows) {
    // Other items are left out, since only due vacation is split over receipts.
    if (row[eventColumns["CODIGOEVENTOHOMOLOGNET"]].AsInt64() != 30066) continue;
    const int64_t code = row[eventColumns["CODIGOEVENTO"]].AsInt64();
    ++split;
    // A code without receipts gives 0.0 from the map and fails here, so a missing receipt event is
    // not passed over.
    EXPECT_GT(onReceipts[code], 0.0) << "event " << code;
    EXPECT_EQ(periodsOf[code].size(), 2u) << "event " << code;
    // Half a cent separates a real difference from the rounding left by adding doubles. One event
    // that differs is enough, so the flag is set and never cleared.
    if (std::fabs(onReceipts[code] - row[eventColumns["VALOREVENTO"]].AsDouble()) > 0.005) proportional = true;
  }
  // Exactly two events must have gone through the checks in the loop; with none they would all
  // have passed unseen.
  EXPECT_EQ(split, 2);
  EXPECT_TRUE(proportional);
}

// A termination with due-vacation events (structure "05.10") and no
// termination-receipt events is pending; only 2/203 is.
TEST_F(DemoDatabase, OnlyContract203HasItsDueVacationUncalculated) {
  const QueryResult events = Query(WithSelection(kTerminationEventsQuery, ""));
  const QueryResult receipts = Query(WithSelection(kDueVacationEventsQuery, ""));
  const Columns columns(events);
  std::set<Contract> withReceipts;
  // The receipts have no complement, so they are kept by company and contract only, and the
  // terminations are compared on the same pair.
  for (const auto& row : receipts.rows) withReceipts.emplace(row[0].AsInt64(), row[1].AsInt64());
  std::set<Key> simulated(kSimulated.begin(), kSimulated.end());
  std::set<Contract> pending;
  for (const auto& row : events.rows) {
    const Contract contract{row[0].AsInt64(), row[1].AsInt64()};
    // Three conditions together: the termination is a simulated one, the event's structure starts
    // with "05.10", and the contract has no receipt event. The first keeps a confirmed termination
    // from being reported as pending.
    if (simulated.count(KeyOf(row)) && row[columns["CODIGOESTRUT"]].AsString().rfind("05.10", 0) == 0 &&
        !withReceipts.count(contract)) {
      pending.insert(contract);
    }
  }
  EXPECT_EQ(pending, (std::set<Contract>{{2, 203}}));
}

TEST_F(DemoDatabase, JudicialPensionOfTheMovementAndOfTheCourt) {
  // The values are company, contract and complement. A single row means that the movement of 2/202
  // holds one such event; 1/101 has none.
  EXPECT_EQ(Query(kPensionMovementQuery, {int32_t{2}, int32_t{202}, int32_t{0}}).rows.size(), 1u);
  EXPECT_TRUE(Query(kPensionMovementQuery, {int32_t{1}, int32_t{101}, int32_t{0}}).rows.empty());
  // With the movement, the form shows the sum of the pension events.
  const QueryResult events = Query(WithSelection(kTerminationEventsQuery,
                                                 " AND R.CODIGOEMPRESA = 2 "
                                                 "AND R.CODIGOFUNCCONTR = 202 "));
  const Columns columns(events);
  // The same four structures that kPensionMovementQuery asks for. Both lists must change together,
  // or the sum would cover other events than the test for the movement.
  const std::set<std::string> pension = {"97.02.01", "97.02.03", "97.02.05", "97.02.06"};
  int64_t cents = 0;
  for (const auto& row : events.rows) {
    if (pension.count(row[columns["CODIGOESTRUT"]].AsString())) {
      // Each amount is rounded to whole cents before it is added, so the sum is exact: 148471
      // stands for 1,484.71.
      cents += std::llround(row[columns["VALOREVENTO"]].AsDouble() * 100.0);
    }
  }
  EXPECT_EQ(cents, 148471);
  // Without it, the court's percentages in force on the termination date.
  const QueryResult court = Query(
      "SELECT PERCENTUAL, PERCENTUALFGTS FROM PENSAOJUDICIAL P JOIN RESCISAO R ON R.CODIGOEMPRESA = "
      "P.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR WHERE P.CODIGOEMPRESA = :pEmpresa AND "
      "P.CODIGOFUNCCONTR = :pContrato AND P.DATAINICIAL <= R.DATARESC AND "
      "(P.DATAFINAL IS NULL OR P.DATAFINAL >= R.DATARESC)",
      {int32_t{1}, int32_t{101}});
  ASSERT_EQ(court.rows.size(), 1u);
  EXPECT_EQ(court.rows[0][0].AsDouble(), 20.0);
  EXPECT_EQ(court.rows[0][1].AsDouble(), 20.0);
}

TEST_F(DemoDatabase, AdditionalPayOfTheLatestDate) {
  // Contract 1/102 has two entries, as the count below confirms, and the subquery keeps the one
  // with the latest date. Without it two rows would come back.
  const QueryResult raised = Query(kAdditionalPayQuery, {int32_t{1}, int32_t{102}});
  ASSERT_EQ(raised.rows.size(), 1u);
  EXPECT_EQ(raised.rows[0][0].AsDouble(), 40.0);
  EXPECT_EQ(raised.rows[0][1].AsDouble(), 0.0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM FUNCADICIONAL WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 102"), 2);
  const QueryResult hazard = Query(kAdditionalPayQuery, {int32_t{1}, int32_t{103}});
  ASSERT_EQ(hazard.rows.size(), 1u);
  EXPECT_EQ(hazard.rows[0][0].AsDouble(), 0.0);
  EXPECT_EQ(hazard.rows[0][1].AsDouble(), 30.0);
  // A contract without additional pay gives no row at all, not a row of zeros, so a reader must
  // handle the empty result.
  EXPECT_TRUE(Query(kAdditionalPayQuery, {int32_t{1}, int32_t{101}}).rows.empty());
}

// 1/104: 2 absent days and the rest day they cost are its 3 absence days;
// its delays come off the salary balance too but are not absence days.
TEST_F(DemoDatabase, AbsenceDaysOfContract104) {
  const QueryResult events = Query(WithSelection(kTerminationEventsQuery, " AND R.CODIGOFUNCCONTR = 104 "));
  const Columns columns(events);
  // Days are added from the reference of the events under "03.01", 3 in total. Events under
  // "03.02" are only counted, so that a delay which slipped into the days would change the sum.
  double days = 0;
  int delays = 0;
  for (const auto& row : events.rows) {
    const std::string structure = row[columns["CODIGOESTRUT"]].AsString();
    if (structure.rfind("03.01", 0) == 0) days += row[columns["REFEREVENTO"]].AsDouble();
    // The official code is checked together with the structure, so only the delay that goes
    // against the salary balance is counted.
    if (structure.rfind("03.02", 0) == 0 && row[columns["CODIGOEVENTOHOMOLOGNET"]].AsInt64() == 10002) ++delays;
  }
  EXPECT_EQ(days, 3.0);
  EXPECT_EQ(delays, 1);
}

// Earnings less deductions, in cents, of every termination: never negative;
// 1/104 owes more than it earns and its debit-balance adjustment (item 99)
// brings it to zero.
TEST_F(DemoDatabase, NoTerminationHasANegativeNet) {
  // Each amount becomes whole cents before the sum, so a net of zero is exactly 0. Type 1 adds,
  // type 3 subtracts and the other types count as nothing. Only events with an official code take
  // part, and a termination without such events gives no row.
  const QueryResult net = Query(
      "SELECT R.CODIGOEMPRESA, R.CODIGOFUNCCONTR, R.COMPLEMENTAR, "
      "SUM(CASE E.TIPOEVENTO WHEN 1 THEN CAST(ROUND(R.VALOREVENTO * 100) AS INTEGER) "
      "WHEN 3 THEN -CAST(ROUND(R.VALOREVENTO * 100) AS INTEGER) ELSE 0 END) "
      "FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = R.CODIGOEVENTO "
      "WHERE E.CODIGOEVENTOHOMOLOGNET IS NOT NULL GROUP BY 1, 2, 3");
  ASSERT_GE(net.rows.size(), 10u);
  for (const auto& row : net.rows) {
    const Key key = KeyOf(row);
    const int64_t cents = row[3].AsInt64();
    // Zero is accepted for this one contract alone; for all others it would be a failure, as the
    // net must be above it.
    if (key == Key{1, 104, 0}) {
      EXPECT_EQ(cents, 0);
    } else {
      EXPECT_GT(cents, 0) << std::get<0>(key) << "/" << std::get<1>(key) << "/" << std::get<2>(key);
    }
  }
}

// Cents of a NUMERIC value as the query returns it.
int64_t CentsOf(const Variant& value) { return value.IsNull() ? 0 : std::llround(value.AsDouble() * 100.0); }

// The deposit on the notice and the 13th salary (952) is on the whole 13th
// salary of the termination (its events 401 to 406) less a 13th advance
// taken back (407), and on the indemnified notice (601, 602); the deposit is
// 8% of that base.
TEST_F(DemoDatabase, FgtsOnTheNoticeAndThe13thSalaryTakesTheWhole13thSalary) {
  // Column 3 is the base stored with event 952, column 4 its amount, and column 5 the base worked
  // out again from the other events of the same termination. Event 407 enters with a minus because
  // it takes back an advance.
  const QueryResult bases = Query(
      "SELECT F.CODIGOEMPRESA, F.CODIGOFUNCCONTR, F.COMPLEMENTAR, F.BASEEVENTO, F.VALOREVENTO, "
      "(SELECT SUM(CASE WHEN R.CODIGOEVENTO = 407 THEN -R.VALOREVENTO ELSE R.VALOREVENTO END) "
      "FROM RESCISAOEVENTO R WHERE R.CODIGOEMPRESA = F.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = "
      "F.CODIGOFUNCCONTR AND R.COMPLEMENTAR = F.COMPLEMENTAR AND (R.CODIGOEVENTO BETWEEN 401 AND 407 "
      "OR R.CODIGOEVENTO IN (601, 602))) FROM RESCISAOEVENTO F WHERE F.CODIGOEVENTO = 952");
  ASSERT_GE(bases.rows.size(), 10u);
  for (const auto& row : bases.rows) {
    const Key key = KeyOf(row);
    const std::string name = std::to_string(std::get<0>(key)) + "/" + std::to_string(std::get<1>(key)) + "/" +
                             std::to_string(std::get<2>(key));
    EXPECT_EQ(CentsOf(row[3]), CentsOf(row[5])) << name;
    // 8% in whole cents, with the half rounded up: a base of 1,234.56 is 123456 cents, times 8 is
    // 987648, plus 50 and divided by 100 is 9876, so 98.76. The formula is right only for a base
    // that is not negative.
    EXPECT_EQ(CentsOf(row[4]), (CentsOf(row[3]) * 8 + 50) / 100) << name << ": 8% of the base";
  }
}

// A judicial pension takes the same share of the FGTS withdrawal as the
// percentage its termination events are calculated with.
TEST_F(DemoDatabase, JudicialPensionsTakeTheirEventsPercentageOfTheFgts) {
  // Joins each pension in force on the termination date with the pension events of that
  // termination. The conditions on the two REFEREVENTO columns leave the events whose reference
  // can be compared with a percentage.
  const QueryResult pensions = Query(
      "SELECT P.CODIGOEMPRESA, P.CODIGOFUNCCONTR, P.PERCENTUAL, P.PERCENTUALFGTS, R.REFEREVENTO "
      "FROM PENSAOJUDICIAL P JOIN RESCISAO RS ON RS.CODIGOEMPRESA = P.CODIGOEMPRESA AND "
      "RS.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR JOIN RESCISAOEVENTO R ON R.CODIGOEMPRESA = P.CODIGOEMPRESA "
      "AND R.CODIGOFUNCCONTR = P.CODIGOFUNCCONTR AND R.COMPLEMENTAR = RS.COMPLEMENTAR "
      "JOIN EVENTO E ON E.CODIGOEVENTO = R.CODIGOEVENTO WHERE P.DATAINICIAL <= RS.DATARESC AND "
      "(P.DATAFINAL IS NULL OR P.DATAFINAL >= RS.DATARESC) AND E.CODIGOESTRUT LIKE '97.02.%' "
      "AND E.REFEREVENTO = 3 AND R.REFEREVENTO > 0");
  // The contracts that went through the loop are collected, so a join that finds nothing fails at
  // the end and does not pass in silence.
  std::set<int64_t> contracts;
  for (const auto& row : pensions.rows) {
    const std::string name = row[0].AsString() + "/" + row[1].AsString();
    contracts.insert(row[1].AsInt64());
    // CentsOf is used on percentages here: it compares them in hundredths, which hides the small
    // errors of doubles.
    EXPECT_EQ(CentsOf(row[4]), CentsOf(row[2])) << name << ": the events' percentage";
    EXPECT_EQ(CentsOf(row[3]), CentsOf(row[2])) << name << ": the FGTS percentage";
  }
  EXPECT_EQ(contracts, (std::set<int64_t>{101, 202}));
}

// The length of service that chooses between the ratification and the
// settlement term runs from admission to termination, projected by the
// indemnified notice: 2/202 and 1/103 served less than a year, 1/101 more,
// and all three are printed.
TEST_F(DemoDatabase, PrintedContractsOfLessAndOfMoreThanAYearOfService) {
  // SQLite's date gives ISO texts, whose alphabetical order is the order of time. 1/101 ends on
  // 2024-10-15 with 45 days of notice, so its service runs to 2024-11-29. The cast keeps the
  // modifier a whole number of days. A null number of days would make the comparison null and give
  // 0.
  const QueryResult service = Query(
      "SELECT RS.CODIGOFUNCCONTR, CASE WHEN date(RS.DATARESC, '+' || CAST(RS.DIASAVINDEN AS INTEGER) || "
      "' days') > date(F.DATAADM, '+1 year') THEN 1 ELSE 0 END FROM RESCISAO RS JOIN FUNCCONTR F ON "
      "F.CODIGOEMPRESA = RS.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = RS.CODIGOFUNCCONTR "
      "WHERE RS.SIMULADA = 1 AND RS.CODIGOFUNCCONTR IN (101, 103, 202)");
  std::map<int64_t, int64_t> moreThanAYear;
  for (const auto& row : service.rows) moreThanAYear[row[0].AsInt64()] = row[1].AsInt64();
  EXPECT_EQ(moreThanAYear, (std::map<int64_t, int64_t>{{101, 1}, {103, 0}, {202, 0}}));
  // The same three contracts are asked of the contract list, since a case that is never printed
  // would not show either of the two terms.
  const QueryResult listed = ContractList(" AND RS.CODIGOFUNCCONTR IN (101, 103, 202) ");
  EXPECT_EQ(listed.rows.size(), 3u) << "the three are in the contract list";
}

// The cases the form must show, each found in the demo data.
struct DataCase {
  // Shown in messages and also turned into the test's name, so two cases must still differ after
  // their signs and blanks become underscores.
  const char* name;
  const char* sql;  // counts what the case needs
  int64_t count;
};

// Each query counts and so gives one row. DISTINCT is used where a case needs different kinds and
// not just several rows: two equal percentages on 1/101 would count as one. The 9240 of the
// night-shift case is in minutes, which is 154 hours. Most cases name only the contract, as its
// number belongs to one company.
const DataCase kDataCases[] = {
    {"overtime at two percentages on 1/101",
     "SELECT COUNT(DISTINCT E.VALORCALCULO) FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = "
     "R.CODIGOEVENTO WHERE R.CODIGOFUNCCONTR = 101 AND E.CODIGOEVENTOHOMOLOGNET = 30056",
     2},
    {"night-shift premium of 1/103, hours in minutes",
     "SELECT COUNT(*) FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = R.CODIGOEVENTO WHERE "
     "R.CODIGOFUNCCONTR = 103 AND E.CODIGOEVENTOHOMOLOGNET = 30055 AND E.CODIGOESTRUT = '01.01.11.04' "
     "AND E.REFEREVENTO = 1 AND R.REFEREVENTO = 9240",
     1},
    {"13th-salary lines of INSS and IRRF and the profit-sharing IRRF of 1/101",
     "SELECT COUNT(DISTINCT E.CODIGOESTRUT) FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = "
     "R.CODIGOEVENTO WHERE R.CODIGOFUNCCONTR = 101 AND E.CODIGOESTRUT IN ('98.02.04', '98.02.05', "
     "'98.03.03', '98.03.06')",
     4},
    {"items 63, 64 and 70 among the simulations",
     "SELECT COUNT(DISTINCT E.CODIGOEVENTOHOMOLOGNET) FROM RESCISAOEVENTO R JOIN EVENTO E ON "
     "E.CODIGOEVENTO = R.CODIGOEVENTO JOIN RESCISAO RS ON RS.CODIGOEMPRESA = R.CODIGOEMPRESA AND "
     "RS.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR AND RS.COMPLEMENTAR = R.COMPLEMENTAR WHERE RS.SIMULADA = 1 "
     "AND E.CODIGOEVENTOHOMOLOGNET IN (30063, 30064, 30070)",
     3},
    {"older codes of the salary balance (5, 35, 10002)",
     "SELECT COUNT(DISTINCT E.CODIGOEVENTOHOMOLOGNET) FROM RESCISAOEVENTO R JOIN EVENTO E ON "
     "E.CODIGOEVENTO = R.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET IN (5, 35, 10002)",
     3},
    {"code 37 as an earning and as a deduction",
     "SELECT COUNT(DISTINCT E.TIPOEVENTO) FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = "
     "R.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 37",
     2},
    {"information events of codes 1 to 3 (no item)",
     "SELECT COUNT(DISTINCT E.CODIGOEVENTOHOMOLOGNET) FROM RESCISAOEVENTO R JOIN EVENTO E ON "
     "E.CODIGOEVENTO = R.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET IN (1, 2, 3) AND E.TIPOEVENTO = 4",
     3},
    {"amounts of a few cents on 2/201",
     "SELECT COUNT(*) FROM RESCISAOEVENTO WHERE CODIGOFUNCCONTR = 201 AND VALOREVENTO IN (0.10, 0.20)", 2},
    {"a simulated complementary termination", "SELECT COUNT(*) FROM RESCISAO WHERE SIMULADA = 1 AND COMPLEMENTAR = 1",
     1},
    {"the simulation without events",
     "SELECT COUNT(*) FROM RESCISAO RS WHERE RS.SIMULADA = 1 AND NOT EXISTS (SELECT 1 FROM RESCISAOEVENTO R "
     "WHERE R.CODIGOEMPRESA = RS.CODIGOEMPRESA AND R.CODIGOFUNCCONTR = RS.CODIGOFUNCCONTR AND "
     "R.COMPLEMENTAR = RS.COMPLEMENTAR)",
     1},
    {"a judicial pension ended before the termination",
     "SELECT COUNT(*) FROM PENSAOJUDICIAL WHERE DATAFINAL IS NOT NULL", 1},
    {"maternity twelfths of the 13th salary of 1/104",
     "SELECT COUNT(*) FROM LICENCAMATERNIDADE WHERE CODIGOEMPRESA = 1 AND CODIGOFUNCCONTR = 104", 1},
};

// GoogleTest finds this function by the type of its argument and shows the name for a parameter;
// without it the bytes of the struct would be printed.
void PrintTo(const DataCase& dataCase, std::ostream* out) { *out << dataCase.name; }

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring a second Test base.
class DemoDataCase : public DemoDatabase, public ::testing::WithParamInterface<DataCase> {};

TEST_P(DemoDataCase, IsInTheData) { EXPECT_EQ(Count(GetParam().sql), GetParam().count) << GetParam().sql; }

// GoogleTest accepts only letters, digits and underscores in a name, so every other character is
// replaced: "amounts of a few cents on 2/201" becomes "amounts_of_a_few_cents_on_2_201".
std::string CaseName(const ::testing::TestParamInfo<DataCase>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoDataCase, ::testing::ValuesIn(kDataCases), CaseName);

// ---- writing the file

TEST(CreateDemoDatabase, ReplacesAFileThatIsThere) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "demo.sqlite";
  // Closed at the end of the statement, so the old content is on disk before the database is
  // written over it.
  std::ofstream(path) << "not a database";
  trct::CreateDemoDatabase(path.string());
  // The one name also shows that no working file or journal stays behind.
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"demo.sqlite"});
  const auto db = trct::OpenDatabase(path.string());
  // Opening and counting prove that the new file is a complete database: the simulated
  // terminations are as many as kSimulated lists.
  EXPECT_EQ(db->Query("SELECT COUNT(*) FROM RESCISAO WHERE SIMULADA = 1", {}).rows.at(0).at(0).AsInt64(),
            static_cast<int64_t>(kSimulated.size()));
}

TEST(CreateDemoDatabase, KeepsThePermissionsOfTheFileItReplaces) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "demo.sqlite";
  std::ofstream(path) << "old";
  // Read and write for the owner and read for the group. This differs from what a new file
  // commonly gets, so permissions that were not carried over would be seen.
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(path, mode);
  trct::CreateDemoDatabase(path.string());
  // The mask leaves the nine permission bits and drops the special ones.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, mode);
  // The content must have changed, or the permissions would be those of a file that nobody
  // touched.
  EXPECT_NE(ReadFile(path), "old");
}

TEST(CreateDemoDatabase, InAMissingDirectoryRaisesNamingThePath) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "missing" / "demo.sqlite";
  try {
    trct::CreateDemoDatabase(path.string());
    // Reached only when nothing was raised. FAIL leaves the test with an error, so a missing
    // exception cannot pass.
    FAIL() << "no error for " << path;
  } catch (const Exception& error) {
    // The target, then the reason.
    const std::string message = error.what();
    const auto at = message.find(path.string());
    ASSERT_NE(at, std::string::npos) << message;
    // The search starts at the path, so the colon has to come after it and introduce the reason.
    EXPECT_NE(message.find(": ", at), std::string::npos) << message;
  }
  // The missing directory was not created on the way to the error.
  EXPECT_TRUE(directory.Entries().empty());
}

TEST(CreateDatabaseFromScripts, AFailingScriptLeavesTheOldFileWhole) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "demo.sqlite";
  trct::CreateDemoDatabase(path.string());
  const std::string before = ReadFile(path);
  try {
    // The first script is the real schema and succeeds, so the failure comes when much has already
    // been written. The old file must not have been touched by then.
    trct::CreateDatabaseFromScripts(path.string(), {trct::SchemaSql(), "INSERT INTO NOSUCHTABLE VALUES (1);"});
    FAIL() << "no error for a script that cannot run";
  } catch (const Exception& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_NE(message.find("NOSUCHTABLE"), std::string::npos) << message;
  }
  // Compared byte by byte, which is stricter than opening the file and finding the rows again.
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"demo.sqlite"});
}

TEST(CreateDatabaseFromScripts, RunsTheScriptsInOneTransaction) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "small.sqlite";
  // A transaction of its own inside the scripts cannot start: they already
  // run in one.
  EXPECT_THROW(trct::CreateDatabaseFromScripts(path.string(), {"CREATE TABLE T (A INTEGER);", "BEGIN;"}), Exception);
  // There was no file before, so after the failure there must be none: neither the target with
  // table T in it nor a working file.
  EXPECT_TRUE(directory.Entries().empty());
  // The second script uses the table of the first, so the order of the list is the order in which
  // they run.
  trct::CreateDatabaseFromScripts(path.string(), {"CREATE TABLE T (A INTEGER);", "INSERT INTO T VALUES (7);"});
  const auto db = trct::OpenDatabase(path.string());
  EXPECT_EQ(db->Query("SELECT A FROM T", {}).rows.at(0).at(0).AsInt64(), 7);
}

TEST(CreateDatabaseFromScripts, ATargetThatCannotBeReplacedIsLeftAsItWas) {
  TemporaryDirectory directory;
  const fs::path path = directory.path() / "demo.sqlite";
  // A directory with the target's name cannot be replaced by a file, so the error comes at the
  // last step, after the database was made.
  fs::create_directory(path);
  // The file inside shows afterwards that the directory was not emptied or made anew.
  std::ofstream(path / "keep.txt") << "kept";
  try {
    trct::CreateDemoDatabase(path.string());
    FAIL() << "no error for a directory in the way";
  } catch (const Exception& error) {
    EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
  }
  // The new database that could not be put in place has been removed as well.
  EXPECT_EQ(directory.Entries(), std::vector<std::string>{"demo.sqlite"});
  EXPECT_EQ(ReadFile(path / "keep.txt"), "kept");
}

TEST(EmbeddedScripts, AreTheFilesOfTheSourceTree) {
  // The path of the sources comes from the build as a macro. The embedded texts are compared with
  // the files byte by byte, so a script that is changed without building its embedded text again
  // fails here.
  const fs::path db = fs::path(TRCT_SOURCE_DIR) / "db";
  EXPECT_EQ(trct::SchemaSql(), ReadFile(db / "schema.sql"));
  EXPECT_EQ(trct::DemoDataSql(), ReadFile(db / "demo.sql"));
  EXPECT_EQ(trct::ContractListSql(), ReadFile(db / "contract_list.sql"));
}

}  // namespace
