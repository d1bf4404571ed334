// The contract list's keys handed to the database: list order, a contract's
// further complements given once, and no keys at all where the list cannot
// give whole numbers for every row.
#include "runtime/framework/contract_keys.h"

#include <gtest/gtest.h>

#include "runtime/data/client_dataset.h"

namespace trct {
namespace {

// Runs ContractKeys over small in-memory lists and checks the flat key vector it returns, company
// and contract alternating in the order of the rows. A list that cannot supply a whole number for
// both keys in every row must give an empty vector, not a partial one. The list's cursor is
// checked as well, because the caller goes on using the same dataset.
struct KeysCase {
  const char* name;
  std::vector<std::string> columns;
  std::vector<std::vector<Variant>> rows;
  std::vector<int64_t> keys;
};

class ContractKeysOf : public ::testing::TestWithParam<KeysCase> {};

TEST_P(ContractKeysOf, TheList) {
  ClientDataSet list(QueryResult{GetParam().columns, GetParam().rows});
  const RunKeys keys = ContractKeys(list);
  EXPECT_EQ(keys.values, GetParam().keys);
  // Names are compared only when there are keys; an empty result leaves them open.
  if (!keys.values.empty()) {
    EXPECT_EQ(keys.names, (std::vector<std::string>{"pCodigoEmpresa", "pCodigoFuncContr"}));
  }
  // Reading the keys walks the list, so it must be back on its first row afterwards. An empty list
  // has no row to compare.
  if (!list.IsEmpty()) {
    EXPECT_FALSE(list.Eof());
    EXPECT_EQ(list.Fields(0).AsVariant(), GetParam().rows.front().front()) << "the list is not on its first row";
  }
}

// The mixed casing is deliberate input: keys must be found under either spelling.
const std::vector<std::string> kColumns = {"CodigoEmpresa", "CODIGOFUNCCONTR", "COMPLEMENTAR"};

INSTANTIATE_TEST_SUITE_P(
    ContractKeys, ContractKeysOf,
    ::testing::Values(
        KeysCase{"ListOrderComplementsOnce",
                 kColumns,
                 {{Variant(2), Variant(10), Variant(0)},
                  {Variant(2), Variant(10), Variant(1)},
                  {Variant(1), Variant(7), Variant(0)},
                  {Variant(2), Variant(10), Variant(0)}},
                 {2, 10, 1, 7, 2, 10}},
        KeysCase{"Empty", kColumns, {}, {}},
        KeysCase{"ANullKey", kColumns, {{Variant(1), Variant(7), Variant(0)}, {Variant(), Variant(8), Variant(0)}}, {}},
        KeysCase{"ATextKey", kColumns, {{Variant(1), Variant(std::string("7")), Variant(0)}}, {}},
        KeysCase{"NoContractColumn", {"CODIGOEMPRESA", "NOME"}, {{Variant(1), Variant(std::string("Ana"))}}, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace trct
