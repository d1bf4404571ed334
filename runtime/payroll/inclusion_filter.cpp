// FilterInterval: the SQL condition of a selection typed in the panel.
//
// The selection is parsed by the interval notation into integers, merged,
// and written as "COL = n" for a single value and "COL BETWEEN a AND b" for
// a range, so a range as wide as "1-4294967295" stays one condition. The
// column is checked to be a plain (optionally qualified) identifier. The
// condition is wrapped as " AND (...) " (or " (...) " without the
// connective): it brings its leading blank and its trailing blank, so two
// conditions join directly and the result can stand right before
// "ORDER BY". However many items a selection has, the condition stays a
// shallow expression (see Disjunction).
#include "host/velutilinclusao.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/sysutils.h"
#include "runtime/payroll/interval_notation.h"
#include "runtime/rtl/quoted_text.h"

namespace {

bool IsIdentifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentifierChar(char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

bool IsIdentifier(std::string_view text) {
  if (text.empty() || !IsIdentifierStart(text.front())) return false;
  for (const char c : text) {
    if (!IsIdentifierChar(c)) return false;
  }
  return true;
}

// "NAME" or "TABLE.NAME".
bool IsColumnName(const std::string& column) {
  const std::size_t dot = column.find('.');
  if (dot == std::string::npos) return IsIdentifier(column);
  const std::string_view text = column;
  return IsIdentifier(text.substr(0, dot)) && IsIdentifier(text.substr(dot + 1));
}

void RequireColumn(const std::string& column) {
  if (!IsColumnName(column)) {
    throw Exception("Coluna inválida no filtro de inclusão: " + trct::QuoteForMessage(column) + ".");
  }
}

void RequireIntegerType(TvelpqTypeInclusionExV type, const std::string& column) {
  if (type == TvelpqTypeInclusionExV::Inteiro) return;
  if (type == TvelpqTypeInclusionExV::Texto) {
    throw Exception("Seleção por texto não é suportada para a coluna " + trct::QuoteForMessage(column) + ".");
  }
  throw Exception(fmt::format("Tipo de seleção desconhecido ({}) para a coluna {}.", static_cast<int>(type),
                              trct::QuoteForMessage(column)));
}

std::string ConditionOf(const std::string& column, const trct::IntervalItem& item) {
  if (item.first == item.last) return fmt::format("{} = {}", column, item.first);
  return fmt::format("{} BETWEEN {} AND {}", column, item.first, item.last);
}

// Terms joined by OR, at most kTermsPerGroup to a level: a longer list is
// cut into parenthesised groups, and the groups joined the same way. A
// database parses "a OR b OR c" as a chain as deep as it is long (SQLite
// refuses a depth of 1000); grouped, a million terms are four levels deep.
constexpr std::size_t kTermsPerGroup = 64;

std::string Disjunction(const std::vector<std::string>& terms) {
  const auto join = [&](std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) text += (i > from ? " OR " : "") + terms[i];
    return text;
  };
  if (terms.size() <= kTermsPerGroup) return join(0, terms.size());
  std::vector<std::string> groups;
  for (std::size_t i = 0; i < terms.size(); i += kTermsPerGroup) {
    groups.push_back("(" + join(i, std::min(terms.size(), i + kTermsPerGroup)) + ")");
  }
  return Disjunction(groups);
}

}  // namespace

// `reservado` has no use yet; callers pass 0.
std::string FilterInterval(const std::vector<std::string>& colunas, const std::string& intervalo,
                           const std::vector<TvelpqTypeInclusionExV>& tipos, bool comConectivo,
                           [[maybe_unused]] int reservado) {
  if (colunas.size() != 1 || tipos.size() != 1) {
    throw Exception(
        fmt::format("Filtro de inclusão: esperadas uma coluna e um tipo, recebidas {} coluna(s) e {} tipo(s).",
                    colunas.size(), tipos.size()));
  }
  const std::string& column = colunas.front();
  RequireColumn(column);
  RequireIntegerType(tipos.front(), column);
  const std::vector<trct::IntervalItem> items = trct::MergeIntervals(trct::ParseIntervalNotation(intervalo));
  std::vector<std::string> terms;
  terms.reserve(items.size());
  for (const trct::IntervalItem& item : items) terms.push_back(ConditionOf(column, item));
  return (comConectivo ? " AND (" : " (") + Disjunction(terms) + ") ";
}
