// Exact sums of amounts in cents.
//
// A rounded amount such as 0.1 is the double nearest to ten cents, not ten
// cents exactly, and adding such doubles drifts: 0.1 + 0.2 is
// 0.30000000000000004. Amounts that are whole cents are therefore added as
// integer numbers of cents and turned back into the nearest double, so a
// sum of amounts is the same double as the literal of its value, and a
// total that should be zero is zero.
#pragma once

#include <cstdint>
#include <optional>

namespace trct {

// The largest amount, in cents, that a double holds to the exact cent
// (10^15 - 1 cents: 9.999.999.999.999,99); a stored amount is refused past
// it, and so is a sum.
inline constexpr int64_t kLargestExactCents = 999'999'999'999'999;

// a + b, when the sum stays within exact cents (|sum| <= kLargestExactCents);
// nothing when it does not, however large a and b are.
std::optional<int64_t> AddCents(int64_t a, int64_t b);

// The amount in whole cents, when it is within exact cents; nothing for a
// larger amount, an infinity or NaN.
std::optional<int64_t> AmountInCents(double amount);

// True when the value is the double nearest to a whole number of cents
// (within amounts below 10^13, where cents are exact in a double).
bool IsWholeCents(double value);

// a + b, exact in cents when both are whole cents; a plain sum otherwise.
double AddAmounts(double a, double b);

}  // namespace trct
