// StrToIntDef, Trim and SameText.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/sysutils.h"

namespace {

// Table rows and a few single tests pin down three text helpers. StrToIntDef takes an optional
// sign and ASCII digits that fit in 32 bits, and returns the caller's default for anything else;
// Trim and SameText work on bytes, so accented UTF-8 letters are neither trimmed nor case-folded.
struct IntCase {
  const char* name;
  const char* text;
  int32_t expected;
};
void PrintTo(const IntCase& row, std::ostream* os) { *os << row.name; }
class StrToIntDefTest : public ::testing::TestWithParam<IntCase> {};
TEST_P(StrToIntDefTest, ReadsOnlyPlainDecimals) {
  EXPECT_EQ(StrToIntDef(GetParam().text, -99), GetParam().expected) << '"' << GetParam().text << '"';
}
// The default, -99, is not the value of any text here, so a fallback cannot pass for a parsed
// number. The limits are tested on both sides: 2147483647 is read, 2147483648 falls back.
const IntCase kIntCases[] = {
    {"Empty", "", -99},
    {"Zero", "0", 0},
    {"Negative", "-3", -3},
    {"Letter", "x", -99},
    {"Two", "2", 2},
    {"LeadingBlank", " 1", -99},
    {"TrailingBlank", "1 ", -99},
    {"PlusSign", "+5", 5},
    {"SignAlone", "-", -99},
    {"BeyondInt32", "2147483648", -99},
    {"Int32Max", "2147483647", 2147483647},
    {"Int32Min", "-2147483648", INT32_MIN},
    {"BelowInt32", "-2147483649", -99},
    {"Hexadecimal", "0x10", -99},
    {"Decimal", "1.0", -99},
    {"LeadingZeros", "007", 7},
    {"ArabicIndicDigit", "\xD9\xA3", -99},
    {"HugeNumber", "99999999999999999999999", -99},
};
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntDefTest, ::testing::ValuesIn(kIntCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The explicit length carries the NUL into the function; a plain C string would arrive as a valid
// 1.
TEST(StrToIntDef, EmbeddedNulByteIsNotADigit) { EXPECT_EQ(StrToIntDef(std::string_view("1\0", 2), -99), -99); }

TEST(Trim, RemovesBlanksAndControlBytesOnly) {
  EXPECT_EQ(Trim("  \t\r\n a b \n"), "a b");
  EXPECT_EQ(Trim(std::string_view("\0x\0", 3)), "x");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xC3\xA7\xC3\xA3o"), "\xC3\xA7\xC3\xA3o");  // UTF-8 bytes are above the blank
}

TEST(SameText, IgnoresAsciiCaseOnly) {
  EXPECT_TRUE(SameText("pNumCopias", "PNUMCOPIAS"));
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("abc", "abd"));
  EXPECT_FALSE(SameText("abc", "ab"));
  EXPECT_FALSE(SameText("\xC3\xA7", "\xC3\x87"));  // "ç" and "Ç" are not ASCII
  EXPECT_FALSE(SameText("[", "{"));                // 0x5B and 0x7B differ by the case bit only
}

}  // namespace
