// Exact sums of amounts in cents (see whole_cents.h).
#include "runtime/payroll/whole_cents.h"

#include <cmath>

namespace trct {

namespace {

constexpr double kMaxAmount = 1e13;  // 10^15 cents, below 2^53

double CentsOf(double value) { return std::round(value * 100.0); }

}  // namespace

bool IsWholeCents(double value) {
  return std::fabs(value) < kMaxAmount && CentsOf(value) / 100.0 == value;
}

double AddAmounts(double a, double b) {
  if (!IsWholeCents(a) || !IsWholeCents(b)) return a + b;
  return (CentsOf(a) + CentsOf(b)) / 100.0;
}

}  // namespace trct
