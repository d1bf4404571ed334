// A client dataset holding only a window of a large result walks it as the
// same dataset holding every row does: the walks below run on both, on a
// result some sixty times larger than the window, and must read the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>

#include "host/sysutils.h"
#include "runtime/data/client_dataset.h"
#include "runtime/data/sqlite/sqlite_database.h"
#include "tests/support/error_of.h"
#include "tests/support/temp_database.h"

namespace trct {
namespace {

using trct::support::ErrorOf;

constexpr size_t kWholeCells = size_t{1} << 30;
constexpr size_t kWindowCells = 60;  // ten rows of six columns

// Termination events of two companies' contracts 1 to 699 (none numbered
// 7k+3), some with a complement, one to three events each; the calculation
// factor is not in event order, so an index on it sorts within a contract.
std::string EventsScript() {
  std::ostringstream script;
  script << "CREATE TABLE EV (EMP INTEGER, CONTR INTEGER, COMPL INTEGER, EVENTO INTEGER, FATOR NUMERIC,"
            " DESCR VARCHAR(20));"
            "INSERT INTO EV VALUES (0, 0, 0, 0, 0, 'inicio')";
  for (int emp = 1; emp <= 2; ++emp) {
    for (int contr = 1; contr < 700; ++contr) {
      if (contr % 7 == 3) continue;
      for (int complemento = 0; complemento <= (contr % 5 == 0 ? 1 : 0); ++complemento) {
        for (int evento = 1; evento <= contr % 3 + 1; ++evento) {
          script << ", (" << emp << ", " << contr << ", " << complemento << ", " << evento << ", "
                 << (contr * 7 + evento * 13) % 4 * 25 << ", 'ev" << evento << "-" << contr << "')";
        }
      }
    }
  }
  script << ";";
  return script.str();
}

const char* const kEvents = "SELECT EMP, CONTR, COMPL, EVENTO, FATOR, DESCR FROM EV ORDER BY 1, 2, 3, 4";

// What a step read, written down so the two datasets' readings compare.
using Step = std::function<void(ClientDataSet&, std::ostream&)>;

void Row(ClientDataSet& ds, std::ostream& out) {
  if (ds.IsEmpty()) {
    out << "(vazio:" << ds.FieldByName("DESCR").AsString() << ds.FieldByName("EMP").AsInteger() << ")";
    return;
  }
  for (int i = 0; i < ds.FieldCount(); ++i) out << ds.Fields(i).AsString() << "|";
  out << ";";
}

Step Index(std::string names) {
  return [names](ClientDataSet& ds, std::ostream&) { ds.SetIndexFieldNames(names); };
}
Step Range(std::vector<Variant> low, std::vector<Variant> high) {
  return [low, high](ClientDataSet& ds, std::ostream& out) {
    ds.SetRange(low, high);
    out << "\nrange " << ds.RecordCount() << (ds.Eof() ? " eof: " : ": ");
  };
}
Step Contract(int emp, int contr) { return Range({emp, contr}, {emp, contr}); }
Step WalkAll() {
  return [](ClientDataSet& ds, std::ostream& out) {
    for (ds.First(); !ds.Eof(); ds.Next()) Row(ds, out);
  };
}
Step Find(std::vector<Variant> key) {
  return [key](ClientDataSet& ds, std::ostream& out) {
    out << "\nfind " << ds.FindKey(key) << ": ";
    Row(ds, out);
  };
}
Step Last() {
  return [](ClientDataSet& ds, std::ostream& out) {
    ds.Last();
    out << "\nlast " << ds.Eof() << ": ";
    Row(ds, out);
    ds.Next();
    Row(ds, out);
  };
}
Step Cancel() {
  return [](ClientDataSet& ds, std::ostream& out) {
    ds.CancelRange();
    out << "\nall " << ds.RecordCount() << ": ";
  };
}
// Every contract of a company in order, each walked, as the report does.
Step EveryContract(int emp, int from, int to) {
  return [=](ClientDataSet& ds, std::ostream& out) {
    for (int contr = from; contr <= to; ++contr) {
      Contract(emp, contr)(ds, out);
      WalkAll()(ds, out);
    }
  };
}

struct Walk {
  const char* name;
  std::vector<Step> steps;
  size_t mostHeld = 100;  // rows of some 3,600; more when a range holds more
};

class ClientDataSetWindow : public ::testing::TestWithParam<Walk> {
 protected:
  static void SetUpTestSuite() { database_ = new testing::TempDatabase(EventsScript()); }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }

  // The reading of the steps, and the most rows the dataset held meanwhile.
  static std::string Read(size_t heldCells, size_t* mostHeld = nullptr) {
    ClientDataSet ds(database_->db(), kEvents, {}, 0, heldCells);
    std::ostringstream out;
    for (const Step& step : GetParam().steps) {
      step(ds, out);
      if (mostHeld != nullptr) *mostHeld = std::max(*mostHeld, ds.HeldRows());
    }
    return out.str();
  }

  static testing::TempDatabase* database_;
};

testing::TempDatabase* ClientDataSetWindow::database_ = nullptr;

TEST_P(ClientDataSetWindow, ReadsWhatTheWholeRowsRead) {
  const std::string whole = Read(kWholeCells);
  size_t mostHeld = 0;
  const std::string windowed = Read(kWindowCells, &mostHeld);
  EXPECT_EQ(windowed, whole);
  EXPECT_GT(whole.size(), 40u);  // the walk read rows
  EXPECT_LT(mostHeld, GetParam().mostHeld);
}

const char* const kByFactor = "EMP;CONTR;COMPL;FATOR;EVENTO";

INSTANTIATE_TEST_SUITE_P(
    Walks, ClientDataSetWindow,
    ::testing::Values(
        Walk{"ForwardByContract", {Index("EMP;CONTR"), EveryContract(1, 1, 40), EveryContract(2, 690, 705)}},
        Walk{"ForwardByContractAndComplement",
             {Index(kByFactor), Range({1, 10, 0}, {1, 10, 0}), WalkAll(), Range({1, 10, 1}, {1, 10, 1}), WalkAll(),
              Range({1, 11, 0}, {1, 11, 0}), WalkAll(), Range({2, 600}, {2, 610}), WalkAll()}},
        Walk{"BackwardJumps",
             {Index(kByFactor), Contract(2, 500), WalkAll(), Contract(1, 20), WalkAll(), Contract(1, 19), WalkAll(),
              Contract(2, 501), WalkAll(), Contract(0, 0), WalkAll()}},
        Walk{"StraightToTheMiddle",
             {Index("EMP;CONTR;COMPL"), Contract(2, 350), WalkAll(), EveryContract(2, 351, 360)}},
        Walk{"FindKeyInARange",
             {Index(kByFactor), Contract(1, 25), Find({1, 25, 0, 50}), Find({1, 25, 0, 60}), Find({1, 25, 0, 0}),
              Find({1, 26}), WalkAll(), Contract(1, 31), Find({1, 30}), Find({1, 31, 0})}},
        Walk{"FindKeyOverEveryRow",
             {Index("EMP;CONTR;COMPL;EVENTO"), Find({2, 100, 0, 1}), Find({1, 3}), Find({1, 5, 1}), Row,
              Find({2, 699, 0, 9}), Row, Find({3}), Find({0})}},
        Walk{"EmptyRanges",
             {Index("EMP;CONTR"), Contract(1, 3), WalkAll(), Row, Range({1, 50}, {1, 40}), Row, Contract(1, 700),
              WalkAll(), Contract(3, 1), Row, Contract(1, 4), WalkAll()}},
        Walk{"TheEnd",
             {Index(kByFactor), Contract(2, 699), WalkAll(), Last(), Range({2, 698}, {9, 9}), Last(), WalkAll(),
              Contract(2, 699), Last(), Range({1, 10, 1}, {1, 10, 1}), Last()}},
        Walk{"EveryRow", {Index("EMP;CONTR"), Cancel(), WalkAll(), Last(), Cancel(), WalkAll()}},
        Walk{"QueryOrderKeyedOnTheFirstColumn",
             {Range({1}, {1}), Last(), Find({2}), Row, Cancel(), Find({1}), Row},
             1500},  // the range of company 1 is held
        Walk{"ACompanySortedWithinItself",
             {Index("EMP;FATOR;CONTR"), Range({1, 50}, {1, 50}), WalkAll(), Find({2, 75}), Row, Last()},
             4000},  // a group is a whole company
        Walk{"AnIndexTheOrderDoesNotLeadWith",
             {Index("FATOR;EMP;CONTR"), Range({50}, {50}), Last(), Find({25, 2, 7}), Row, Index("EMP;CONTR"),
              Contract(2, 8), WalkAll()},
             SIZE_MAX}),  // read whole
    [](const ::testing::TestParamInfo<Walk>& walk) { return std::string(walk.param.name); });

TEST(ClientDataSetWindowReading, AValueThatIsNotADateFailsWhenTheQueryRunsWhereverItsRowIs) {
  std::string script = EventsScript() + "CREATE TABLE PER (EMP INTEGER, CONTR INTEGER, INICIO DATE);";
  script += "INSERT INTO PER SELECT EMP, CONTR, '2024-01-01' FROM EV;";
  script += "UPDATE PER SET INICIO = '31/12/2023' WHERE EMP = 2 AND CONTR = 690;";
  testing::TempDatabase t(script);
  const std::string error =
      ErrorOf([&] { ClientDataSet ds(t.db(), "SELECT * FROM PER ORDER BY 1, 2", {}, 0, kWindowCells); });
  EXPECT_NE(error.find("\"31/12/2023\""), std::string::npos) << error;
}

// A write meanwhile either waits for the dataset or is not seen by it.
TEST(ClientDataSetWindowReading, KeepsOneStateOfTheDataWhileItLives) {
  testing::TempDatabase t(EventsScript());
  SqliteDatabase writer(t.file().string(), true, std::chrono::milliseconds(50));
  {
    ClientDataSet ds(t.db(), kEvents, {}, 0, kWindowCells);
    ds.SetIndexFieldNames("EMP;CONTR");
    ErrorOf([&] { writer.Execute("DELETE FROM EV WHERE EMP = 2"); });
    ds.SetRange({2, 5}, {2, 5});
    EXPECT_EQ(ds.RecordCount(), 6);
    ds.Last();
    EXPECT_EQ(ds.FieldByName("DESCR").AsString(), "ev3-5");
  }
  writer.Execute("DELETE FROM EV WHERE EMP = 2");
  ClientDataSet after(t.db(), kEvents, {}, 0, kWindowCells);
  after.SetIndexFieldNames("EMP;CONTR");
  after.SetRange({2, 5}, {2, 5});
  EXPECT_EQ(after.RecordCount(), 0);
}

}  // namespace
}  // namespace trct
