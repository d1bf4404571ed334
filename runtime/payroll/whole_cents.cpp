// Exact sums of amounts in cents (see whole_cents.h).
#include "runtime/payroll/whole_cents.h"

#include <cmath>

namespace trct {

namespace {

// Amounts are rounded to cents before they are checked or added. Out of range, the
// optional-returning functions give nothing, while AddAmounts falls back to the plain sum.
constexpr double kMaxAmount = 1e13;  // 10^15 cents, below 2^53

double CentsOf(double value) { return std::round(value * 100.0); }

bool WithinExactCents(int64_t cents) { return cents >= -kLargestExactCents && cents <= kLargestExactCents; }

}  // namespace

std::optional<int64_t> AddCents(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum) || !WithinExactCents(sum)) return std::nullopt;
  return sum;
}

std::optional<int64_t> AmountInCents(double amount) {
  if (!(std::fabs(amount) < kMaxAmount)) return std::nullopt;  // NaN fails the comparison too
  const auto cents = static_cast<int64_t>(CentsOf(amount));
  // Rounding can reach the excluded limit: 9999999999999.998 passes the first test but becomes
  // 10^15 cents.
  if (!WithinExactCents(cents)) return std::nullopt;
  return cents;
}

// 0.30000000000000004 rounds to 30 cents, but 30 / 100.0 is 0.3, so it fails.
bool IsWholeCents(double value) { return std::fabs(value) < kMaxAmount && CentsOf(value) / 100.0 == value; }

double AddAmounts(double a, double b) {
  if (!IsWholeCents(a) || !IsWholeCents(b)) return a + b;
  return (CentsOf(a) + CentsOf(b)) / 100.0;
}

}  // namespace trct
