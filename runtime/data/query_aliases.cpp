/*
 * Finds the table behind an alias by searching the query's text with a regular expression, and
 * adds that table to a database message that mentions the alias with a column.
 */
#include "runtime/data/query_aliases.h"

#include <regex>

namespace trct {

namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The alias inside a pattern: only word characters, so it needs no escaping.
bool IsWord(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsWordChar(c)) return false;
  }
  return true;
}

}  // namespace

std::string TableOfAlias(std::string_view sql, std::string_view alias) {
  if (!IsWord(alias)) return "";
  // The first clause that matches wins, and a schema stays with the name: "JOIN dbo.T AS R" gives
  // "dbo.T" for "r".
  const std::regex clause(R"(\b(?:FROM|JOIN)\s+([A-Za-z_][\w.]*)\s+(?:AS\s+)?)" + std::string(alias) + R"(\b)",
                          std::regex::icase);
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(sql.begin(), sql.end(), match, clause)) return "";
  return match[1].str();
}

std::string WithTableNames(std::string_view sql, const std::string& reason) {
  static const std::regex qualified(R"(\b([A-Za-z_]\w*)\.([A-Za-z_]\w*)\b)");
  for (std::sregex_iterator it(reason.begin(), reason.end(), qualified), end; it != end; ++it) {
    const std::string table = TableOfAlias(sql, (*it)[1].str());
    // A dotted name that is no alias of the query is passed over and the next one tried.
    if (!table.empty()) return reason + " (coluna " + (*it)[2].str() + " da tabela " + table + ")";
  }
  return reason;
}

}  // namespace trct
