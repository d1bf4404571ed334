// What the report's largest run-wide cursor costs held a window at a time:
// the termination events of every contract, ranged contract by contract as
// the print ranges them, then a start in the middle of the list (a print
// of a later slice of the contracts), against the same cursor held whole.
// Prints, for each: the seconds to open it, to move to the first contract,
// to walk every contract from there, and the most rows held.
//
//   cursor_window DB
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "report/consultas.h"
#include "runtime/data/client_dataset.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The contracts in the events' order.
std::vector<std::vector<Variant>> Contracts(trct::Database& db) {
  trct::ClientDataSet list(db, "SELECT DISTINCT CODIGOEMPRESA, CODIGOFUNCCONTR FROM RESCISAOEVENTO ORDER BY 1, 2", {},
                           0, size_t{1} << 40);
  std::vector<std::vector<Variant>> contracts;
  for (list.First(); !list.Eof(); list.Next()) {
    contracts.push_back({list.Fields(0).AsVariant(), list.Fields(1).AsVariant()});
  }
  return contracts;
}

void Measure(trct::Database& db, const char* name, size_t heldCells, const std::vector<std::vector<Variant>>& contracts,
             size_t from) {
  const auto opening = Clock::now();
  trct::ClientDataSet events(db, trct::consulta::ComFiltro(trct::consulta::kRescisaoEventos), {}, 0, heldCells);
  events.SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;COMPLEMENTAR;VALORCALCULO;CODIGOEVENTO");
  const double open = Since(opening);
  size_t mostHeld = events.HeldRows();
  double total = 0;
  const auto moving = Clock::now();
  events.SetRange(contracts[from], contracts[from]);
  const double first = Since(moving);
  const auto walking = Clock::now();
  for (size_t i = from; i < contracts.size(); ++i) {
    events.SetRange(contracts[i], contracts[i]);
    for (events.First(); !events.Eof(); events.Next()) total += events.Fields(7).AsFloat();
    mostHeld = std::max(mostHeld, events.HeldRows());
  }
  std::printf("%-28s open %.3f s  first contract %.4f s  walk %.3f s  most rows held %zu  (sum %.2f)\n", name, open,
              first, Since(walking), mostHeld, total);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: cursor_window BANCO\n");
    return 2;
  }
  try {
    const std::unique_ptr<trct::Database> db = trct::OpenDatabase(argv[1]);
    db->BeginRead();
    const std::vector<std::vector<Variant>> contracts = Contracts(*db);
    const size_t middle = contracts.size() * 9 / 10;
    std::printf("%zu contracts; the middle start is contract %zu\n", contracts.size(), middle);
    Measure(*db, "whole, from the start", size_t{1} << 40, contracts, 0);
    Measure(*db, "window, from the start", trct::ClientDataSet::kHeldCells, contracts, 0);
    Measure(*db, "whole, from 9/10", size_t{1} << 40, contracts, middle);
    Measure(*db, "window, from 9/10", trct::ClientDataSet::kHeldCells, contracts, middle);
    db->EndRead();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cursor_window: %s\n", e.what());
    return 1;
  }
  return 0;
}
