// RoundValor, SomarValores, Dividir, PreencherEsquerda, InStrArray and
// InIntArray.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "host/sysutils.h"
#include "host/velutil.h"

namespace {

// Checks the rounding, summing, dividing, padding and lookup helpers against literal results.
// Rounding and padding run from tables, the others in short direct tests. Doubles are mostly
// compared for identity and not for nearness, because a rounded amount or a sum of cents must be
// the same double as its literal. Rounding is also held against FormatFloat, so that a rounded
// number and its printed text agree.
struct RoundCase {
  const char* name;
  double value;
  int decimals;
  double expected;  // compared for identity: the same double as the literal
};
void PrintTo(const RoundCase& row, std::ostream* os) { *os << row.name; }
class RoundValorTest : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundValorTest, RoundsInDecimal) {
  const RoundCase& c = GetParam();
  const double rounded = RoundValor(c.value, c.decimals);
  EXPECT_EQ(rounded, c.expected) << c.value << " to " << c.decimals;
  // -0.0 equals 0.0, so the comparison above cannot tell them apart and the sign bit is tested
  // separately.
  EXPECT_FALSE(std::signbit(rounded) && rounded == 0) << "negative zero";
}
// The nearest doubles to 2.675 and 1.005 lie slightly below the half, so rounding the binary value
// would give 2.67 and 1.00; the decimal reading decides. Halves go away from zero, so -2.5 gives
// -3. Negative decimals round to the left of the point: 1250 with -2 gives 1300.
const RoundCase kRoundCases[] = {
    {"BinaryBelowHalf", 2.675, 2, 2.68},
    {"HalfCentAbove1", 1.005, 2, 1.01},
    {"ExactBinaryHalf", 0.125, 2, 0.13},
    {"NegativeHalfAwayFromZero", -0.005, 2, -0.01},
    {"NegativeLarger", -2.675, 2, -2.68},
    {"JustBelowHalf", 0.004999, 2, 0.0},
    {"CarryToThousand", 999.995, 2, 1000.0},
    {"TinyNegativeIsPlainZero", -0.001, 2, 0.0},
    {"SumNoise", 0.1 + 0.2, 2, 0.3},
    {"AlreadyRounded", 1234.56, 2, 1234.56},
    {"LargeAmount", 12345678.905, 2, 12345678.91},
    {"ZeroDecimals", 2.5, 0, 3.0},
    {"ZeroDecimalsNegative", -2.5, 0, -3.0},
    {"FourDecimals", 1.23445, 4, 1.2345},
    {"NegativeDecimalsToHundreds", 1250.0, -2, 1300.0},
    {"Zero", 0.0, 2, 0.0},
};
INSTANTIATE_TEST_SUITE_P(Values, RoundValorTest, ::testing::ValuesIn(kRoundCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RoundValor, NonFiniteValuesPassThrough) {
  // NaN is not equal to itself, so EXPECT_EQ would fail even on a correct result.
  EXPECT_TRUE(std::isnan(RoundValor(std::numeric_limits<double>::quiet_NaN(), 2)));
  EXPECT_EQ(RoundValor(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

TEST(RoundValor, AgreesWithTheAmountText) {
  // The step of 7 shares no factor with 10, so the last digit runs through all ten values,
  // including the 5 that makes a half cent, on both sides of zero.
  for (int cents = -100000; cents <= 100000; cents += 7) {
    const double value = cents / 1000.0;  // thousandths: every third one a half cent
    EXPECT_EQ(FormatFloat("0.00", RoundValor(value, 2)), FormatFloat("0.00", value)) << value;
  }
}

TEST(SomarValores, SumsOfCentsAreExact) {
  EXPECT_EQ(SomarValores(0.1, 0.2), 0.3);
  // With plain addition 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which a test for zero would miss.
  EXPECT_EQ(SomarValores(SomarValores(0.1, 0.2), -0.3), 0.0);
  EXPECT_EQ(SomarValores(100.07, -0.07), 100.0);
  EXPECT_EQ(SomarValores(0.001, 0.002), 0.001 + 0.002);  // not whole cents: a plain sum
}

TEST(Dividir, DividesByAPositiveDivisor) { EXPECT_EQ(Dividir(1.0, 4.0), 0.25); }

TEST(Dividir, RejectsZeroNegativeAndNaNDivisors) {
  EXPECT_THROW(Dividir(1, 0), Exception);
  EXPECT_THROW(Dividir(1, -2), Exception);
  // Every ordered comparison with NaN is false, so a check written as divisor <= 0 would let it
  // through.
  EXPECT_THROW(Dividir(1, std::numeric_limits<double>::quiet_NaN()), Exception);
}

struct PadCase {
  const char* name;
  const char* text;
  int width;
  const char* fill;
  const char* expected;
};
void PrintTo(const PadCase& row, std::ostream* os) { *os << row.name; }
class PreencherEsquerdaTest : public ::testing::TestWithParam<PadCase> {};
TEST_P(PreencherEsquerdaTest, Pads) {
  const PadCase& c = GetParam();
  EXPECT_EQ(PreencherEsquerda(c.text, c.width, c.fill), c.expected);
}
// The width is a minimum, so a longer text is never cut. It counts characters: "S\xC3\xA3o" has
// four bytes but three characters and gets two blanks to reach 5. A fill of several characters is
// repeated and cut to fit, so the three places before "1" become "aba". A zero or negative width
// leaves the text alone.
const PadCase kPadCases[] = {
    {"Code", "7", 4, "0", "0007"},
    {"AlreadyWide", "12345", 4, "0", "12345"},
    {"ExactWidth", "1234", 4, "0", "1234"},
    {"Empty", "", 3, "0", "000"},
    {"CountsCharactersNotBytes", "S\xC3\xA3o", 5, " ", "  S\xC3\xA3o"},
    {"MultiByteFill", "1", 3, "\xC2\xB7",
     "\xC2\xB7\xC2\xB7"
     "1"},
    {"LongFillCutToWidth", "1", 4, "ab", "aba1"},
    {"ZeroWidth", "1", 0, "0", "1"},
    {"NegativeWidth", "1", -3, "0", "1"},
};
INSTANTIATE_TEST_SUITE_P(Texts, PreencherEsquerdaTest, ::testing::ValuesIn(kPadCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The text is three characters short, and repeating an empty fill could never make them up.
TEST(PreencherEsquerda, EmptyFillForAShortTextRaises) { EXPECT_THROW(PreencherEsquerda("1", 4, ""), Exception); }

TEST(InStrArray, ComparesExactly) {
  // The empty string is an ordinary member: it is found because the list holds it, not because it
  // matches everything.
  const std::vector<std::string> list{"SJ2", "RA2", ""};
  EXPECT_TRUE(InStrArray("RA2", list));
  EXPECT_TRUE(InStrArray("", list));
  EXPECT_FALSE(InStrArray("sj2", list));
  EXPECT_FALSE(InStrArray("RA2 ", list));
  EXPECT_FALSE(InStrArray("x", {}));
}

TEST(InIntArray, FindsMembers) {
  EXPECT_TRUE(InIntArray(104, {61, 104, 105}));
  EXPECT_FALSE(InIntArray(106, {61, 104, 105}));
  // An empty list has no members, so even 0 is not found.
  EXPECT_FALSE(InIntArray(0, {}));
}

}  // namespace
