// The synthetic payroll database: the same seed gives the same rows, another
// seed other rows; it holds the requested number of simulated terminations
// with about forty events each; the report's queries find their rows; and a
// print over it runs and lists the contracts whose data is missing.
#include "runtime/demo/synthetic_database.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include "tests/support/file_bytes.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/sysutils.h"
#include "report/consultas.h"
#include "runtime/data/database.h"
#include "runtime/demo/demo_database.h"

namespace {

namespace fs = std::filesystem;

// The report's own queries, over every contract.
const std::string kTerminationEvents = trct::consulta::ComFiltro(trct::consulta::kRescisaoEventos);
const std::string kDuePeriods = trct::consulta::ComFiltro(trct::consulta::kPeriodosAquisitivos);
const std::string kDueVacationEvents = trct::consulta::ComFiltro(trct::consulta::kFeriasEventosVencidas);

// The contract list carries one "%s" where filter conditions go. Putting empty text there leaves
// the list unfiltered. If the marker were absent, find would give npos and replace would throw
// std::out_of_range.
std::string ContractList() {
  std::string sql = trct::ContractListSql();
  sql.replace(sql.find("%s"), 2, "");
  return sql;
}

// A query's rows as text, one line a row, nulls marked.
std::string Dump(const trct::QueryResult& result) {
  // The bar after each value keeps column borders visible, so "a", "bc" and "ab", "c" give
  // different text. The null mark keeps a null apart from an empty string. Both matter because the
  // tests compare whole dumps.
  std::string text;
  for (const auto& row : result.rows) {
    for (const Variant& value : row) text += (value.IsNull() ? std::string("<null>") : value.AsString()) + "|";
    text += "\n";
  }
  return text;
}

class SyntheticDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and the process id keep tests that run at the same time in separate
    // directories.
    dir_ = fs::current_path() / ("synthetic-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    // A process id can come round again, so leftovers of an earlier run are cleared before the
    // directory is created.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Make(const std::string& name, int contracts, std::uint64_t seed) {
    const std::string path = (dir_ / name).string();
    trct::CreateSyntheticDatabase(path, contracts, seed);
    return path;
  }

  // Opens the database anew for each query and closes it on return. The callers read the result
  // after that, so it must not depend on the open database.
  static trct::QueryResult Run(const std::string& path, const std::string& sql) {
    std::unique_ptr<trct::Database> db = trct::OpenDatabase(path);
    return db->Query(sql, {});
  }

  fs::path dir_;
};

TEST_F(SyntheticDatabaseTest, SameSeedSameRowsOtherSeedOtherRows) {
  const std::string a = Make("a.sqlite", 60, 7);
  const std::string b = Make("b.sqlite", 60, 7);
  const std::string c = Make("c.sqlite", 60, 8);
  const std::string listA = Dump(Run(a, ContractList()));
  // Without this check two empty lists would count as equal and the comparison below would prove
  // nothing.
  EXPECT_FALSE(listA.empty());
  EXPECT_EQ(listA, Dump(Run(b, ContractList())));
  EXPECT_NE(listA, Dump(Run(c, ContractList())));
  EXPECT_EQ(Dump(Run(a, kTerminationEvents)), Dump(Run(b, kTerminationEvents)));
  EXPECT_NE(Dump(Run(a, kTerminationEvents)), Dump(Run(c, kTerminationEvents)));
  // Compares the generated SQL text itself, so a difference between runs shows up even where the
  // two queries above would not select the changed rows.
  EXPECT_EQ(trct::SyntheticContractsSql(60, 7), trct::SyntheticContractsSql(60, 7));
}

TEST_F(SyntheticDatabaseTest, HoldsTheRequestedNumberOfContracts) {
  for (const int n : {1, 50, 137}) {
    const std::string path = Make("n" + std::to_string(n) + ".sqlite", n, trct::kDefaultSyntheticSeed);
    const trct::QueryResult list = Run(path, ContractList());
    // Stops the test on a wrong count, because front() and back() on an empty list are undefined.
    ASSERT_EQ(list.rows.size(), static_cast<size_t>(n));
    EXPECT_EQ(list.rows.front()[1].AsInt64(), 1001);
    // The numbers start at 1001, so with n = 50 the last may be at most 1050 and with n = 137 at
    // most 1137.
    EXPECT_EQ(list.rows.back()[1].AsInt64() - 1000 <= n, true);
  }
}

TEST_F(SyntheticDatabaseTest, TheReportQueriesFindTheirRows) {
  const int n = 400;
  const std::string path = Make("q.sqlite", n, 11);
  const trct::QueryResult events = Run(path, kTerminationEvents);
  // The cast comes before the division, which would otherwise drop the fraction. With 400
  // contracts the two bounds below mean more than 12,800 and fewer than 19,200 events.
  const double perContract = static_cast<double>(events.rows.size()) / n;
  EXPECT_GT(perContract, 32.0);
  EXPECT_LT(perContract, 48.0);
  const trct::QueryResult periods = Run(path, kDuePeriods);
  const trct::QueryResult vacation = Run(path, kDueVacationEvents);
  // With n = 400 this asks for more than 50 due periods, enough to show that the query matches a
  // fair share of the contracts and not a stray row.
  EXPECT_GT(periods.rows.size(), static_cast<size_t>(n / 8));
  EXPECT_GT(vacation.rows.size(), periods.rows.size() / 2);
  // Some contracts have due vacations of two periods.
  const trct::QueryResult twoPeriods =
      Run(path, std::string("SELECT CodigoFuncContr FROM (") + kDuePeriods + ") GROUP BY 1 HAVING COUNT(*) = 2");
  EXPECT_GT(twoPeriods.rows.size(), 0u);
  // Amounts are whole cents.
  const trct::QueryResult cents =
      Run(path, "SELECT COUNT(*) FROM RESCISAOEVENTO WHERE ABS(VALOREVENTO * 100 - ROUND(VALOREVENTO * 100)) > 0.001");
  // An amount of 12.34 gives 1234 and no difference, while 12.345 gives 1234.5, differs from its
  // rounding by half and is counted. The tolerance of 0.001 absorbs the binary rounding of the
  // multiplication.
  EXPECT_EQ(cents.rows[0][0].AsInt64(), 0);
}

TEST_F(SyntheticDatabaseTest, RefusesNoContracts) { EXPECT_THROW(trct::SyntheticContractsSql(0, 1), Exception); }

using trct::support::ReadFile;

TEST_F(SyntheticDatabaseTest, PrintRunsAndListsTheContractsWithMissingData) {
  const std::string trct = std::string(TRCT_BIN_DIR) + "/trct";
  const fs::path db = dir_ / "p.sqlite";
  const fs::path out = dir_ / "forms.txt";
  const fs::path err = dir_ / "stderr.txt";
  // Runs the built program through the shell and gives its exit code. The paths are quoted against
  // blanks, standard input is empty so that the program cannot wait for an answer, and each run
  // overwrites the same error file.
  auto run = [&](const std::string& args) {
    const std::string command = "'" + trct + "' " + args + " >/dev/null 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A program ended by a signal has no
    // exit code and gives -1, which no check here accepts.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  ASSERT_EQ(run("demo-db '" + db.string() + "' --contracts 50 --seed 5"), 0) << ReadFile(err);
  ASSERT_EQ(run("print --db '" + db.string() + "' --out '" + out.string() + "'"), 0) << ReadFile(err);
  // Read before the next run, which writes its own messages over this file.
  const std::string messages = ReadFile(err);
  // Contracts 1008 (branch municipality and union name) and 1048 (PIS and
  // mother) lack registry data.
  EXPECT_NE(messages.find("Empresa 1, contrato 1008: Campo \"Município do estabelecimento\""), std::string::npos)
      << messages;
  EXPECT_NE(messages.find("Empresa 1, contrato 1008: Campo \"Nome do sindicato\""), std::string::npos) << messages;
  EXPECT_NE(messages.find("contrato 1048: Campo \"PIS/PASEP\""), std::string::npos) << messages;
  EXPECT_NE(messages.find("contrato 1048: Campo \"Nome da mãe\""), std::string::npos) << messages;
  // The others are printed; the two are not.
  const std::string forms = ReadFile(out);
  EXPECT_NE(forms.find("TERMO DE RESCISÃO"), std::string::npos);
  EXPECT_EQ(run("print --db '" + db.string() + "' --param pCodigoFuncContr=1008 --out '" + out.string() + "'"), 0);
  // The same output path is used again, so this also requires the second print to replace the
  // earlier forms; otherwise their heading would still be found. The run itself still exits with
  // 0.
  EXPECT_EQ(ReadFile(out).find("TERMO DE RESCISÃO"), std::string::npos);
}

TEST_F(SyntheticDatabaseTest, ListsTheDueVacationWithoutItsReceipt) {
  // Contract 1088 (the third contract with missing data) has a due vacation
  // calculated without its termination receipt.
  const std::string path = Make("v.sqlite", 100, 3);
  const trct::QueryResult due = Run(path,
                                    "SELECT COUNT(*) FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = "
                                    "R.CODIGOEVENTO WHERE R.CODIGOFUNCCONTR = 1088 AND E.CODIGOESTRUT LIKE '05.10%'");
  // Shows first that contract 1088 has events under the 05.10 prefix. Without them, finding no
  // receipt below would say nothing. A hundred contracts numbered from 1001 are enough to reach
  // it.
  EXPECT_GT(due.rows[0][0].AsInt64(), 0);
  const trct::QueryResult receipts = Run(path, "SELECT COUNT(*) FROM RECIBOFERIAS WHERE CODIGOFUNCCONTR = 1088");
  // COUNT(*) yields one row even when nothing matches, so rows[0][0] exists here.
  EXPECT_EQ(receipts.rows[0][0].AsInt64(), 0);
}

}  // namespace
