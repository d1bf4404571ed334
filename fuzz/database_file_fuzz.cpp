// A hostile payroll database file: random bytes, and mutations of the demo
// database (the kept corpus holds it cut down to two contracts, 1/101 and
// 1/104, in 512-byte pages, so that a mutation lands in a table often). The file is opened as a print opens
// its --db, its catalogue checked as check-db checks it, and every row of
// the contract list and of the report's run-wide queries read through the
// backend, as the print reads them.
//
// Properties: nothing crashes, leaks or reads out of bounds (the
// sanitizers); every failure is the host's own error with a message, never
// another exception; no query outlives its deadline (a file whose views
// recurse for ever is stopped by it).
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "host/sysutils.h"
#include "report/consultas.h"
#include "runtime/data/sqlite/sqlite_database.h"
#include "runtime/demo/demo_database.h"
#include "runtime/demo/payroll_schema_check.h"

namespace {

// The files SQLite may keep beside a database: a file in WAL mode opened
// this way leaves its log and its shared memory when the connection closes.
const char* const kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

void RemoveCompanions(const std::string& path) {
  for (const char* suffix : kCompanionSuffixes) std::remove((path + suffix).c_str());
}

// Where each input is written: a private file in memory when the machine
// has /dev/shm, the temporary folder otherwise. It and its companions are
// removed at exit.
const std::string& InputPath() {
  static const std::string path = [] {
    const char* shm = "/dev/shm";
    const std::string folder = access(shm, W_OK) == 0 ? shm : "/tmp";
    return folder + "/trct-database-fuzz-" + std::to_string(getpid()) + ".sqlite";
  }();
  static const bool removedAtExit = std::atexit([] {
                                      std::remove(InputPath().c_str());
                                      RemoveCompanions(InputPath());
                                    }) == 0;
  (void)removedAtExit;
  return path;
}

// Writes the input as the database file, with no companion left by the
// input before: an input's log would otherwise be read as part of the next
// one, and a fault found would not come back from its input alone.
void WriteInput(const uint8_t* data, size_t size) {
  RemoveCompanions(InputPath());
  std::FILE* file = std::fopen(InputPath().c_str(), "wb");
  trct::fuzz::Require(file != nullptr, "the input file can be written");
  trct::fuzz::Require(std::fwrite(data, 1, size, file) == size, "the input is written whole");
  std::fclose(file);
}

std::vector<std::string> Queries() {
  return {trct::consulta::ComFiltro(trct::ContractListSql().c_str()),
          trct::consulta::kEventosHomolognet,
          trct::consulta::ComFiltro(trct::consulta::kRescisaoEventos),
          trct::consulta::ComFiltro(trct::consulta::kDatasPeriodosAquisitivos),
          trct::consulta::ComFiltro(trct::consulta::kDatasRecibosFerias),
          trct::consulta::ComFiltro(trct::consulta::kPeriodosAquisitivos),
          trct::consulta::ComFiltro(trct::consulta::kFeriasEventosVencidas)};
}

// Every value read as the print would: the text of each, which converts
// dates and numbers.
void ReadAll(trct::Database& db, const std::string& sql) {
  const trct::QueryResult result = db.Query(sql, {});
  for (const auto& row : result.rows) {
    for (const Variant& value : row) (void)value.AsString();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> queries = Queries();
  WriteInput(data, size);
  try {
    // A short wait: the file is nobody else's, and a query that runs on
    // (a recursive view) must be stopped by its deadline well within the
    // fuzzer's time-out.
    trct::SqliteDatabase db(InputPath(), false, std::chrono::milliseconds(2000));
    (void)trct::CheckPayrollSchema(db, false);
    for (const std::string& sql : queries) {
      try {
        ReadAll(db, sql);
      } catch (const Exception& e) {
        trct::fuzz::Require(std::string(e.what()).size() > 0, "a failed query says why");
      }
    }
  } catch (const Exception& e) {
    trct::fuzz::Require(std::string(e.what()).size() > 0, "a refused file says why");
  } catch (const std::exception& e) {
    trct::fuzz::Broken("a failure is the host's own error", e.what());
  }
  return 0;
}
