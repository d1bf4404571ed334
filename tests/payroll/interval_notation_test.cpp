// The interval notation: what it accepts, what it writes back, and that
// every other text is refused with the text named.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/sysutils.h"
#include "runtime/payroll/interval_notation.h"

namespace {

using trct::IntervalItem;

// Drives the parser, the writer and the merger of interval lists. Show turns a list of items into
// one string such as "[1,5][8,8]", so that an expected list is a plain literal and a mismatch is
// readable. Accepted texts are compared in that form, while refused ones must raise an Exception
// that quotes them. The writer is checked by parsing its output again, and the merger works on
// items given directly.
std::string Show(const std::vector<IntervalItem>& items) {
  std::string out;
  for (const IntervalItem& item : items)
    out += "[" + std::to_string(item.first) + "," + std::to_string(item.last) + "]";
  return out;
}

struct GoodCase {
  const char* name;
  std::string text;
  const char* items;
};
void PrintTo(const GoodCase& row, std::ostream* os) { *os << row.name; }
class ParseIntervalNotationAccepts : public ::testing::TestWithParam<GoodCase> {};
TEST_P(ParseIntervalNotationAccepts, Reads) {
  EXPECT_EQ(Show(trct::ParseIntervalNotation(GetParam().text)), GetParam().items);
}
// A single number becomes an item with equal ends. Items keep the order of the text, so "3,1"
// gives [3,3][1,1]: sorting and joining belong to MergeIntervals. Blanks and tabs may stand around
// numbers, dashes and separators, and the largest int64_t is still accepted.
const GoodCase kGoodCases[] = {
    {"Single", "8", "[8,8]"},
    {"Range", "1-5", "[1,5]"},
    {"Mixed", "1-5;8;10-12", "[1,5][8,8][10,12]"},
    {"CommaSeparator", "3,1", "[3,3][1,1]"},
    {"Blanks", " 1 - 5 ;\t8 ,  9 ", "[1,5][8,8][9,9]"},
    {"EqualEnds", "4-4", "[4,4]"},
    {"Zero", "0", "[0,0]"},
    {"LeadingZeros", "007", "[7,7]"},
    {"Int64Max", "9223372036854775807", "[9223372036854775807,9223372036854775807]"},
    {"WideRange", "1-4294967295", "[1,4294967295]"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntervalNotationAccepts, ::testing::ValuesIn(kGoodCases),
                         [](const auto& row) { return std::string(row.param.name); });

// As a std::string, text can carry a NUL byte, which a plain character pointer would cut off.
struct BadCase {
  const char* name;
  std::string text;
  const char* shown;  // how the message names it
};
void PrintTo(const BadCase& row, std::ostream* os) { *os << row.name; }
class ParseIntervalNotationRejects : public ::testing::TestWithParam<BadCase> {};
TEST_P(ParseIntervalNotationRejects, RaisesNamingTheText) {
  try {
    trct::ParseIntervalNotation(GetParam().text);
    FAIL() << "accepted " << GetParam().shown;
  } catch (const Exception& e) {
    const std::string message = e.what();
    // rfind with position 0 can match only at the start, so this checks the prefix, written here
    // as UTF-8 bytes.
    EXPECT_EQ(message.rfind("Sele\xC3\xA7\xC3\xA3o inv\xC3\xA1lida: ", 0), 0U) << message;
    // Control characters and invalid bytes are expected as \x and two uppercase hex digits, while
    // valid UTF-8 is quoted unchanged. The surrounding quotes keep the empty text from matching
    // anywhere.
    EXPECT_NE(message.find(std::string("\"") + GetParam().shown + "\""), std::string::npos) << message;
  }
}
// Several rows sit just outside an accepted form: 9223372036854775808 is one above the largest
// number, "5-1" is a range with its ends swapped, and a newline is refused although a tab counts
// as a blank. An empty item is an error in any position, so a trailing separator is not ignored.
const BadCase kBadCases[] = {
    {"Empty", "", ""},
    {"BlanksOnly", "  ", "  "},
    {"SqlStatement", "1;DROP TABLE X", "1;DROP TABLE X"},
    {"ClosingParenthesis", "1) OR (1=1", "1) OR (1=1"},
    {"RangeThenParenthesis", "1-5) OR (1=1", "1-5) OR (1=1"},
    {"OpenRange", "5-", "5-"},
    {"NegativeNumber", "-5", "-5"},
    {"DoubleDash", "1--", "1--"},
    {"SqlComment", "1/*", "1/*"},
    {"SqlLineComment", "1--x", "1--x"},
    {"NulByte", std::string("1\0", 2), "1\\x00"},
    {"ArabicIndicDigit", "\xD9\xA3", "\xD9\xA3"},
    {"EnDash",
     "1\xE2\x80\x93"
     "5",
     "1\xE2\x80\x93"
     "5"},
    {"Hexadecimal", "0x10", "0x10"},
    {"PlusSign", "+5", "+5"},
    {"Exponent", "1e3", "1e3"},
    {"BeyondInt64", "99999999999999999999", "99999999999999999999"},
    {"Int64MaxPlusOne", "9223372036854775808", "9223372036854775808"},
    {"ChainedRange", "1-2-3", "1-2-3"},
    {"DescendingRange", "5-1", "5-1"},
    {"EmptyItem", "1;;2", "1;;2"},
    {"TrailingSeparator", "1;", "1;"},
    {"LeadingSeparator", ";1", ";1"},
    {"TwoNumbersWithoutSeparator", "1 2", "1 2"},
    {"Quote", "1'", "1'"},
    {"Letters", "abc", "abc"},
    {"Decimal", "1.5", "1.5"},
    {"NewlineIsNotABlank", "1\n", "1\\x0A"},
    {"InvalidUtf8", "1\xFF", "1\\xFF"},
};
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntervalNotationRejects, ::testing::ValuesIn(kBadCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(FormatIntervalNotation, WritesItemsBackAndRoundTrips) {
  const std::vector<IntervalItem> items{{1, 5}, {8, 8}, {10, 12}};
  EXPECT_EQ(trct::FormatIntervalNotation(items), "1-5;8;10-12");
  // Items are compared here, not text, because they are what must survive writing and reading.
  EXPECT_EQ(Show(trct::ParseIntervalNotation(trct::FormatIntervalNotation(items))), Show(items));
  // The empty list is written as "", which the parser refuses, so the round trip holds only for
  // lists with items.
  EXPECT_EQ(trct::FormatIntervalNotation({}), "");
}

TEST(FormatIntervalNotation, RejectsItemsItCouldNotReadBack) {
  // Written out, these would read "5-1" and "-1-1", and the parser refuses a descending range and
  // a leading minus.
  EXPECT_THROW(trct::FormatIntervalNotation({{5, 1}}), Exception);
  EXPECT_THROW(trct::FormatIntervalNotation({{-1, 1}}), Exception);
}

TEST(MergeIntervals, JoinsOverlappingAndAdjacentItemsInOrder) {
  // In ascending order 1-3 and 2-6 give 1-6, and 7 extends it to 1-7. The gap of 8 and 9 keeps
  // 10-12 separate.
  EXPECT_EQ(Show(trct::MergeIntervals({{10, 12}, {1, 3}, {2, 6}, {7, 7}, {20, 20}})), "[1,7][10,12][20,20]");
  EXPECT_EQ(Show(trct::MergeIntervals({{5, 5}, {5, 5}})), "[5,5]");
  // Testing for a neighbour by adding 1 to the end of the first item would overflow at this bound.
  EXPECT_EQ(Show(trct::MergeIntervals({{0, 9223372036854775807}, {9223372036854775807, 9223372036854775807}})),
            "[0,9223372036854775807]");
  // 5 is missing between the two items, so joining them would select a number that nobody asked
  // for.
  EXPECT_EQ(Show(trct::MergeIntervals({{3, 4}, {6, 7}})), "[3,4][6,7]");
}

}  // namespace
