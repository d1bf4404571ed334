// The months of maternity leave in the termination year, which the 13th
// salary's quantity gets back (the social security pays those months).
#include <algorithm>
#include <vector>

#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "runtime/hrfunctions/calendar.h"
#include "runtime/hrfunctions/contract_query.h"

namespace {

constexpr int kDaysForTwelfth = 15;

}  // namespace

int32_t AvosLicMatDedGPS(int32_t empresa, int32_t contrato, TDateTime data) {
  const int32_t termination = trct::DayOf(data);
  int year = 0, month = 0, day = 0;
  DecodeDate(termination, year, month, day);
  const int32_t yearStart = trct::DayOf(EncodeDate(year, 1, 1));

  // All of the contract's leaves, the year's picked here: a query with
  // only the contract's keys is one that a server database reads for many
  // contracts at once, where the dates of each termination would make it a
  // round trip per contract.
  const trct::QueryResult leaves = trct::QueryContract(
      "SELECT L.DATAINICIAL, L.DATAFINAL FROM LICENCAMATERNIDADE L"
      " WHERE L.CODIGOEMPRESA = :pCodigoEmpresa AND L.CODIGOFUNCCONTR = :pCodigoFuncContr",
      empresa, contrato);

  // The days of the year up to the termination that some leave covers.
  std::vector<bool> onLeave(static_cast<size_t>(termination - yearStart + 1), false);
  for (const auto& leave : leaves.rows) {
    // A leave without either date overlaps nothing, as in a comparison in SQL.
    if (leave.at(0).IsNull() || leave.at(1).IsNull()) continue;
    const int32_t first = trct::DayOf(leave.at(0).AsDouble());
    const int32_t last = trct::DayOf(leave.at(1).AsDouble());
    if (first > termination || last < yearStart) continue;
    if (last < first) {
      throw Exception("Licença-maternidade do " + trct::ContractName(empresa, contrato) + " de " + DateToStrBr(first) +
                      " a " + DateToStrBr(last) + " termina antes de começar.");
    }
    for (int32_t d = std::max(first, yearStart); d <= std::min(last, termination); ++d) {
      onLeave[static_cast<size_t>(d - yearStart)] = true;
    }
  }

  int32_t twelfths = 0;
  for (int32_t monthStart = yearStart; monthStart <= termination;) {
    const trct::DaySpan span = trct::CalendarMonthOf(monthStart);
    const auto from = onLeave.begin() + (span.first - yearStart);
    const auto to = onLeave.begin() + (std::min(span.last, termination) - yearStart + 1);
    if (std::count(from, to, true) >= kDaysForTwelfth) ++twelfths;
    monthStart = span.last + 1;
  }
  return twelfths;
}
