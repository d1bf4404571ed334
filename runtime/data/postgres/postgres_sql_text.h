// Query texts as the PostgreSQL server takes them.
//
// The host's texts name their parameters (":pCodigoEmpresa"); the server
// numbers them ($1, $2, ...). ToServerText numbers the names in order of
// first appearance, a name used again keeping its number, so the values of
// a query are given once per name, in that order, as on SQLite. Names are
// told apart by case, as on SQLite. What is not SQL code is left as it
// stands: string constants ('...', E'...' with backslash escapes, $tag$...$tag$),
// quoted identifiers ("..."), comments (-- and nested /* */), and casts ("::").
//
// A name may instead be written as an expression given for it (a column of
// an enclosing query, say); such a name takes no number.
//
// A query text holds one statement: blanks, comments and ";" may follow it,
// nothing else. A text with a second statement, with no statement at all, or
// with the server's own numbered parameters ($1) is refused with Exception
// before anything is sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trct::postgres {

struct ServerText {
  std::string sql;                      // the text with $n in place of the names
  std::vector<std::string> parameters;  // the names, parameters[n - 1] being $n
  // The length of sql up to the statement's last word or constant: without
  // the ";" and the comments after it, so that it can be enclosed.
  size_t statementLength = 0;
};

// A parameter name and the expression written in its place.
struct ParameterExpression {
  std::string name;
  std::string expression;
};

// `backslashEscapes`: the server reads backslashes in plain '...' constants
// as escapes (standard_conforming_strings off).
ServerText ToServerText(std::string_view text, bool backslashEscapes = false,
                        const std::vector<ParameterExpression>& expressions = {});

// The tables a script creates ("CREATE TABLE [IF NOT EXISTS] name"), in the
// order it creates them, names as written.
std::vector<std::string> TablesCreatedBy(std::string_view script);

}  // namespace trct::postgres
