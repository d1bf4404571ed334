// QuoteForMessage: texts named in messages show what was really there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/rtl/quoted_text.h"

namespace {

// Each row pairs a raw text with the quoted form QuoteForMessage must give it, and the
// parameterized test runs once per row under the row's name. Control bytes and invalid UTF-8 come
// out as escapes, while valid printable UTF-8 passes through.
struct QuoteCase {
  const char* name;
  std::string text;
  const char* expected;
};
void PrintTo(const QuoteCase& row, std::ostream* os) { *os << row.name; }
class QuoteForMessageTest : public ::testing::TestWithParam<QuoteCase> {};
TEST_P(QuoteForMessageTest, Quotes) { EXPECT_EQ(trct::QuoteForMessage(GetParam().text), GetParam().expected); }
// The NUL row splits its literal so that the 2 does not join the octal escape, and passes length 3
// because a plain C string would end at the NUL.
const QuoteCase kCases[] = {
    {"Plain", "1;DROP TABLE X", "\"1;DROP TABLE X\""},
    {"Empty", "", "\"\""},
    {"NulByte",
     std::string("1\0"
                 "2",
                 3),
     "\"1\\x002\""},
    {"ControlBytes", "a\tb\n", "\"a\\x09b\\x0A\""},
    {"Delete", "\x7F", "\"\\x7F\""},
    {"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
    {"PortugueseKept", "a\xC3\xA7\xC3\xA3o", "\"a\xC3\xA7\xC3\xA3o\""},
    {"ArabicIndicDigitKept", "\xD9\xA3", "\"\xD9\xA3\""},
    {"InvalidByte", "\xFF", "\"\\xFF\""},
    {"C1Control", "\xC2\x85", "\"\\u{0085}\""},
};
INSTANTIATE_TEST_SUITE_P(Texts, QuoteForMessageTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
