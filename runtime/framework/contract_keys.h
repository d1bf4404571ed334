// The keys of a print's contract list, for the database to read ahead by.
#pragma once

#include "host/dataset.h"
#include "runtime/data/database.h"

namespace trct {

// The company and contract of every row of the list, in list order, as the
// parameters ":pCodigoEmpresa" and ":pCodigoFuncContr" that the per-contract
// queries take them by; a row repeating the one before (another complement
// of the same contract) is given once. The list is left on its first row. A
// list without those columns, or with a row whose key is not a whole
// number, gives no keys.
RunKeys ContractKeys(TDataSet& list);

}  // namespace trct
