// Checked sums of cents: within exact cents they are the sum; past the limit
// (9.999.999.999.999,99), or past what an int64_t holds, they are nothing.
#include "runtime/payroll/whole_cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

using trct::kLargestExactCents;

// Tests the checked arithmetic on counts of cents, where std::nullopt stands for a refused result.
// AddCents runs over pairs placed around both ends of the allowed range and of int64_t, and
// AmountInCents is given doubles on either side of the same limit.
struct SumCase {
  const char* name;
  int64_t a;
  int64_t b;
  std::optional<int64_t> sum;
};

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

TEST(AddCents, SumsWithinExactCentsAndRefusesPastThem) {
  // The limit itself is allowed with either sign, and one cent more is not. The last two pairs
  // would overflow int64_t, which is undefined behaviour, if they were added before being checked.
  const SumCase cases[] = {
      {"small", 1050, -50, 1000},
      {"at the limit", kLargestExactCents - 1, 1, kLargestExactCents},
      {"one past the limit", kLargestExactCents, 1, std::nullopt},
      {"at the negative limit", -kLargestExactCents, 0, -kLargestExactCents},
      {"one past the negative limit", -kLargestExactCents, -1, std::nullopt},
      {"past an int64_t", kMax64, 1, std::nullopt},
      {"below an int64_t", std::numeric_limits<int64_t>::min(), -1, std::nullopt},
  };
  for (const SumCase& c : cases) {
    EXPECT_EQ(trct::AddCents(c.a, c.b), c.sum) << c.name;
  }
}

TEST(AmountInCents, TakesAmountsWithinExactCentsOnly) {
  EXPECT_EQ(trct::AmountInCents(0.1), 10);
  EXPECT_EQ(trct::AmountInCents(-1234567.89), -123456789);
  EXPECT_EQ(trct::AmountInCents(9999999999999.99), kLargestExactCents);
  // 1e13 is 10^15 cents, exactly one more than the limit accepted on the line above.
  EXPECT_EQ(trct::AmountInCents(1e13), std::nullopt);
  EXPECT_EQ(trct::AmountInCents(-1e300), std::nullopt);
  EXPECT_EQ(trct::AmountInCents(std::numeric_limits<double>::infinity()), std::nullopt);
  // Like infinity, NaN has no integer value, and converting it to int64_t would be undefined, so
  // it must be refused first.
  EXPECT_EQ(trct::AmountInCents(std::nan("")), std::nullopt);
}

}  // namespace
