// Queries on one contract for the payroll functions.
#include "runtime/hrfunctions/contract_query.h"

#include <limits>

#include "host/sysutils.h"

namespace trct {

QueryResult QueryContract(const std::string& sql, int32_t empresa, int32_t contrato, const std::vector<Variant>& more) {
  // The values carry no names, so their order here has to follow the order of the placeholders in
  // the SQL: company, contract, then the caller's own.
  std::vector<Variant> values = {Variant(empresa), Variant(contrato)};
  values.insert(values.end(), more.begin(), more.end());
  return DefaultDatabase().Query(sql, values);
}

std::string ContractName(int32_t empresa, int32_t contrato) {
  return "contrato " + std::to_string(contrato) + " da empresa " + std::to_string(empresa);
}

int32_t Int32Of(const Variant& value, const char* column) {
  const int64_t whole = value.AsInt64();
  // The check is made on the 64-bit value, before narrowing, so an oversized value stops with an
  // error naming the column instead of turning into another number.
  if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
    throw Exception("O valor " + std::to_string(whole) + " da coluna \"" + column +
                    "\" não cabe num inteiro de 32 bits.");
  }
  return static_cast<int32_t>(whole);
}

}  // namespace trct
