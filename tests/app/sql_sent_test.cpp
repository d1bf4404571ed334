// What a print sends to SQLite, recorded on the connection itself
// (sqlite3_trace_v2 through the backend's statement observer): the run is
// composed as `trct print` composes it (the built-in definition, the
// parameters, the demo database, the built plug-in's Imprimir).
//
// Selections reach SQL only as validated integers: a legal selection of
// distinctive numbers shows up as exactly the conditions of its merged
// items, ranges as BETWEEN bounds (never listed out), and its numbers
// nowhere else; a hostile selection is refused before any statement is
// sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/plugin_library.h"
#include "host/sysutils.h"
#include "runtime/data/database.h"
#include "runtime/data/sqlite/sqlite_database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/demo/demo_database.h"
#include "runtime/framework/host_shell.h"
#include "runtime/framework/report_object.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "tests/app/hostile_selections.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::TempDir;

struct Selection {
  std::string parameter;
  std::string value;
};

// A print over the database file with the given selections, every
// statement text the connection runs collected from the moment it is open.
class RecordedPrint {
 public:
  RecordedPrint(const std::string& database, const std::vector<Selection>& selections)
      : database_(database, false), report_(trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json")) {
    database_.SetStatementObserver([this](const std::string& sql) { sent.push_back(sql); });
    for (const Selection& s : selections) report_.Params().SetValues(s.parameter, s.value);
    savedShell_ = trct::Shell();
    trct::Shell().showMessage = [](const std::string&) {};
    trct::Shell().openFile = [](const std::string&) {};
    trct::Shell().progress = [](int, int) { return false; };
    trct::SetDefaultDatabase(&database_);
    trct::RegisterHostModules();
  }
  ~RecordedPrint() {
    trct::DestroyAllModules();
    trct::SetDefaultDatabase(nullptr);
    trct::Shell() = savedShell_;
  }

  // Opens the contract list and runs the plug-in; the pages printed.
  size_t Print() {
    report_.OpenDataSet();
    const trct::PluginLibrary plugin(std::string(TRCT_BIN_DIR) + "/velhrORTermoRescisaoCtroTrabSimul.so");
    plugin.Imprimir(report_.Handle());
    return report_.TakePages().pages.size();
  }
  // The error of opening the contract list ("" when it opens).
  std::string OpenError() {
    try {
      report_.OpenDataSet();
    } catch (const Exception& e) {
      return e.what();
    }
    return "";
  }

  std::vector<std::string> sent;

 private:
  trct::SqliteDatabase database_;
  trct::ReportObject report_;
  trct::HostShell savedShell_;
};

class SqlSent : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (dir_.path() / "demo.sqlite").string();
    trct::CreateDemoDatabase(path_);
  }
  TempDir dir_;
  std::string path_;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::string Without(std::string text, const std::string& part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

TEST_F(SqlSent, ALegalSelectionReachesSqlOnlyAsTheIntegersOfItsMergedItems) {
  RecordedPrint run(path_,
                    {{"pCodigoEmpresa", "1-2;7331"}, {"pCodigoFuncContr", "90412; 202;101-103,104;90017-90019"}});
  ASSERT_GT(run.Print(), 0u) << "the selection holds real contracts, so forms print";

  // The conditions as the filter writes them: merged items in ascending
  // order, a range as one BETWEEN, a single value as "=".
  const std::string companies = " AND (%s.CODIGOEMPRESA BETWEEN 1 AND 2 OR %s.CODIGOEMPRESA = 7331) ";
  const std::string contracts =
      " AND (%s.CodigoFuncContr BETWEEN 101 AND 104 OR %s.CodigoFuncContr = 202 OR "
      "%s.CodigoFuncContr BETWEEN 90017 AND 90019 OR %s.CodigoFuncContr = 90412) ";
  const auto with = [](std::string text, const std::string& alias) {
    for (size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s")) text.replace(at, 2, alias);
    return text;
  };
  const std::vector<std::string> conditions = {with(companies, "RS"), with(contracts, "RS"), with(companies, "R"),
                                               with(contracts, "R")};

  ASSERT_FALSE(run.sent.empty());
  int contractList = 0;
  int filteredQueries = 0;
  for (const std::string& sql : run.sent) {
    if (sql.find("ORDER BY RS.CODIGOEMPRESA, RS.CodigoFuncContr, RS.COMPLEMENTAR") != std::string::npos) {
      ++contractList;
      EXPECT_EQ(Count(sql, conditions[0]), 1u) << sql;
      EXPECT_EQ(Count(sql, conditions[1]), 1u) << sql;
    }
    if (sql.find(conditions[2]) != std::string::npos) {
      ++filteredQueries;
      EXPECT_EQ(Count(sql, conditions[3]), 1u) << "both selections filter the query: " << sql;
    }
    std::string rest = sql;
    for (const std::string& c : conditions) rest = Without(rest, c);
    // The selection's own numbers (and 90018, inside a range) stand nowhere
    // else, and nothing of its text does.
    for (const char* number : {"7331", "90017", "90018", "90019", "90412"}) {
      EXPECT_EQ(rest.find(number), std::string::npos) << number << " outside its condition: " << sql;
    }
    for (const char* text : {"101-103", "90017-90019", "; 202", "104;"}) {
      EXPECT_EQ(sql.find(text), std::string::npos) << "selection text in " << sql;
    }
  }
  EXPECT_EQ(contractList, 1) << "the contract list is read once";
  EXPECT_GE(filteredQueries, 3) << "the report's event, acquisition-period and due-vacation queries are filtered";
}

TEST_F(SqlSent, AHostileSelectionSendsNoStatementAtAll) {
  for (const auto& c : trct::testing::HostileSelections()) {
    for (const std::string& parameter : trct::testing::SelectionParameters()) {
      RecordedPrint run(path_, {{parameter, c.text}});
      EXPECT_EQ(run.OpenError(), "Seleção inválida: " + c.quoted + " (esperado números e intervalos como 1-5;8;10-12).")
          << parameter << " " << c.name;
      EXPECT_TRUE(run.sent.empty()) << parameter << " " << c.name << ": " << run.sent.front();
    }
  }
}

}  // namespace
