// The tables behind a query's aliases, as database errors are told to the
// user.
#include <gtest/gtest.h>

#include "runtime/data/query_aliases.h"

namespace trct {
namespace {

// The joins declare aliases in several ways: with AS, without it, in lower case, and with a schema
// name and a line break before the alias.
constexpr const char* kEvents =
    "SELECT R.CODIGOEMPRESA, E.DESCREVENTO FROM RESCISAOEVENTO R JOIN EVENTO AS E on E.CODIGOEVENTO = R.CODIGOEVENTO "
    "LEFT JOIN main.PERIODOAQUIS\n  P ON P.CODIGOEMPRESA = R.CODIGOEMPRESA WHERE R.CODIGOFUNCCONTR = :pContrato";

TEST(QueryAliases, TheTableOfEachAlias) {
  // Aliases match in either case. A name the query does not declare gives an empty text: "RE" is
  // not taken for R, and "R.*" is not cut down to its alias.
  const struct {
    const char* alias;
    const char* table;
  } cases[] = {{"R", "RESCISAOEVENTO"},
               {"r", "RESCISAOEVENTO"},
               {"E", "EVENTO"},
               {"P", "main.PERIODOAQUIS"},
               {"X", ""},
               {"RE", ""},
               {"R.*", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(TableOfAlias(kEvents, c.alias), c.table) << c.alias;
}

TEST(QueryAliases, ErrorsNameTheTableOfTheColumn) {
  const struct {
    const char* reason;
    const char* told;
  } cases[] = {
      {"no such column: R.VALOREVENTO", "no such column: R.VALOREVENTO (coluna VALOREVENTO da tabela RESCISAOEVENTO)"},
      {"coluna inexistente: ERROR:  column e.descrevento does not exist",
       "coluna inexistente: ERROR:  column e.descrevento does not exist (coluna descrevento da tabela EVENTO)"},
      {"no such table: RESCISAOEVENTO", "no such table: RESCISAOEVENTO"},
      {"no such column: Z.A", "no such column: Z.A"},
      {"near \"1.5\": syntax error", "near \"1.5\": syntax error"},
  };
  // A note is added only when the name before the dot is an alias of the query, so Z.A and the
  // number 1.5 come back unchanged.
  for (const auto& c : cases) EXPECT_EQ(WithTableNames(kEvents, c.reason), c.told) << c.reason;
}

}  // namespace
}  // namespace trct
