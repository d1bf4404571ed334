// ConverteMinutoEmHoraStr: minutes as hour texts in both patterns, plain
// and centesimal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/sysutils.h"
#include "host/velutil.h"

namespace {

// Runs ConverteMinutoEmHoraStr over a table of minute counts and compares the returned text
// exactly, then over patterns that it must refuse. Each row pairs the sign flag, the pattern and
// the centesimal flag with the text they give together. The refusals use a plain count of 90, so
// the pattern alone can be the cause, and the Exception must quote it.
struct HoursCase {
  const char* name;
  int32_t minutes;
  bool withSign;
  const char* pattern;
  bool centesimal;
  const char* expected;
};
void PrintTo(const HoursCase& row, std::ostream* os) { *os << row.name; }
class ConverteMinutoEmHoraStrTest : public ::testing::TestWithParam<HoursCase> {};
TEST_P(ConverteMinutoEmHoraStrTest, Writes) {
  const HoursCase& c = GetParam();
  EXPECT_EQ(ConverteMinutoEmHoraStr(c.minutes, c.withSign, c.pattern, c.centesimal), c.expected);
}
// The run of h sets a minimum width, so 60000 minutes give 1000 hours uncut. Centesimal turns the
// remaining minutes into rounded hundredths after a comma: 20 / 60 gives 33 and 40 / 60 gives 67.
// The sign belongs to the whole value, so -5 is "-0:05" although its hours are zero, and zero gets
// no plus. INT32_MIN has no positive int32_t counterpart; its 2147483648 minutes are 35791394
// hours and 8 minutes.
const HoursCase kCases[] = {
    {"HourAndHalf", 90, false, "%h:%mm", false, "1:30"},
    {"HourAndHalfThreeDigits", 90, false, "%hhh:%mm", false, "001:30"},
    {"Zero", 0, false, "%h:%mm", false, "0:00"},
    {"ZeroThreeDigits", 0, false, "%hhh:%mm", false, "000:00"},
    {"HundredHours", 6000, false, "%h:%mm", false, "100:00"},
    {"WiderThanPattern", 60000, false, "%hhh:%mm", false, "1000:00"},
    {"MinutesPadded", 65, false, "%h:%mm", false, "1:05"},
    {"CentesimalHalf", 90, false, "%h:%mm", true, "1,50"},
    {"CentesimalThird", 20, false, "%h:%mm", true, "0,33"},
    {"CentesimalRoundsUp", 40, false, "%h:%mm", true, "0,67"},
    {"CentesimalSmall", 3, false, "%hhh:%mm", true, "000,05"},
    {"CentesimalNoCarry", 59, false, "%h:%mm", true, "0,98"},
    {"Negative", -90, false, "%h:%mm", false, "-1:30"},
    {"NegativeCentesimal", -20, false, "%h:%mm", true, "-0,33"},
    {"SignedPositive", 90, true, "%h:%mm", false, "+1:30"},
    {"SignedZero", 0, true, "%h:%mm", false, "0:00"},
    {"SignedNegative", -5, true, "%h:%mm", false, "-0:05"},
    {"Int32Min", INT32_MIN, false, "%h:%mm", false, "-35791394:08"},
};
// The name field becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Minutes, ConverteMinutoEmHoraStrTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

class ConverteMinutoEmHoraStrRejects : public ::testing::TestWithParam<const char*> {};
TEST_P(ConverteMinutoEmHoraStrRejects, OtherPatternRaisesNamingIt) {
  const std::string pattern = GetParam();
  try {
    ConverteMinutoEmHoraStr(90, false, pattern, false);
    FAIL() << "accepted " << pattern;
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("\"" + pattern + "\""), std::string::npos) << e.what();
  }
}
// Each pattern misses an accepted one by little: no h, a lost percent sign or colon, a single m, a
// capital H, or a stray character inside or after it.
INSTANTIATE_TEST_SUITE_P(Patterns, ConverteMinutoEmHoraStrRejects,
                         ::testing::Values("", "%:%mm", "h:%mm", "%h:%m", "%h%mm", "%h:%mmx", "%H:%mm", "%hxh:%mm",
                                           "%h:mm"));

}  // namespace
