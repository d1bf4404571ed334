// FormatFloat: amount texts under the report's number patterns.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/sysutils.h"

namespace {

// Runs a table of patterns and values through FormatFloat, one named test for each row, then
// checks the inputs that have no ordinary result: an empty pattern, a pattern without digits and
// non-finite values. Patterns use a comma for grouping and a point for decimals, while the results
// use the Brazilian signs, the other way round.
struct PatternCase {
  const char* name;
  const char* pattern;
  double value;
  const char* expected;
};
void PrintTo(const PatternCase& row, std::ostream* os) { *os << row.name; }

class FormatFloatTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(FormatFloatTest, WritesTheExpectedText) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " on " << c.value;
}

// Rounding follows the decimal value as written, with halves going away from zero: 2.675 is stored
// slightly below the half and still gives 2,68, while 1.0049999999 stays at 1,00. The sign is
// settled after rounding, so -0.001 gives 0,00 but -0.005 gives -0,01. A 0 forces a digit and a #
// drops it when not needed: 2 gives "2,0" under 0.0# and "2" under 0.##.
const PatternCase kAmountCases[] = {
    {"Thousands", "#,##0.00", 1234.5, "1.234,50"},
    {"NegativeTen", "#,##0.00", -10, "-10,00"},
    {"Zero", "#,##0.00", 0, "0,00"},
    {"NegativeZero", "#,##0.00", -0.0, "0,00"},
    {"NegativeRoundingToZeroHasNoSign", "#,##0.00", -0.001, "0,00"},
    {"NegativeHalfCentRoundsAway", "#,##0.00", -0.005, "-0,01"},
    {"HalfCentAbove1", "#,##0.00", 1.005, "1,01"},
    {"BinaryBelowHalf2675", "#,##0.00", 2.675, "2,68"},
    {"ExactBinaryHalf", "#,##0.00", 0.125, "0,13"},
    {"BinaryBelowHalf0285", "#,##0.00", 0.285, "0,29"},
    {"JustBelowHalf", "#,##0.00", 1.0049999999, "1,00"},
    {"CarryIntoThousands", "#,##0.00", 999.995, "1.000,00"},
    {"CarryIntoMillions", "#,##0.00", 999999.995, "1.000.000,00"},
    {"NegativeMillions", "#,##0.00", -1234567.891, "-1.234.567,89"},
    {"SumNoise", "#,##0.00", 0.1 + 0.2, "0,30"},
    {"HundredsNoGroup", "#,##0.00", 999.99, "999,99"},
    {"Quadrillion", "#,##0.00", 1e15, "1.000.000.000.000.000,00"},
    {"NoGrouping", "#0.00", 1234.5, "1234,50"},
    {"NoGroupingBelowOne", "#0.00", 0.5, "0,50"},
    {"NoGroupingNegative", "#0.00", -0.75, "-0,75"},
    {"PercentNotScaled", "###,##0.00%", 20, "20,00%"},
    {"PercentGrouped", "###,##0.00%", 1234.567, "1.234,57%"},
    {"PercentNegative", "###,##0.00%", -2.5, "-2,50%"},
    {"OptionalDigitsZero", "###,##0.00", 0, "0,00"},
    {"OptionalDigitsMillion", "###,##0.00", 1e6, "1.000.000,00"},
    {"TwoDigitsPadded", "00", 5, "05"},
    {"TwoDigitsRounded", "00", 5.5, "06"},
    {"TwoDigitsZero", "00", 0, "00"},
    {"TwoDigitsWider", "00", 123, "123"},
    {"TwoDigitsNegative", "00", -3, "-03"},
    {"OneDigitBelowHalf", "0", 0.4, "0"},
    {"OneDigitHalf", "0", 0.5, "1"},
    {"OneDigitNegativeToZero", "0", -0.4, "0"},
    {"OptionalDecimalsDropped", "#.##", 1.5, "1,5"},
    {"OptionalDecimalsAllDropped", "0.##", 2, "2"},
    {"MinimumDecimalKept", "0.0#", 2, "2,0"},
    {"MinimumDecimalAndOptional", "0.0#", 2.25, "2,25"},
    {"NoIntegerPlaceholder", ".00", 1.5, "1,50"},
    {"PrefixLiteralSignBeforeDigits", "R$ #,##0.00", -5, "R$ -5,00"},
    {"LiteralBetweenDigits", "00-00", 1234, "12-34"},
};
// The row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloatTest, ::testing::ValuesIn(kAmountCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FormatFloat, EmptyPatternIsTheGeneralFormat) { EXPECT_EQ(FormatFloat("", 7.5), "7,5"); }

TEST(FormatFloat, PatternWithoutDigitsIsRejectedByName) {
  try {
    // A percent sign is only literal text, which leaves no place for the number.
    FormatFloat("%", 1);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // The message must quote the pattern, so the faulty one can be found.
    EXPECT_NE(std::string(e.what()).find("\"%\""), std::string::npos) << e.what();
  }
}

// The pattern is not applied to these values: no grouping or decimals are added, and infinity
// keeps its sign.
TEST(FormatFloat, NonFiniteValuesAreNamed) {
  EXPECT_EQ(FormatFloat("#,##0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("#,##0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

}  // namespace
