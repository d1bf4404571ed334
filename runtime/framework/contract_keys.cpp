// The contract list's keys (see contract_keys.h).
#include "runtime/framework/contract_keys.h"

namespace trct {

RunKeys ContractKeys(TDataSet& list) {
  RunKeys keys;
  const TField* company = list.FindField("CODIGOEMPRESA");
  const TField* contract = list.FindField("CODIGOFUNCCONTR");
  if (company == nullptr || contract == nullptr) return keys;
  keys.names = {"pCodigoEmpresa", "pCodigoFuncContr"};
  for (list.First(); !list.IsEmpty() && !list.Eof(); list.Next()) {
    const Variant c = company->AsVariant();
    const Variant f = contract->AsVariant();
    if (c.kind() != Variant::Kind::Integer || f.kind() != Variant::Kind::Integer) {
      // One key that is not an integer discards the names and all pairs gathered so far, so no
      // partial list is returned.
      keys = {};
      break;
    }
    const size_t n = keys.values.size();
    // Compares with the last pair only: rows (1,5), (1,5), (1,7), (1,5) give 1,5,1,7,1,5.
    if (n >= 2 && keys.values[n - 2] == c.AsInt64() && keys.values[n - 1] == f.AsInt64()) continue;
    keys.values.push_back(c.AsInt64());
    keys.values.push_back(f.AsInt64());
  }
  list.First();
  return keys;
}

}  // namespace trct
