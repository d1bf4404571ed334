// The judicial-pension percentage of a contract on a date.
#include "host/velhrsfuncoes.h"
#include "runtime/hrfunctions/calendar.h"
#include "runtime/hrfunctions/contract_query.h"
#include "runtime/payroll/whole_cents.h"

double PegarPensaoJudicialPercentual(int32_t empresa, int32_t contrato, TDateTime data, bool fgts) {
  const std::string column = fgts ? "PJ.PERCENTUALFGTS" : "PJ.PERCENTUAL";
  const trct::QueryResult result = trct::QueryContract(
      "SELECT " + column + " FROM PENSAOJUDICIAL PJ"
      " WHERE PJ.CODIGOEMPRESA = :pCodigoEmpresa AND PJ.CODIGOFUNCCONTR = :pCodigoFuncContr"
      "   AND PJ.DATAINICIAL <= :pData AND (PJ.DATAFINAL IS NULL OR PJ.DATAFINAL >= :pData)",
      empresa, contrato, {Variant::FromDateTime(trct::DayOf(data))});
  // Percentages have two decimals; they are added exactly, like amounts.
  double total = 0;
  for (const auto& row : result.rows) total = trct::AddAmounts(total, row.at(0).AsDouble());
  return total;
}
