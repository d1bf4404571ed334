// Decimal rounding of doubles (see decimal_rounding.h).
//
// The value is written in scientific form with 15 significant digits,
// d.dddddddddddddde±x. Digit i of that mantissa weighs 10^(x-i), so the
// digits kept for `decimals` decimals are the first x+decimals+1; the next
// digit decides the rounding (5 or more rounds the magnitude up).
#include "runtime/rtl/decimal_rounding.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <fmt/format.h>

#include "host/sysutils.h"

namespace trct {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 400;

// Adds one to a digit string, growing it on a carry out of the first digit.
void IncrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

void StripLeadingZeros(std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    digits.assign(1, '0');
  } else {
    digits.erase(0, first);
  }
}

// The 15 significant digits of a value from 1 to below 10^15 worked out in
// binary, when that is surely what the decimal conversion gives: the value
// times 10^(14 - exponent) lies from 10^14 to 10^15, below 2^50, so the
// product is off the exact one by at most 1/16 (half its last bit), and
// rounding it to the nearest whole number gives the exact product's nearest
// unless its fraction is near a half. False when it is, or the value is
// out of range: then the text conversion decides.
bool BinarySignificantDigits(double value, SignificantDigits& out) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 1 && magnitude < 1e15)) return false;
  int exponent = 0;
  while (magnitude >= kPowers[exponent + 1]) ++exponent;  // powers of ten to 10^22 are exact doubles
  const double scaled = magnitude * kPowers[kSignificantDigits - 1 - exponent];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 0.25) return false;
  auto digits = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  if (digits == 1000000000000000ull) {  // 9.99...95 and up: one more digit before the point
    digits /= 10;
    ++exponent;
  }
  out.negative = value < 0;
  out.exponent = exponent;
  out.digits.resize(kSignificantDigits);
  for (int i = kSignificantDigits; i-- > 0; digits /= 10)
    out.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + digits % 10);
  return true;
}

}  // namespace

SignificantDigits ToSignificantDigits(double value) {
  if (SignificantDigits fast; BinarySignificantDigits(value, fast)) return fast;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  SignificantDigits out;
  if (text.front() == '-') {
    out.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  out.digits.push_back(text[0]);
  out.digits.append(text.substr(2, e - 2));
  std::string_view exponent = text.substr(e + 1);
  const bool negativeExponent = exponent.front() == '-';
  exponent.remove_prefix(1);  // to_chars always writes the exponent's sign
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), out.exponent);
  if (negativeExponent) out.exponent = -out.exponent;
  return out;
}

RoundedDecimal RoundDecimal(double value, int decimals) {
  if (!std::isfinite(value)) throw Exception("Valor numérico não finito não pode ser arredondado.");
  if (decimals < -kMaxDecimals || decimals > kMaxDecimals) {
    throw Exception(fmt::format("Número de casas decimais fora do intervalo: {}.", decimals));
  }
  RoundedDecimal out;
  out.decimals = decimals;
  if (value == 0) {
    out.units.assign(1, '0');
    return out;
  }
  const SignificantDigits sci = ToSignificantDigits(value);
  const int keep = sci.exponent + decimals + 1;
  if (keep >= kSignificantDigits) {
    out.units = sci.digits + std::string(static_cast<std::size_t>(keep - kSignificantDigits), '0');
  } else if (keep >= 0) {
    out.units = sci.digits.substr(0, static_cast<std::size_t>(keep));
    if (sci.digits[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(out.units);
  }
  // keep < 0: the value lies below a tenth of the last decimal's unit.
  StripLeadingZeros(out.units);
  out.negative = sci.negative && out.units != "0";
  return out;
}

DecimalDigits SplitDecimalDigits(const RoundedDecimal& rounded) {
  if (rounded.decimals < 0) {
    // Rounded to tens or beyond: the units only lack their trailing zeros.
    DecimalDigits whole;
    if (rounded.units != "0")
      whole.integer = rounded.units + std::string(static_cast<std::size_t>(-rounded.decimals), '0');
    return whole;
  }
  const auto decimals = static_cast<std::size_t>(rounded.decimals);
  std::string units = rounded.units;
  if (units.size() <= decimals) units.insert(0, decimals + 1 - units.size(), '0');
  DecimalDigits out;
  out.integer = units.substr(0, units.size() - decimals);
  out.fraction = units.substr(units.size() - decimals);
  if (out.integer == "0") out.integer.clear();
  return out;
}

}  // namespace trct
