// Conversions of Variant values.
//
// Numbers read from text are strict: a text must be wholly a C-locale number
// ("12", "-3.5", "1e3") or it is an error, so a malformed value in a query
// or a parameter is reported instead of silently becoming part of a number.
#include "host/variant.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "runtime/rtl/date_time_parts.h"
#include "runtime/rtl/decimal_integer.h"
#include "runtime/rtl/quoted_text.h"

namespace {

// The upper bound is exclusive because INT64_MAX has no exact double, while 2^63 does.
constexpr double kTwoTo63 = 9223372036854775808.0;

int64_t ToInt64Checked(double value) {
  // Written as a negated "in range" so that NaN, which fails every comparison, is refused too.
  // Casting such a value would be undefined behaviour.
  if (!(value >= -kTwoTo63 && value < kTwoTo63)) {
    throw Exception("Valor " + FloatToStrBr(value) + " fora do intervalo de um inteiro de 64 bits.");
  }
  return static_cast<int64_t>(value);
}

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfToEven(double value) {
  const double whole = std::trunc(value);
  // Half of a tie is never a tie itself: 2.5 / 2 = 1.25 rounds to 1 and gives 2, and 3.5 / 2 =
  // 1.75 rounds to 2 and gives 4.
  if (std::fabs(value - whole) == 0.5) return 2.0 * std::round(value / 2.0);
  return std::round(value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+|-] (digits [. [digits]] | . digits) [(e|E) [+|-] digits], nothing else.
bool IsDecimalNumberText(std::string_view text) {
  std::size_t pos = 0;
  // Moves the shared `pos` past a run of digits and returns how many there were.
  auto digitsFrom = [&](std::size_t start) {
    pos = start;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos - start;
  };
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  std::size_t mantissaDigits = digitsFrom(pos);
  if (pos < text.size() && text[pos] == '.') mantissaDigits += digitsFrom(pos + 1);
  // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
  if (mantissaDigits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (digitsFrom(pos) == 0) return false;
  }
  return pos == text.size();
}

double ParseDecimalNumber(const std::string& text) {
  std::string_view digits = text;
  // The form is checked first because from_chars alone would also take "inf" and "nan", and would
  // stop quietly before trailing characters.
  if (IsDecimalNumberText(digits)) {
    if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec == std::errc{} && result.ptr == digits.data() + digits.size()) return value;
    // A well-formed number can still not fit a double, as "1e999" does not; it gets a message of
    // its own.
    if (result.ec == std::errc::result_out_of_range) {
      throw Exception("Número fora do intervalo de ponto flutuante: " + trct::QuoteForMessage(text) + ".");
    }
  }
  throw Exception("Texto não é um número: " + trct::QuoteForMessage(text) + ".");
}

}  // namespace

int64_t Variant::AsInt64() const {
  switch (kind_) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
    case Kind::Boolean:
      return std::get<int64_t>(value_);
    case Kind::Float:
      // A Float is rounded but a DateTime, below, is cut to its whole part: 45000.75 gives 45001
      // as a Float and 45000 as a DateTime.
      return ToInt64Checked(RoundHalfToEven(std::get<double>(value_)));
    case Kind::DateTime:
      return ToInt64Checked(std::trunc(std::get<double>(value_)));
    case Kind::Text: {
      const std::string& text = std::get<std::string>(value_);
      if (const std::optional<int64_t> value = trct::ParseDecimalInteger(text)) return *value;
      throw Exception("Texto não é um número inteiro: " + trct::QuoteForMessage(text) + ".");
    }
  }
  return 0;
}

double Variant::AsDouble() const {
  switch (kind_) {
    case Kind::Null:
      return 0;
    case Kind::Integer:
    case Kind::Boolean:
      return static_cast<double>(std::get<int64_t>(value_));
    case Kind::Float:
    case Kind::DateTime:
      return std::get<double>(value_);
    case Kind::Text:
      // Text is read more widely here than by AsInt64: fractions and exponents are accepted, yet
      // an empty text throws, while Null gives 0.
      return ParseDecimalNumber(std::get<std::string>(value_));
  }
  return 0;
}

bool Variant::AsBoolean() const {
  switch (kind_) {
    case Kind::Null:
      return false;
    case Kind::Integer:
    case Kind::Boolean:
      return std::get<int64_t>(value_) != 0;
    case Kind::Float:
    case Kind::DateTime:
      return std::get<double>(value_) != 0;
    case Kind::Text: {
      const std::string& text = std::get<std::string>(value_);
      // Text is held to a short list: "1" and "true" are true; an empty text, "0" and "false" are
      // false. "2" throws, although the integer 2 is true.
      if (text == "1" || SameText(text, "true")) return true;
      if (text.empty() || text == "0" || SameText(text, "false")) return false;
      throw Exception("Texto não é um valor lógico: " + trct::QuoteForMessage(text) + ".");
    }
  }
  return false;
}

std::string Variant::AsString() const {
  switch (kind_) {
    case Kind::Null:
      return "";
    case Kind::Integer:
      return std::to_string(std::get<int64_t>(value_));
    case Kind::Float:
      return FloatToStrBr(std::get<double>(value_));
    case Kind::DateTime: {
      const TDateTime value = std::get<double>(value_);
      const trct::DateTimeParts p = trct::SplitDateTime(value);
      std::string text = fmt::format("{:02}/{:02}/{:04}", p.day, p.month, p.year);
      // The time is added only when HasTime says so; a date without one reads "05/03/2024", and
      // one with it "05/03/2024 14:30:00".
      if (p.HasTime()) text += fmt::format(" {:02}:{:02}:{:02}", p.hour, p.minute, p.second);
      return text;
    }
    case Kind::Boolean:
      // AsBoolean reads both words back, as it ignores case.
      return std::get<int64_t>(value_) != 0 ? "True" : "False";
    case Kind::Text:
      return std::get<std::string>(value_);
  }
  return "";
}
