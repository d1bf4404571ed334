// Variant conversions: each kind read as integer, double, Boolean and text,
// and the texts that must not be read as numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "host/variant.h"

namespace {

// Checks how a Variant of each kind reads as integer, double, Boolean and text, with one table per
// target type and separate tests for texts that must raise. The shared date value counts days from
// 1899-12-30, its fraction being the time of day, and is defined first because the tables below
// copy it during static initialization. Numeric texts are read strictly, and a refusal must quote
// the offending text so that the user can find it.
const Variant kLeapDayNoon = Variant::FromDateTime(45351.5);  // 2024-02-29 12:00

struct Int64Case {
  const char* name;
  Variant value;
  int64_t expected;
};
// GoogleTest finds this overload by argument type and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const Int64Case& row, std::ostream* os) { *os << row.name; }
class AsInt64Test : public ::testing::TestWithParam<Int64Case> {};
TEST_P(AsInt64Test, Converts) { EXPECT_EQ(GetParam().value.AsInt64(), GetParam().expected); }
// Floats round to nearest with ties to even, so 2.5 gives 2 and 3.5 gives 4. Dates are cut
// instead: 45351.5 gives 45351, where rounding would give 45352, the next day.
const Int64Case kInt64Cases[] = {
    {"Null", Variant(), 0},
    {"Integer", Variant(int64_t{-42}), -42},
    {"FloatHalfToEvenDown", Variant(2.5), 2},
    {"FloatHalfToEvenUp", Variant(3.5), 4},
    {"FloatNegativeHalf", Variant(-2.5), -2},
    {"FloatBelowHalf", Variant(2.4999), 2},
    {"FloatAboveHalf", Variant(2.6), 3},
    {"DateTimeTruncated", kLeapDayNoon, 45351},
    {"BooleanTrue", Variant(true), 1},
    {"BooleanFalse", Variant(false), 0},
    {"Text", Variant("123"), 123},
    {"TextPlus", Variant("+7"), 7},
    {"TextInt64Min", Variant("-9223372036854775808"), std::numeric_limits<int64_t>::min()},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AsInt64Test, ::testing::ValuesIn(kInt64Cases),
                         [](const auto& row) { return std::string(row.param.name); });

class AsInt64RejectsText : public ::testing::TestWithParam<const char*> {};
TEST_P(AsInt64RejectsText, RaisesNamingTheText) {
  const std::string text = GetParam();
  try {
    Variant(text).AsInt64();
    FAIL() << "accepted " << text;
  } catch (const Exception& e) {
    // The quotes are part of the search, so even the empty text must show up, as two adjacent
    // quotes.
    EXPECT_NE(std::string(e.what()).find("\"" + text + "\""), std::string::npos) << e.what();
  }
}
// Texts that are valid doubles, such as 1.0 and 1e3, are still refused as integers.
// 9223372036854775808 is one past the largest int64. No name generator is given because these
// texts would not make valid test names.
INSTANTIATE_TEST_SUITE_P(Texts, AsInt64RejectsText,
                         ::testing::Values("", "12a", " 1", "1 ", "1.0", "0x10", "1e3", "9223372036854775808", "-"));

TEST(AsInt64, FloatOutsideTheRangeRaises) {
  // The int64 range ends near 9.22e18, so 1e19 has no integer to convert to, and neither does a
  // NaN.
  EXPECT_THROW(Variant(1e19).AsInt64(), Exception);
  EXPECT_THROW(Variant(std::numeric_limits<double>::quiet_NaN()).AsInt64(), Exception);
}

struct DoubleCase {
  const char* name;
  Variant value;
  double expected;
};
void PrintTo(const DoubleCase& row, std::ostream* os) { *os << row.name; }
class AsDoubleTest : public ::testing::TestWithParam<DoubleCase> {};
TEST_P(AsDoubleTest, Converts) { EXPECT_EQ(GetParam().value.AsDouble(), GetParam().expected); }
// Exact comparison works because every expected value, such as -1.25 or 45351.5, has an exact
// binary form.
const DoubleCase kDoubleCases[] = {
    {"Null", Variant(), 0},
    {"Integer", Variant(int32_t{3}), 3.0},
    {"Float", Variant(-1.25), -1.25},
    {"DateTime", kLeapDayNoon, 45351.5},
    {"Boolean", Variant(true), 1.0},
    {"Text", Variant("1.5"), 1.5},
    {"TextExponent", Variant("-2e3"), -2000.0},
    {"TextLeadingPoint", Variant(".5"), 0.5},
    {"TextTrailingPoint", Variant("5."), 5.0},
    {"TextPlus", Variant("+0.25"), 0.25},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AsDoubleTest, ::testing::ValuesIn(kDoubleCases),
                         [](const auto& row) { return std::string(row.param.name); });

class AsDoubleRejectsText : public ::testing::TestWithParam<const char*> {};
TEST_P(AsDoubleRejectsText, RaisesNamingTheText) {
  const std::string text = GetParam();
  try {
    Variant(text).AsDouble();
    FAIL() << "accepted " << text;
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + text + "\""), std::string::npos) << e.what();
  }
}
// The C library's strtod would take inf, nan, 0x1p3 and a leading blank, so these rows keep the
// reader stricter than that. The decimal comma is refused as well, although AsString writes one:
// 7.5 becomes 7,5, which does not read back as a double.
INSTANTIATE_TEST_SUITE_P(Texts, AsDoubleRejectsText,
                         ::testing::Values("", "1,5", "abc", "inf", "nan", " 1", "1 ", "0x1p3", "1e999", "+", ".", "1e",
                                           "1.2.3", "--1"));

struct BooleanCase {
  const char* name;
  Variant value;
  bool expected;
};
void PrintTo(const BooleanCase& row, std::ostream* os) { *os << row.name; }
class AsBooleanTest : public ::testing::TestWithParam<BooleanCase> {};
TEST_P(AsBooleanTest, Converts) { EXPECT_EQ(GetParam().value.AsBoolean(), GetParam().expected); }
// Any nonzero number is true without rounding first: 0.1 is true here although its nearest integer
// is 0. The empty text counts as false, while AsInt64 and AsDouble refuse it.
const BooleanCase kBooleanCases[] = {
    {"Null", Variant(), false},
    {"IntegerZero", Variant(int64_t{0}), false},
    {"IntegerNonzero", Variant(-2), true},
    {"FloatFraction", Variant(0.1), true},
    {"FloatZero", Variant(0.0), false},
    {"TextOne", Variant("1"), true},
    {"TextTrue", Variant("true"), true},
    {"TextTrueCapital", Variant("True"), true},
    {"TextEmpty", Variant(""), false},
    {"TextZero", Variant("0"), false},
    {"TextFalse", Variant("false"), false},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AsBooleanTest, ::testing::ValuesIn(kBooleanCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AsBoolean, OtherTextRaisesNamingIt) {
  try {
    Variant("sim").AsBoolean();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"sim\""), std::string::npos) << e.what();
  }
  // A text is not read as a number first: the text 2 raises, whereas an integer 2 would be true.
  EXPECT_THROW(Variant("2").AsBoolean(), Exception);
}

struct StringCase {
  const char* name;
  Variant value;
  const char* expected;
};
void PrintTo(const StringCase& row, std::ostream* os) { *os << row.name; }
class AsStringTest : public ::testing::TestWithParam<StringCase> {};
TEST_P(AsStringTest, Converts) { EXPECT_EQ(GetParam().value.AsString(), GetParam().expected); }
// Floats use a decimal comma and drop binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
// reads 0,3. Negative zero loses its sign. A date without a fraction is written without a time,
// and one with a fraction gets hours, minutes and seconds.
const StringCase kStringCases[] = {
    {"Null", Variant(), ""},
    {"Integer", Variant(int64_t{-7}), "-7"},
    {"FloatWhole", Variant(30.0), "30"},
    {"FloatFraction", Variant(7.5), "7,5"},
    {"FloatNegativeZero", Variant(-0.0), "0"},
    {"FloatSumNoise", Variant(0.1 + 0.2), "0,3"},
    {"DateOnly", Variant::FromDateTime(45351), "29/02/2024"},
    {"DateAndTime", kLeapDayNoon, "29/02/2024 12:00:00"},
    {"BooleanTrue", Variant(true), "True"},
    {"BooleanFalse", Variant(false), "False"},
    {"Text", Variant("a\xC3\xA7\xC3\xA3o"), "a\xC3\xA7\xC3\xA3o"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AsStringTest, ::testing::ValuesIn(kStringCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
