// Reading one contract's rows for the payroll functions: the query runs on
// the default database with the company and contract first, and the texts
// of messages name the contract the same way everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/data/database.h"

namespace trct {

// Runs a query whose first two parameters are the company and the contract
// code, followed by `more` values.
QueryResult QueryContract(const std::string& sql, int32_t empresa, int32_t contrato,
                          const std::vector<Variant>& more = {});

// "contrato 12 da empresa 1"
std::string ContractName(int32_t empresa, int32_t contrato);

// The value of a column read as a 32-bit integer; a null reads 0.
int32_t Int32Of(const Variant& value, const char* column);

}  // namespace trct
