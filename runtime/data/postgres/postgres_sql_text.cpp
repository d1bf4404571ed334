// The scan of a query text for the server: one pass that copies constants,
// quoted identifiers and comments unchanged, numbers the named parameters
// of the code between them, and watches for the end of the one statement.
#include "runtime/data/postgres/postgres_sql_text.h"

#include <algorithm>
#include <cctype>

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"

namespace trct::postgres {

namespace {

enum class SpanKind { Code, Comment, Constant, QuotedIdentifier };

struct Span {
  SpanKind kind = SpanKind::Code;
  size_t length = 0;  // 0 for code: the caller reads code one character at a time
};

bool IsIdentifierStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) != 0 || c == '_' || u >= 0x80;
}

bool IsIdentifierChar(char c) {
  return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '$';
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// "$tag$" at `i`: its length, or 0 when `i` does not start one.
size_t DollarTagLength(std::string_view text, size_t i) {
  size_t j = i + 1;
  if (j < text.size() && IsIdentifierStart(text[j])) {
    while (j < text.size() && IsIdentifierChar(text[j]) && text[j] != '$') ++j;
  }
  return j < text.size() && text[j] == '$' ? j + 1 - i : 0;
}

// What starts at `i`: a comment, a constant or a quoted identifier (with its
// length, to its end or to the end of the text when it is not closed), or code.
Span SpanAt(std::string_view text, size_t i, bool backslashEscapes) {
  const char c = text[i];
  const std::string_view rest = text.substr(i);
  if (rest.substr(0, 2) == "--") {
    const size_t end = text.find('\n', i);
    return {SpanKind::Comment, (end == std::string_view::npos ? text.size() : end + 1) - i};
  }
  if (rest.substr(0, 2) == "/*") {
    int depth = 0;
    size_t j = i;
    while (j < text.size()) {
      if (text.substr(j, 2) == "/*") {
        ++depth;
        j += 2;
      } else if (text.substr(j, 2) == "*/") {
        j += 2;
        if (--depth == 0) break;
      } else {
        ++j;
      }
    }
    return {SpanKind::Comment, j - i};
  }
  if (c == '\'') {
    // E'...' (the E not ending a longer word) reads backslash escapes.
    const bool escapes = backslashEscapes || (i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e') &&
                                              (i < 2 || !IsIdentifierChar(text[i - 2])));
    size_t j = i + 1;
    while (j < text.size()) {
      if (escapes && text[j] == '\\') {
        j += 2;
      } else if (text[j] == '\'') {
        if (j + 1 < text.size() && text[j + 1] == '\'') {
          j += 2;
        } else {
          ++j;
          return {SpanKind::Constant, j - i};
        }
      } else {
        ++j;
      }
    }
    return {SpanKind::Constant, text.size() - i};
  }
  if (c == '"') {
    size_t j = i + 1;
    while (j < text.size()) {
      if (text[j] == '"') {
        if (j + 1 < text.size() && text[j + 1] == '"') {
          j += 2;
          continue;
        }
        return {SpanKind::QuotedIdentifier, j + 1 - i};
      }
      ++j;
    }
    return {SpanKind::QuotedIdentifier, text.size() - i};
  }
  if (c == '$' && (i == 0 || !IsIdentifierChar(text[i - 1]))) {
    const size_t tagLength = DollarTagLength(text, i);
    if (tagLength > 0) {
      const std::string_view tag = text.substr(i, tagLength);
      const size_t close = text.find(tag, i + tagLength);
      return {SpanKind::Constant, (close == std::string_view::npos ? text.size() : close + tagLength) - i};
    }
  }
  return {};
}

size_t NameLength(std::string_view text, size_t start) {
  size_t j = start;
  while (j < text.size() && IsIdentifierChar(text[j])) ++j;
  return j - start;
}

}  // namespace

ServerText ToServerText(std::string_view text, bool backslashEscapes,
                        const std::vector<ParameterExpression>& expressions) {
  ServerText out;
  out.sql.reserve(text.size() + 16);
  bool statement = false;  // some code of the statement was seen
  bool ended = false;      // its ";" was seen
  size_t i = 0;
  auto extraStatement = [&](size_t at) {
    throw Exception("O texto SQL tem mais de um comando; o excedente começa em " +
                    QuoteForMessage(Trim(text.substr(at))) + ".");
  };
  while (i < text.size()) {
    const Span span = SpanAt(text, i, backslashEscapes);
    if (span.kind != SpanKind::Code) {
      if (ended && span.kind != SpanKind::Comment) extraStatement(i);
      out.sql.append(text.substr(i, span.length));
      i += span.length;
      if (span.kind != SpanKind::Comment) {
        statement = true;
        out.statementLength = out.sql.size();
      }
      continue;
    }
    const char c = text[i];
    if (IsBlank(c)) {
      out.sql += c;
      ++i;
      continue;
    }
    if (c == ';') {
      ended = ended || statement;
      out.sql += c;
      ++i;
      continue;
    }
    if (ended) extraStatement(i);
    statement = true;
    if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
      out.sql += "::";
      i += 2;
      out.statementLength = out.sql.size();
      // A cast names a type, never a parameter: "x:::p" is not SQL anyway.
      continue;
    }
    if (c == ':' && i + 1 < text.size() && IsIdentifierStart(text[i + 1])) {
      const std::string name(text.substr(i + 1, NameLength(text, i + 1)));
      i += 1 + name.size();
      const auto given = std::find_if(expressions.begin(), expressions.end(),
                                      [&](const ParameterExpression& e) { return e.name == name; });
      if (given != expressions.end()) {
        out.sql += given->expression;
      } else {
        auto found = std::find(out.parameters.begin(), out.parameters.end(), name);
        if (found == out.parameters.end()) found = out.parameters.insert(out.parameters.end(), name);
        out.sql += "$" + std::to_string(found - out.parameters.begin() + 1);
      }
      out.statementLength = out.sql.size();
      continue;
    }
    if (c == '$' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0 &&
        (i == 0 || !IsIdentifierChar(text[i - 1]))) {
      size_t j = i + 1;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) != 0) ++j;
      throw Exception("O texto SQL usa o parâmetro numerado " + std::string(text.substr(i, j - i)) +
                      "; os parâmetros dos textos do sistema são nomeados (:pNome).");
    }
    if (IsIdentifierStart(c)) {
      // A whole word at once, so that a "$" inside it is not read as a quote.
      const size_t length = NameLength(text, i);
      out.sql.append(text.substr(i, length));
      i += length;
      out.statementLength = out.sql.size();
      continue;
    }
    out.sql += c;
    ++i;
    out.statementLength = out.sql.size();
  }
  if (!statement) throw Exception("O texto SQL não tem nenhum comando: " + QuoteForMessage(text));
  return out;
}

std::vector<std::string> TablesCreatedBy(std::string_view script) {
  // The script as words (identifiers, quoted identifiers) and single
  // punctuation characters; comments and constants dropped.
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < script.size()) {
    const Span span = SpanAt(script, i, false);
    if (span.kind == SpanKind::QuotedIdentifier) tokens.emplace_back(script.substr(i, span.length));
    if (span.kind == SpanKind::Constant) tokens.emplace_back("'");
    if (span.kind != SpanKind::Code) {
      i += span.length;
      continue;
    }
    if (IsIdentifierStart(script[i])) {
      const size_t length = NameLength(script, i);
      tokens.emplace_back(script.substr(i, length));
      i += length;
    } else {
      if (!IsBlank(script[i])) tokens.emplace_back(1, script[i]);
      ++i;
    }
  }
  auto is = [&](size_t at, const char* word) { return at < tokens.size() && SameText(tokens[at], word); };
  std::vector<std::string> tables;
  for (size_t t = 0; t < tokens.size(); ++t) {
    if (!is(t, "CREATE")) continue;
    size_t at = t + 1;
    if (is(at, "GLOBAL") || is(at, "LOCAL")) ++at;
    if (is(at, "TEMP") || is(at, "TEMPORARY") || is(at, "UNLOGGED")) ++at;
    if (!is(at, "TABLE")) continue;
    ++at;
    if (is(at, "IF") && is(at + 1, "NOT") && is(at + 2, "EXISTS")) at += 3;
    if (at >= tokens.size()) break;
    std::string name = tokens[at];
    while (is(at + 1, ".") && at + 2 < tokens.size()) {
      name += "." + tokens[at + 2];
      at += 2;
    }
    tables.push_back(name);
    t = at;
  }
  return tables;
}

}  // namespace trct::postgres
