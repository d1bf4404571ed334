// Number patterns and amount texts: FormatFloat, FloatToStrBr, StrToIntDef,
// RoundValor and SomarValores.
//
// Input: a mode byte, then what the mode reads.
//   0  a Brazilian pattern (by index) and a double (8 bytes): the text is
//      well formed for the pattern (thousands "." every three digits, ","
//      and the pattern's decimals) and reads back as the value rounded.
//   1  a double, then any pattern text: FormatFloat raises only for a
//      pattern without digit placeholders or with more decimals than the
//      rounding takes, and otherwise prints only digits, separators, the
//      sign and the pattern's own characters.
//   2  a double: FloatToStrBr reads back as the value to 15 digits.
//   3  a fallback (4 bytes), then a text: StrToIntDef against a reading of
//      the text made here.
//   4  cents as two integers (8 bytes each): an amount rounded to cents is
//      whole cents, prints as the unrounded value prints, and sums of whole
//      cents are exact.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "host/sysutils.h"
#include "host/velutil.h"
#include "runtime/payroll/whole_cents.h"

namespace {

using trct::fuzz::Require;

struct BrazilianPattern {
  const char* pattern;
  int decimals;
  bool grouping;
  const char* suffix;
};

constexpr BrazilianPattern kPatterns[] = {
    {"#,##0.00", 2, true, ""}, {"0.00", 2, false, ""},      {"#,##0", 0, true, ""},
    {"0", 0, false, ""},       {"0.00%", 2, false, "%"},    {"#,##0.00%", 2, true, "%"},
    {"##0.0", 1, false, ""},   {"#,##0.0000", 4, true, ""}, {"0.###", 3, false, ""},
};

// The text written back as a C number: thousands dots dropped, the decimal
// comma as a point. Breaks the property when the groups are not of three.
std::string Plain(std::string_view text, bool grouping) {
  std::string out;
  size_t digitsSinceDot = 0;
  bool sawDot = false;
  bool inFraction = false;
  for (const char c : text) {
    if (c == '.') {
      Require(grouping && !inFraction, "a thousands separator only where grouping is asked", text);
      Require(!sawDot ? digitsSinceDot >= 1 && digitsSinceDot <= 3 : digitsSinceDot == 3, "groups of three digits",
              text);
      sawDot = true;
      digitsSinceDot = 0;
    } else if (c == ',') {
      Require(!inFraction, "one decimal comma", text);
      Require(!sawDot || digitsSinceDot == 3, "groups of three digits", text);
      inFraction = true;
      out += '.';
    } else {
      if (c >= '0' && c <= '9' && !inFraction) ++digitsSinceDot;
      out += c;
    }
  }
  if (!inFraction) Require(!sawDot || digitsSinceDot == 3, "groups of three digits", text);
  return out;
}

void CheckBrazilianPattern(const BrazilianPattern& p, double value) {
  const std::string text = FormatFloat(p.pattern, value);
  if (!std::isfinite(value)) {
    Require(text == "NAN" || text == "INF" || text == "-INF", "a value that is not finite prints as such", text);
    return;
  }
  std::string_view body = text;
  const std::string_view suffix = p.suffix;
  Require(body.size() > suffix.size() && body.substr(body.size() - suffix.size()) == suffix,
          "the pattern's literal stands at its end", text);
  body.remove_suffix(suffix.size());
  const bool negative = !body.empty() && body.front() == '-';
  if (negative) body.remove_prefix(1);
  Require(!body.empty() && body.front() >= '0' && body.front() <= '9', "a digit first, after the sign", text);
  const std::string plain = Plain(body, p.grouping);
  for (const char c : plain) Require((c >= '0' && c <= '9') || c == '.', "only digits and separators", text);
  const size_t point = plain.find('.');
  const size_t decimals = point == std::string::npos ? 0 : plain.size() - point - 1;
  if (p.decimals > 0 && std::string_view(p.pattern).find(".0") != std::string_view::npos) {
    Require(decimals == static_cast<size_t>(p.decimals), "as many decimals as the pattern's zeros", text);
  } else {
    Require(decimals <= static_cast<size_t>(p.decimals), "no more decimals than the pattern has", text);
  }
  // Read in long double: 15 significant digits of a value near the largest
  // double round beyond the range of a double.
  const long double read = std::strtold(plain.c_str(), nullptr);
  Require(!(negative && read == 0), "a value that rounds to zero carries no minus sign", text);
  const long double magnitude = std::fabs(static_cast<long double>(value));
  // 15 significant digits are kept; the rest is the rounding to decimals.
  const long double tolerance = 0.5L * std::pow(10.0L, -p.decimals) * (1 + 1e-9L) + magnitude * 1e-14L;
  Require(std::fabs((negative ? -read : read) - static_cast<long double>(value)) <= tolerance,
          "the text reads back as the value", text);
}

bool HasPlaceholder(std::string_view pattern) { return pattern.find_first_of("0#") != std::string_view::npos; }

size_t FractionPlaceholders(std::string_view pattern) {
  const size_t point = pattern.find('.');
  if (point == std::string_view::npos) return 0;
  size_t count = 0;
  for (const char c : pattern.substr(point + 1)) count += c == '0' || c == '#';
  return count;
}

void CheckAnyPattern(const std::string& pattern, double value) {
  std::string text;
  try {
    text = FormatFloat(pattern, value);
  } catch (const Exception&) {
    Require(!HasPlaceholder(pattern) || (std::isfinite(value) && FractionPlaceholders(pattern) > 400),
            "FormatFloat refuses only a pattern without digits or with too many decimals", pattern);
    return;
  }
  Require(pattern.empty() || HasPlaceholder(pattern), "a pattern without digits is refused", pattern);
  if (pattern.empty() || !std::isfinite(value)) return;
  for (const char c : text) {
    const bool own = c != '0' && c != '#' && c != ',' && pattern.find(c) != std::string::npos;
    Require((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-' || own,
            "only digits, separators, the sign and the pattern's characters", text);
  }
}

void CheckGeneralNumber(double value) {
  const std::string text = FloatToStrBr(value);
  if (std::isnan(value)) return Require(text == "NAN", "NaN prints as NAN", text);
  if (std::isinf(value)) return Require(text == (value < 0 ? "-INF" : "INF"), "an infinity prints as such", text);
  std::string c;
  for (const char ch : text) {
    Require((ch >= '0' && ch <= '9') || ch == ',' || ch == '-' || ch == 'E', "a general number's characters", text);
    c += ch == ',' ? '.' : ch;
  }
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    const size_t end = text.find('E') == std::string::npos ? text.size() : text.find('E');
    Require(text[end - 1] != '0', "no trailing zeros after the comma", text);
  }
  char* end = nullptr;
  const long double read = std::strtold(c.c_str(), &end);
  const auto exact = static_cast<long double>(value);
  Require(end == c.c_str() + c.size(), "the whole text is a number", text);
  Require(read == exact || std::fabs(read - exact) <= std::fabs(exact) * 1e-14L, "the text reads back as the value",
          text);
}

void CheckStrToIntDef(int32_t fallback, const std::string& text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  bool valid = !digits.empty();
  __int128 magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') {
      valid = false;
      break;
    }
    if (magnitude <= (__int128{1} << 40)) magnitude = magnitude * 10 + (c - '0');
  }
  const __int128 value = negative ? -magnitude : magnitude;
  valid = valid && value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
  const int32_t expected = valid ? static_cast<int32_t>(value) : fallback;
  Require(StrToIntDef(text, fallback) == expected, "StrToIntDef reads a signed decimal in 32 bits, else the fallback",
          text);
}

void CheckAmounts(int64_t a, int64_t b) {
  // Amounts below 10^13 hold their cents exactly in a double.
  constexpr int64_t kCentsLimit = 250'000'000'000'000;  // 2.5 * 10^12 units, so sums stay below 10^13
  const int64_t ca = a % kCentsLimit;
  const int64_t cb = b % kCentsLimit;
  const double amountA = static_cast<double>(ca) / 100.0;
  const double amountB = static_cast<double>(cb) / 100.0;
  Require(trct::IsWholeCents(amountA), "a number of cents over 100 is whole cents");
  const double sum = SomarValores(amountA, amountB);
  Require(sum == static_cast<double>(ca + cb) / 100.0, "a sum of whole cents is exact", FloatToStrBr(sum));

  // An amount with a part of a cent (b's low digits), rounded to cents.
  const double raw = amountA + static_cast<double>(cb % 1000) / 100000.0;
  const double rounded = RoundValor(raw, 2);
  Require(trct::IsWholeCents(rounded), "an amount rounded to cents is whole cents", FloatToStrBr(rounded));
  Require(FormatFloat("#,##0.00", rounded) == FormatFloat("#,##0.00", raw),
          "a rounded amount prints as the amount it was rounded from", FormatFloat("#,##0.00", raw));
  Require(RoundValor(rounded, 2) == rounded, "rounding twice changes nothing", FloatToStrBr(rounded));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  trct::fuzz::Input input(data, size);
  switch (input.Byte() % 5) {
    case 0: {
      const BrazilianPattern& p = kPatterns[input.Byte() % std::size(kPatterns)];
      CheckBrazilianPattern(p, input.Value<double>());
      break;
    }
    case 1: {
      const double value = input.Value<double>();
      CheckAnyPattern(input.Rest(), value);
      break;
    }
    case 2:
      CheckGeneralNumber(input.Value<double>());
      break;
    case 3: {
      const int32_t fallback = input.Value<int32_t>();
      CheckStrToIntDef(fallback, input.Rest());
      break;
    }
    case 4: {
      const int64_t a = input.Value<int64_t>();
      CheckAmounts(a, input.Value<int64_t>());
      break;
    }
  }
  return 0;
}
