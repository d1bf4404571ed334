// Rounding a floating-point value in decimal.
//
// Amounts arrive as binary doubles: 2.675 is stored as 2.67499999999999982.
// Rounding that binary value would give 2.67 where anyone reading the
// amount expects 2.68. So a value is first written with 15 significant
// digits (the precision a double always carries, which turns 2.675... back
// into 2.675), and that decimal text is rounded, halves away from zero.
// Number patterns and the payroll library's rounding both use this, so a
// rounded amount and its printed text always agree.
#pragma once

#include <string>

namespace trct {

// The significant digits of a double as they are read: its 15 most
// significant decimal digits, correctly rounded, and the power of ten of
// the first of them (value = d.dddddddddddddd x 10^exponent).
struct SignificantDigits {
  bool negative = false;
  std::string digits;  // exactly 15 digits
  int exponent = 0;
};
// `value` must be finite and nonzero.
SignificantDigits ToSignificantDigits(double value);

// A value rounded to `decimals` decimals, as an exact decimal: the value is
// `units` x 10^-decimals.
struct RoundedDecimal {
  bool negative = false;  // never set when the value rounded to zero
  std::string units;      // decimal digits without leading zeros; "0" for zero
  int decimals = 0;
};

// `value` must be finite; `decimals` may be negative (to tens, hundreds...)
// and lies within -400..400, else Exception.
RoundedDecimal RoundDecimal(double value, int decimals);

// Integer and fraction digits of a rounded value: the integer part without
// leading zeros ("" for zero), the fraction with exactly `decimals` digits
// (none when `decimals` is negative).
struct DecimalDigits {
  std::string integer;
  std::string fraction;
};
DecimalDigits SplitDecimalDigits(const RoundedDecimal& rounded);

}  // namespace trct
