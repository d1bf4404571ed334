// The tables behind the aliases of a query, for messages: a database
// reports "no such column: R.VALOREVENTO", and the user's database has a
// table RESCISAOEVENTO, not an R.
#pragma once

#include <string>
#include <string_view>

namespace trct {

// The table that `alias` stands for in the FROM and JOIN clauses of `sql`
// ("FROM RESCISAOEVENTO R", "JOIN EVENTO AS E"), compared without regard to
// case; empty when no clause names it.
std::string TableOfAlias(std::string_view sql, std::string_view alias);

// `reason` with the table of the first "ALIAS.COLUMN" it mentions:
// "no such column: R.VALOREVENTO (coluna VALOREVENTO da tabela
// RESCISAOEVENTO)". Unchanged when it names no alias of `sql`.
std::string WithTableNames(std::string_view sql, const std::string& reason);

}  // namespace trct
