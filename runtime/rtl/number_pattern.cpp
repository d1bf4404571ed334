// FormatFloat: a number written through a pattern such as "#,##0.00".
//
// The pattern is read in two sections, split at its first ".": the integer
// section and the fraction section. In both, "0" is a digit always written
// and "#" a digit written only when the number has it; a "," anywhere turns
// on thousands grouping and is not printed itself; every other character is
// printed where it stands ("%" does not scale the value). The number is
// rounded to as many decimals as the fraction section has placeholders
// (in decimal, halves away from zero; see decimal_rounding.h); decimals past
// the last "0" are dropped when they are zeros. Integer digits beyond the
// placeholders all go at the leftmost one, and the minus sign goes right
// before the first digit. Printed separators are Brazilian: "." for
// thousands, "," for decimals.
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "host/sysutils.h"
#include "runtime/rtl/decimal_rounding.h"
#include "runtime/rtl/quoted_text.h"

namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

struct NumberPattern {
  std::string_view integerSection;
  std::string_view fractionSection;
  bool hasPoint = false;
  bool grouping = false;
  std::size_t minIntegerDigits = 0;   // placeholders from the first "0" of the integer section on
  std::size_t maxFractionDigits = 0;  // placeholders of the fraction section
  std::size_t minFractionDigits = 0;  // fraction placeholders up to the last "0"
};

NumberPattern ParsePattern(std::string_view pattern) {
  NumberPattern p;
  const std::size_t point = pattern.find('.');
  p.hasPoint = point != std::string_view::npos;
  p.integerSection = pattern.substr(0, point);
  if (p.hasPoint) p.fractionSection = pattern.substr(point + 1);
  p.grouping = pattern.find(',') != std::string_view::npos;

  bool seenZero = false;
  for (const char c : p.integerSection) {
    if (c == '0') seenZero = true;
    if (IsPlaceholder(c) && seenZero) ++p.minIntegerDigits;
  }
  for (const char c : p.fractionSection) {
    if (!IsPlaceholder(c)) continue;
    ++p.maxFractionDigits;
    if (c == '0') p.minFractionDigits = p.maxFractionDigits;
  }
  bool anyPlaceholder = false;
  for (const char c : pattern) anyPlaceholder = anyPlaceholder || IsPlaceholder(c);
  if (!anyPlaceholder) {
    throw Exception("Formato numérico sem dígitos (0 ou #): " + trct::QuoteForMessage(pattern) + ".");
  }
  return p;
}

// The integer section written right to left, then reversed: digits fill the
// placeholders from the right, the leftmost placeholder takes all the digits
// left over, and the group separator goes before every third digit.
std::string WriteIntegerSection(const NumberPattern& p, const std::string& digits, bool negative) {
  const std::size_t leftmost = p.integerSection.find_first_of("0#");
  std::string reversed;
  std::size_t remaining = digits.size();
  std::size_t written = 0;
  auto writeDigit = [&] {
    if (p.grouping && written > 0 && written % 3 == 0) reversed += '.';
    reversed += digits[--remaining];
    ++written;
  };
  for (std::size_t i = p.integerSection.size(); i-- > 0;) {
    const char c = p.integerSection[i];
    if (IsPlaceholder(c)) {
      if (i == leftmost) {
        while (remaining > 0) writeDigit();
        if (negative) reversed += '-';
      } else if (remaining > 0) {
        writeDigit();
      }
    } else if (c != ',') {
      reversed += c;
    }
  }
  std::string out(reversed.rbegin(), reversed.rend());
  if (leftmost == std::string_view::npos) {
    // No integer placeholder (".00"): the digits stand before the point.
    out += negative ? "-" + digits : digits;
  }
  return out;
}

std::string WriteFractionSection(const NumberPattern& p, std::string digits) {
  while (digits.size() > p.minFractionDigits && digits.back() == '0') digits.pop_back();
  std::string out = digits.empty() ? "" : ",";
  std::size_t next = 0;
  for (const char c : p.fractionSection) {
    if (IsPlaceholder(c)) {
      if (next < digits.size()) out += digits[next++];
    } else if (c != ',') {
      out += c;
    }
  }
  return out;
}

// "#,##0.00", the pattern of every amount a print writes: the text the
// sections above give for it, written in one pass. The integer digits come
// without leading zeros ("" for zero), the fraction with exactly two.
constexpr std::string_view kAmountPattern = "#,##0.00";

std::string WriteAmount(const trct::DecimalDigits& digits, bool negative) {
  const std::string_view integer = digits.integer.empty() ? std::string_view("0") : digits.integer;
  std::string out;
  out.reserve(integer.size() + integer.size() / 3 + 1 + digits.fraction.size() + 1);
  if (negative) out += '-';
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out += '.';
    out += integer[i];
  }
  out += ',';
  out += digits.fraction;
  return out;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FormatFloat(std::string_view pattern, double value) {
  if (pattern.empty()) return FloatToStrBr(value);
  if (pattern == kAmountPattern && std::isfinite(value)) {
    const trct::RoundedDecimal rounded = trct::RoundDecimal(value, 2);
    return WriteAmount(trct::SplitDecimalDigits(rounded), rounded.negative);
  }
  const NumberPattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) return NonFiniteText(value);
  const trct::RoundedDecimal rounded = trct::RoundDecimal(value, static_cast<int>(p.maxFractionDigits));
  trct::DecimalDigits digits = trct::SplitDecimalDigits(rounded);
  if (digits.integer.size() < p.minIntegerDigits) {
    digits.integer.insert(0, p.minIntegerDigits - digits.integer.size(), '0');
  }
  return WriteIntegerSection(p, digits.integer, rounded.negative) + WriteFractionSection(p, digits.fraction);
}
