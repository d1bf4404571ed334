// Numbers as PDF operands, against what the formatter has always written:
// the halves of the last decimal (and the products that land just beside
// them), signs that round away to zero, large values, the decimals asked
// for; and the rounding without the library call against std::llround.
#include "runtime/render/pdf_object_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace trct {
namespace {

// One row of the table below: `value` written with `decimals` must give exactly `text`. A new row
// needs no other change, as the test loops over the whole table.
struct NumberCase {
  const char* name;
  double value;
  // The most decimals to write, not a fixed count: 841.8898 at 3 rounds to 841.890 and is written
  // 841.89. Rows also ask for -1 and 7, outside the range the others use.
  int decimals;
  const char* text;
};

// The texts the formatter wrote before it did without llround.
constexpr NumberCase kNumbers[] = {
    {"zero", 0.0, 3, "0"},
    {"negative zero", -0.0, 3, "0"},
    {"negative rounding to zero", -0.0004, 3, "0"},
    {"tiny below the last decimal", 1e-7, 3, "0"},
    {"half of the last decimal up", 0.0005, 3, "0.001"},
    {"half of the last decimal, negative", -0.0005, 3, "-0.001"},
    {"three halves", 0.0015, 3, "0.002"},
    {"a half just below in binary", 1.0005, 3, "1.001"},
    {"whole half up", 2.5, 0, "3"},
    {"whole half, negative", -2.5, 0, "-3"},
    {"a half", 0.5, 0, "1"},
    {"a negative half", -0.5, 0, "-1"},
    {"just below one and a half", 1.4999999999999998, 0, "1"},
    {"just below a half", 0.49999999999999994, 0, "0"},
    {"four decimals to three", 12.3456, 3, "12.346"},
    {"negative four decimals to three", -12.3456, 3, "-12.346"},
    {"a trailing zero dropped", 841.8898, 3, "841.89"},
    {"a page height", 595.2756, 3, "595.276"},
    {"the shade grey", 0.85, 3, "0.85"},
    {"the line width", 0.5, 3, "0.5"},
    {"whole", 100.0, 3, "100"},
    {"whole, negative", -100.0, 3, "-100"},
    {"a carry into the whole part", 999.9995, 3, "1000"},
    {"a carry into the whole part, negative", -999.9995, 3, "-1000"},
    {"large", 1e12, 3, "1000000000000"},
    {"large, negative", -1e12, 3, "-1000000000000"},
    {"large at three decimals", 1e15, 3, "1000000000000000"},
    {"two to the 53rd", 9007199254740992.0, 0, "9007199254740992"},
    {"six decimals", 123456789.123456, 6, "123456789.123456"},
    {"half of the sixth decimal", 0.0000005, 6, "0.000001"},
    {"half of the sixth decimal, negative", -0.0000005, 6, "-0.000001"},
    {"seven decimals to six", 0.1234565, 6, "0.123457"},
    {"a leading zero among the decimals", 72.000000001, 6, "72"},
    {"one decimal, half up", 1.25, 1, "1.3"},
    {"one decimal, just beside the half", 1.35, 1, "1.4"},
    {"more than six decimals asked", 3.14159, 7, "3.14159"},
    {"fewer than none asked", 3.14159, -1, "3"},
};

TEST(PdfNumber, WritesWhatTheFormatterAlwaysWrote) {
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(c.name);
    // The prefix shows that the call adds to the string: one that assigned or cleared it would
    // lose the "x ".
    std::string out = "x ";
    AppendPdfNumber(out, c.value, c.decimals);
    EXPECT_EQ(out, std::string("x ") + c.text) << "appends to what is there";
    // PdfNumber is called without a count of decimals, so only the rows that ask for three can be
    // held against it.
    if (c.decimals == 3) {
      EXPECT_EQ(PdfNumber(c.value), c.text);
    }
  }
}

// PDF has no notation for NaN or infinity, so each must still come out as a plain number.
TEST(PdfNumber, NanIsZeroAndTheInfinitiesAreBounded) {
  for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
    std::string out;
    AppendPdfNumber(out, value);
    // NaN is tested first because `value > 0` is false for it, which would pick the negative
    // bound.
    EXPECT_EQ(out, std::isnan(value) ? "0" : value > 0 ? "9200000000000000" : "-9200000000000000") << value;
  }
}

// The smallest long long is the edge case: its magnitude, 9223372036854775808, is one more than
// the largest long long, so negating it before writing the digits would overflow.
TEST(PdfNumber, AWholeNumberIsItsDigits) {
  for (const auto& [value, text] : {std::pair<long long, const char*>{0, "0"},
                                    {-7, "-7"},
                                    {1234567890123LL, "1234567890123"},
                                    {std::numeric_limits<long long>::min(), "-9223372036854775808"}}) {
    std::string out;
    AppendPdfInteger(out, value);
    EXPECT_EQ(out, text);
  }
}

// The written number, read back digit by digit, is the value rounded to
// the decimals asked for, with no trailing zero and no sign on zero: over
// values spread across page coordinates and their halves, at every
// number of decimals.
TEST(PdfNumber, ReadsBackAsTheRoundedValueWithoutTrailingZeros) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-3e4, 3e4);
  std::vector<double> values;
  for (int i = 0; i < 20000; ++i) values.push_back(spread(random));
  for (int i = -300; i <= 300; ++i) values.push_back(i / 8.0);  // exact halves at every number of decimals
  for (int decimals = 0; decimals <= 6; ++decimals) {
    const long long scale = static_cast<long long>(std::llround(std::pow(10.0, decimals)));
    for (const double value : values) {
      std::string text;
      AppendPdfNumber(text, value, decimals);
      SCOPED_TRACE(text);
      const bool negative = text[0] == '-';
      const std::size_t point = text.find('.');
      const std::string whole =
          text.substr(negative ? 1 : 0, point == std::string::npos ? std::string::npos : point - (negative ? 1 : 0));
      std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
      ASSERT_FALSE(whole.empty());
      EXPECT_TRUE(whole == "0" || whole[0] != '0') << "no leading zero";
      EXPECT_LE(fraction.size(), static_cast<std::size_t>(decimals));
      if (!fraction.empty()) {
        EXPECT_NE(fraction.back(), '0') << "no trailing zero";
      }
      EXPECT_FALSE(negative && text == "-0");
      fraction.resize(static_cast<std::size_t>(decimals), '0');
      const long long read = std::stoll(whole) * scale + (decimals == 0 ? 0 : std::stoll(fraction));
      EXPECT_EQ(negative ? -read : read, RoundToWhole(value * static_cast<double>(scale)))
          << value << " at " << decimals;
    }
  }
}

// Halves, their neighbours one unit in the last place away, and values
// spread over the range page coordinates and kerning steps take.
TEST(RoundToWhole, RoundsAsLlround) {
  std::vector<double> values;
  for (int i = -2000; i <= 2000; ++i) {
    const double half = i + 0.5;
    // The neighbour towards zero, then the one away from it, whose direction follows the sign of
    // `half`. For i = 0 the first is 0.49999999999999994, where adding 0.5 and truncating gives 1
    // but llround gives 0.
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300 * (half < 0 ? -1 : 1)),
                                 static_cast<double>(i)});
  }
  // The fixed seed repeats the same values on every run with one standard library, so a failure
  // can be reproduced.
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> spread(-2e6, 2e6);
  for (int i = 0; i < 20000; ++i) values.push_back(spread(random));
  // 4503599627370495.5 is 2^52 - 0.5, the largest double with a fractional part. 9.1e18 stays
  // below 2^63, about 9.22e18, past which llround has no defined result to compare with.
  values.insert(values.end(), {-0.0, 4503599627370495.5, -4503599627370495.5, 9.1e18, -9.1e18});
  for (const double value : values) EXPECT_EQ(RoundToWhole(value), std::llround(value)) << value;
}

}  // namespace
}  // namespace trct

namespace trct {
namespace {

// A long document, its cross-reference table written an entry at a time:
// every entry still points at its object, and a body written in pieces
// reads as the body written whole.
TEST(PdfObjectWriter, TheCrossReferenceOfALongDocumentPointsAtEveryObject) {
  constexpr int kObjects = 10000;  // some 200 KB of entries
  PdfMemorySink sink;
  PdfObjectWriter out(sink, "1.6");
  std::vector<int> numbers;
  for (int i = 0; i < kObjects; ++i) numbers.push_back(out.Reserve());
  for (int i = 0; i + 1 < kObjects; ++i)
    out.WriteObject(numbers[static_cast<std::size_t>(i)], "<< /N " + std::to_string(i) + " >>");
  out.WriteObjectInPieces(numbers.back(), [](const auto& put) {
    put("[");
    for (int i = 0; i < 3; ++i) put(" " + std::to_string(i));
    put(" ]");
  });
  out.Finish(numbers[0], numbers[1]);
  const std::string pdf = sink.TakeBytes();

  EXPECT_NE(pdf.find(std::to_string(kObjects) + " 0 obj\n[ 0 1 2 ]\nendobj\n"), std::string::npos);
  const std::size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t xref = std::stoull(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  const std::string head = "xref\n0 " + std::to_string(kObjects + 1) + "\n0000000000 65535 f \n";
  ASSERT_EQ(pdf.compare(xref, head.size(), head), 0);
  std::size_t entry = xref + head.size();
  for (int number = 1; number <= kObjects; ++number, entry += 20) {
    ASSERT_EQ(pdf.compare(entry + 10, 10, " 00000 n \n"), 0) << "entry " << number;
    const std::size_t at = std::stoull(pdf.substr(entry, 10));
    const std::string obj = std::to_string(number) + " 0 obj\n";
    ASSERT_EQ(pdf.compare(at, obj.size(), obj), 0) << "object " << number;
  }
  EXPECT_EQ(pdf.compare(entry, 8, "trailer\n"), 0);
}

}  // namespace
}  // namespace trct
