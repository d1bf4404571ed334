// FloatToStrBr: a number in general format, as the report writes
// quantities in running text ("30 dias", "7,5%").
//
// Up to 15 significant digits (so binary noise such as 0.1 + 0.2 reads
// "0,3"), trailing zeros dropped, "," before decimals, no grouping. From
// 10^15 upward, and below 10^-5, the exponent form "d,dddE±x" is used, as
// the fixed form would print digits the value does not carry.
#include <cmath>
#include <cstddef>
#include <string>

#include "host/sysutils.h"
#include "runtime/rtl/decimal_rounding.h"

namespace {

constexpr int kSignificantDigits = 15;

// Significant digits without trailing zeros.
trct::SignificantDigits ToGeneralDigits(double value) {
  trct::SignificantDigits g = trct::ToSignificantDigits(value);
  while (g.digits.size() > 1 && g.digits.back() == '0') g.digits.pop_back();
  return g;
}

std::string ExponentForm(const trct::SignificantDigits& g) {
  std::string out(1, g.digits[0]);
  if (g.digits.size() > 1) {
    out += ',';
    out.append(g.digits, 1);
  }
  out += 'E';
  return out += std::to_string(g.exponent);
}

std::string FixedForm(const trct::SignificantDigits& g) {
  if (g.exponent < 0) return "0," + std::string(static_cast<std::size_t>(-g.exponent - 1), '0') + g.digits;
  const auto integerDigits = static_cast<std::size_t>(g.exponent) + 1;
  if (g.digits.size() <= integerDigits) return g.digits + std::string(integerDigits - g.digits.size(), '0');
  return g.digits.substr(0, integerDigits) + "," + g.digits.substr(integerDigits);
}

}  // namespace

std::string FloatToStrBr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";  // also -0.0
  const trct::SignificantDigits g = ToGeneralDigits(value);
  const bool exponentForm = g.exponent >= kSignificantDigits || g.exponent < -5;
  std::string text = g.negative ? "-" : "";
  return text += exponentForm ? ExponentForm(g) : FixedForm(g);
}
