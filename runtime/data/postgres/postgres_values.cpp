// Writing bound values and reading result fields in the server's text
// format. The session is set to DateStyle ISO, so dates read
// "yyyy-mm-dd" and timestamps "yyyy-mm-dd hh:mm:ss[.ffffff][+hh[:mm]]".
#include "runtime/data/postgres/postgres_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"

namespace trct::postgres {

namespace {

// Type OIDs of the server's built-in types (pg_type).
constexpr TypeOid kBool = 16;
constexpr TypeOid kBytea = 17;
constexpr TypeOid kInt8 = 20;
constexpr TypeOid kInt2 = 21;
constexpr TypeOid kInt4 = 23;
constexpr TypeOid kOid = 26;
constexpr TypeOid kFloat4 = 700;
constexpr TypeOid kFloat8 = 701;
constexpr TypeOid kBpchar = 1042;
constexpr TypeOid kDate = 1082;
constexpr TypeOid kTimestamp = 1114;
constexpr TypeOid kTimestampTz = 1184;
constexpr TypeOid kNumeric = 1700;

constexpr double kSecondsPerDay = 86400.0;

// std::to_chars without a precision gives the shortest text that reads back as the same double,
// 0.1 as "0.1", in any locale. No double needs more than 64 characters that way, so the error code
// goes unchecked.
std::string NumericText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

// Never returns, so callers can use it as the last statement of a branch; the Boolean case of
// ReadValue relies on that to keep from running into the next one.
[[noreturn]] void NotA(const std::string& column, std::string_view text, const char* what) {
  throw Exception("A coluna " + QuoteForMessage(column) + " tem " + QuoteForMessage(text) + ", que não é " + what +
                  ".");
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "yyyy-mm-dd", or "yyyy-mm-dd hh:mm:ss" with an optional fraction of a
// second and an optional zone offset (which the session's time zone already
// applied).
Variant ReadDateTime(std::string_view text, const std::string& column) {
  const char* kWhat = "uma data (aaaa-mm-dd)";
  // Shorter than a plain date, which also refuses the server's "infinity" and "-infinity" (8 and 9
  // characters).
  if (text.size() < 10) NotA(column, text, kWhat);
  if (text.size() == 10) {
    try {
      return Variant::FromDateTime(IsoTextToDateTime(text));
    } catch (const Exception&) {
      NotA(column, text, kWhat);
    }
  }
  // Lengths 11 to 18 are neither form; the check also makes sure that the 19 characters taken next
  // exist.
  if (text.size() < 19) NotA(column, text, kWhat);
  TDateTime value = 0;
  try {
    value = IsoTextToDateTime(text.substr(0, 19));
  } catch (const Exception&) {
    NotA(column, text, kWhat);
  }
  std::string_view rest = text.substr(19);
  if (!rest.empty() && rest.front() == '.') {
    // Starts at 1 to count the point itself, so ".25" gives 3 and "0.25" is what gets parsed.
    size_t digits = 1;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    double fraction = 0;
    const std::string decimal = "0" + std::string(rest.substr(0, digits));
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), fraction);
    if (error != std::errc() || end != decimal.data() + decimal.size()) NotA(column, text, kWhat);
    // A TDateTime counts in days: half a second adds 0.5 / 86400, about 0.0000058.
    value += fraction / kSecondsPerDay;
    rest.remove_prefix(digits);
  }
  if (!rest.empty()) {
    // The zone offset: +hh, +hh:mm or +hh:mm:ss.
    if (rest.front() != '+' && rest.front() != '-') NotA(column, text, kWhat);
    rest.remove_prefix(1);
    // Checked but never applied. "-03:30" leaves "03:30" after the sign: part 0 takes "03", part 1
    // takes ":30". A fourth group, a single digit or trailing letters are refused.
    for (size_t part = 0; !rest.empty(); ++part) {
      if (part > 0) {
        if (rest.front() != ':') NotA(column, text, kWhat);
        rest.remove_prefix(1);
      }
      if (rest.size() < 2 || !AllDigits(rest.substr(0, 2)) || part > 2) NotA(column, text, kWhat);
      rest.remove_prefix(2);
    }
  }
  return Variant::FromDateTime(value);
}

}  // namespace

BoundValue BindValue(const Variant& value) {
  switch (value.kind()) {
    case Variant::Kind::Null:
      return {0, std::string(), true};
    case Variant::Kind::Integer: {
      const int64_t number = value.AsInt64();
      // Beyond 32 bits the value goes as bigint: 2147483647 is still integer, 2147483648 is not.
      const bool fits = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
      return {fits ? kInt4 : kInt8, std::to_string(number), false};
    }
    case Variant::Kind::Boolean:
      return {kInt4, value.AsBoolean() ? "1" : "0", false};
    case Variant::Kind::Float:
      return {kNumeric, NumericText(value.AsDouble()), false};
    case Variant::Kind::DateTime: {
      std::string text = DateTimeToIsoText(value.AsDouble());
      // Ten characters are a bare "yyyy-mm-dd"; longer text carries a time of day, which the date
      // type would drop.
      const TypeOid type = text.size() > 10 ? kTimestamp : kDate;
      return {type, std::move(text), false};
    }
    case Variant::Kind::Text: {
      std::string text = value.AsString();
      // libpq takes a text parameter as a C string ending at its first null character, so the rest
      // of the value would be lost without notice.
      if (text.find('\0') != std::string::npos) {
        throw Exception("O valor " + QuoteForMessage(text) +
                        " tem o caractere nulo, que um texto do PostgreSQL não guarda.");
      }
      return {0, std::move(text), false};
    }
  }
  return {0, std::string(), true};
}

ColumnKind KindOfType(TypeOid type) {
  switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
      return ColumnKind::Integer;
    case kNumeric:
    case kFloat4:
    case kFloat8:
      return ColumnKind::Float;
    case kDate:
    case kTimestamp:
    case kTimestampTz:
      return ColumnKind::DateTime;
    case kBool:
      return ColumnKind::Boolean;
    case kBpchar:
      return ColumnKind::PaddedText;
    case kBytea:
      return ColumnKind::Binary;
    // varchar, text, and types without a case, such as uuid or json, are read as the server writes
    // them.
    default:
      return ColumnKind::Text;
  }
}

Variant ReadValue(ColumnKind kind, std::string_view text, const std::string& column) {
  switch (kind) {
    case ColumnKind::Integer: {
      int64_t number = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      // from_chars stops at the first character it can't use and still reports success, so the end
      // is compared too: "12x" is refused. A number beyond int64_t fails by the error code.
      if (error != std::errc() || end != text.data() + text.size()) NotA(column, text, "um número inteiro");
      return Variant(number);
    }
    case ColumnKind::Float: {
      double number = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
      // The same two checks; "NaN" and "Infinity" are read as such, and a numeric too large for a
      // double is refused.
      if (error != std::errc() || end != text.data() + text.size()) NotA(column, text, "um número");
      return Variant(number);
    }
    case ColumnKind::DateTime:
      return ReadDateTime(text, column);
    case ColumnKind::Boolean:
      if (text == "t") return Variant(true);
      if (text == "f") return Variant(false);
      NotA(column, text, "um valor lógico");
    case ColumnKind::PaddedText: {
      const size_t end = text.find_last_not_of(' ');
      // Only trailing blanks go: "AB  " becomes "AB", a leading blank stays, and a field of blanks
      // alone becomes the empty text.
      return Variant(std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1)));
    }
    case ColumnKind::Text:
      return Variant(std::string(text));
    case ColumnKind::Binary:
      throw Exception("A coluna " + QuoteForMessage(column) + " tem um valor binário, que o sistema não lê.");
  }
  return Variant();
}

}  // namespace trct::postgres
