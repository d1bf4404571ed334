// The significant digits of a double against the C++ library's own decimal
// conversion (15 digits, scientific), which they must equal for every
// value: amounts in cents, values next to the powers of ten and to the
// halves where the last digit is rounded, and random doubles of every size.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "runtime/rtl/decimal_rounding.h"

namespace trct {
namespace {

// "d.dddddddddddddde±x" by the library, split as SignificantDigits is.
SignificantDigits Expected(double value) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
  std::string text(buffer, end);
  SignificantDigits out;
  if (text.front() == '-') {
    out.negative = true;
    text.erase(0, 1);
  }
  const std::size_t e = text.find('e');
  out.digits = text.substr(0, 1) + text.substr(2, e - 2);
  out.exponent = std::stoi(text.substr(e + 1));
  return out;
}

void ExpectSameDigits(double value) {
  const SignificantDigits expected = Expected(value);
  const SignificantDigits got = ToSignificantDigits(value);
  ASSERT_EQ(got.digits, expected.digits) << std::to_string(value);
  ASSERT_EQ(got.exponent, expected.exponent) << std::to_string(value);
  ASSERT_EQ(got.negative, expected.negative) << std::to_string(value);
}

TEST(SignificantDigits, AgreeWithTheLibrarysConversionOnChosenValues) {
  const double values[] = {
      1, 2.675, 1234.56, -1234.56, 0.5, 0.1, 1e-7, 9.5, 10, 99.995,
      // next to a power of ten, below and above
      std::nextafter(1000.0, 0.0), std::nextafter(1000.0, 1e9), 9.99999999999999, 9.999999999999995, 9.9999999999999995,
      99999999999999.95, 999999999999999.9, 999999999999999.94, 1e15, 1e15 + 2, std::nextafter(1e15, 0.0), 1e14,
      std::nextafter(1e14, 0.0),
      // the sixteenth digit a five: the rounding of the fifteenth decided by the bits beyond
      1.000000000000005, 1.0000000000000051, 123456789012345.5, 12345678901234.55, 4503599627370496.5,
      // whole amounts of cents up to the largest exact one
      0.01, 0.99, 1.01, 100000.01, 9999999999999.99, -9999999999999.99};
  for (const double value : values) ExpectSameDigits(value);
}

TEST(SignificantDigits, AgreeWithTheLibrarysConversionOnRandomValues) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int64_t> cents(-100000000000, 100000000000);
  std::uniform_real_distribution<double> exponent(-9, 17);
  for (int i = 0; i < 200000; ++i) {
    ExpectSameDigits(static_cast<double>(cents(random)) / 100.0 + (i % 2 == 0 ? 0.0 : 0.005));
    ExpectSameDigits(std::pow(10.0, exponent(random)) * (i % 3 == 0 ? -1 : 1));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace trct
