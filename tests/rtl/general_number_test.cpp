// FloatToStrBr: numbers in general format as they appear in running text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/sysutils.h"

namespace {

// Runs a table of values through FloatToStrBr, one named test for each row. The texts have a
// decimal comma, no thousands separator and at most 15 significant digits.
struct GeneralCase {
  const char* name;
  double value;
  const char* expected;
};
void PrintTo(const GeneralCase& row, std::ostream* os) { *os << row.name; }

class FloatToStrBrTest : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(FloatToStrBrTest, WritesTheExpectedText) { EXPECT_EQ(FloatToStrBr(GetParam().value), GetParam().expected); }

// 0.1 + 0.2 is stored slightly above 0.3, and the excess disappears at 15 digits. 1e14 has 15
// integer digits and is written in full; 1e15 needs 16 and switches to the exponent form.
const GeneralCase kCases[] = {
    {"WholeNumber", 30, "30"},
    {"OneDecimal", 7.5, "7,5"},
    {"NegativeZero", -0.0, "0"},
    {"Zero", 0, "0"},
    {"SumNoiseDropped", 0.1 + 0.2, "0,3"},
    {"Negative", -2.25, "-2,25"},
    {"Hundred", 100, "100"},
    {"Third", 1.0 / 3, "0,333333333333333"},
    {"TwoThirdsRounded", 2.0 / 3, "0,666666666666667"},
    {"FifteenIntegerDigits", 1e14, "100000000000000"},
    {"SixteenDigitsUseExponent", 1e15, "1E15"},
    {"LargeRoundedTo15Digits", 123456789012345678.0, "1,23456789012346E17"},
    {"SmallFixed", 0.00001, "0,00001"},
    {"TinyExponent", 1.5e-7, "1,5E-7"},
    {"NegativeTinyExponent", -1.5e-7, "-1,5E-7"},
    {"FractionAboveOne", 1234.0625, "1234,0625"},
};
INSTANTIATE_TEST_SUITE_P(Values, FloatToStrBrTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
