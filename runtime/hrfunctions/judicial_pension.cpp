// The judicial-pension percentage of a contract on a date.
//
// The pensions' dates are read and compared here, not in the query: the
// database reads a date column as a date, so a value that is not one is an
// error naming the pension, where a comparison in SQL would compare it as a
// text and take a pension in or leave it out at random. The key is read
// too, so that the error names the row.
#include "host/velhrsfuncoes.h"
#include "runtime/hrfunctions/calendar.h"
#include "runtime/hrfunctions/contract_query.h"
#include "runtime/payroll/whole_cents.h"

namespace {

// A pension row (percentage, start, end) in force on the day.
bool InForceOn(const std::vector<Variant>& row, int32_t day) {
  const Variant& start = row.at(1);
  const Variant& end = row.at(2);
  if (start.IsNull() || trct::DayOf(start.AsDouble()) > day) return false;
  return end.IsNull() || trct::DayOf(end.AsDouble()) >= day;
}

}  // namespace

double PegarPensaoJudicialPercentual(int32_t empresa, int32_t contrato, TDateTime data, bool fgts) {
  const std::string column = fgts ? "PJ.PERCENTUALFGTS" : "PJ.PERCENTUAL";
  const trct::QueryResult result =
      trct::QueryContract("SELECT " + column +
                              ", PJ.DATAINICIAL, PJ.DATAFINAL, PJ.CODIGOEMPRESA, PJ.CODIGOFUNCCONTR, PJ.SEQPENSAO"
                              " FROM PENSAOJUDICIAL PJ"
                              " WHERE PJ.CODIGOEMPRESA = :pCodigoEmpresa AND PJ.CODIGOFUNCCONTR = :pCodigoFuncContr",
                          empresa, contrato);
  const int32_t day = trct::DayOf(data);
  // Percentages have two decimals; they are added exactly, like amounts.
  double total = 0;
  for (const auto& row : result.rows) {
    if (InForceOn(row, day)) total = trct::AddAmounts(total, row.at(0).AsDouble());
  }
  return total;
}
