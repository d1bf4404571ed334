// The reading floor of a batch print: the contract list and the four
// queries the report opens for all contracts, run with sqlite3 alone and
// every value of every row read once, as text for text columns and as
// numbers for the others. Prints the rows read.
//
//   read_floor DB
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/consultas.h"

namespace {

// The report's own queries, over every contract.
const std::string kTerminationEvents = trct::consulta::ComFiltro(trct::consulta::kRescisaoEventos);
const std::string kDuePeriods = trct::consulta::ComFiltro(trct::consulta::kPeriodosAquisitivos);
const std::string kDueVacationEvents = trct::consulta::ComFiltro(trct::consulta::kFeriasEventosVencidas);
const std::string kOfficialItems = trct::consulta::kEventosHomolognet;

std::string ContractList() {
  std::ifstream in(TRCT_CONTRACT_LIST_SQL, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string sql = text.str();
  const auto at = sql.find("%s");
  if (at != std::string::npos) sql.replace(at, 2, "");
  return sql;
}

// Steps through a query; returns its rows, or -1 after printing the error.
long long ReadAll(sqlite3* db, const std::string& sql, std::uint64_t& checksum) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "read_floor: %s\n", sqlite3_errmsg(db));
    return -1;
  }
  long long rows = 0;
  const int columns = sqlite3_column_count(stmt);
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
    ++rows;
    for (int i = 0; i < columns; ++i) {
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
          checksum += static_cast<std::uint64_t>(sqlite3_column_int64(stmt, i));
          break;
        case SQLITE_FLOAT:
          checksum += static_cast<std::uint64_t>(sqlite3_column_double(stmt, i) * 100.0);
          break;
        case SQLITE_TEXT: {
          const unsigned char* text = sqlite3_column_text(stmt, i);
          std::string value(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
          checksum += value.size();
          break;
        }
        default:
          break;
      }
    }
  }
  if (step != SQLITE_DONE) std::fprintf(stderr, "read_floor: %s\n", sqlite3_errmsg(db));
  sqlite3_finalize(stmt);
  return step == SQLITE_DONE ? rows : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_floor DB\n");
    return 2;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "read_floor: cannot open %s\n", argv[1]);
    return 1;
  }
  std::uint64_t checksum = 0;
  long long total = 0;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const std::string& sql :
       std::vector<std::string>{ContractList(), kOfficialItems, kTerminationEvents, kDuePeriods, kDueVacationEvents}) {
    const long long rows = ReadAll(db, sql, checksum);
    if (rows < 0) return 1;
    total += rows;
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::printf("%lld rows (checksum %llu)\n", total, static_cast<unsigned long long>(checksum));
  return 0;
}
