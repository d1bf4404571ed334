// Dates: TDateTime serials, calendar validation and date texts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "host/sysutils.h"

namespace {

// Checks the date functions against one another and against known serials. A serial counts days
// from 1899-12-30, which is 0, and its fraction is the time of day. Whole days are exact in a
// double, so they are compared with EXPECT_EQ, while times that are not exact fractions use
// EXPECT_DOUBLE_EQ.
constexpr double kLeapDay2024 = 45351;  // 2024-02-29
constexpr double kFirstDay = -693593;   // 0001-01-01
constexpr double kLastDay = 2958465;    // 9999-12-31

TEST(EncodeDate, KnownSerials) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2024, 2, 29), kLeapDay2024);
  EXPECT_EQ(EncodeDate(1, 1, 1), kFirstDay);
  EXPECT_EQ(EncodeDate(9999, 12, 31), kLastDay);
}

struct BadDate {
  const char* name;
  int year, month, day;
};
// GoogleTest finds this overload by the argument's type and shows the row's name in place of its
// raw bytes.
void PrintTo(const BadDate& row, std::ostream* os) { *os << row.name; }
class EncodeDateRejects : public ::testing::TestWithParam<BadDate> {};
TEST_P(EncodeDateRejects, InvalidDate) {
  const BadDate& d = GetParam();
  EXPECT_THROW(EncodeDate(d.year, d.month, d.day), Exception);
}
// 1900 divides by 100 but not by 400, so it has no February 29. Years 0 and 10000 lie just outside
// the supported range.
const BadDate kBadDates[] = {
    {"Feb29NonLeap", 2023, 2, 29}, {"Feb29Century", 1900, 2, 29}, {"April31", 2024, 4, 31}, {"Month13", 2024, 13, 1},
    {"Month0", 2024, 0, 1},        {"Day0", 2024, 1, 0},          {"Year0", 0, 1, 1},       {"Year10000", 10000, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Dates, EncodeDateRejects, ::testing::ValuesIn(kBadDates),
                         [](const auto& row) { return std::string(row.param.name); });

// The difference is 2 only if February 29 lies between the two dates; 2000 divides by 400 and is a
// leap year.
TEST(EncodeDate, LeapDayOf2000IsValid) { EXPECT_EQ(EncodeDate(2000, 3, 1) - EncodeDate(2000, 2, 28), 2); }

// Every supported day decodes to the calendar day after the previous one
// and encodes back to itself.
TEST(DecodeDate, EveryDayRoundTripsAndFollowsThePrevious) {
  int year = 0, month = 0, day = 0;
  DecodeDate(kFirstDay, year, month, day);
  // Packs the date into one number for comparison: year 1, month 1, day 1 gives 10000 + 100 + 1 =
  // 10101.
  ASSERT_EQ(year * 10000 + month * 100 + day, 10101);
  for (double serial = kFirstDay + 1; serial <= kLastDay; ++serial) {
    // Kept before the call because DecodeDate overwrites all three variables.
    const int prevYear = year, prevMonth = month, prevDay = day;
    DecodeDate(serial, year, month, day);
    const bool nextDay = year == prevYear && month == prevMonth && day == prevDay + 1;
    const bool nextMonth = year == prevYear && month == prevMonth + 1 && day == 1;
    const bool nextYear = year == prevYear + 1 && month == 1 && day == 1 && prevMonth == 12 && prevDay == 31;
    // ASSERT stops at the first bad day; with EXPECT one error could repeat over more than three
    // million days.
    ASSERT_TRUE(nextDay || nextMonth || nextYear) << serial << ": " << year << "-" << month << "-" << day;
    ASSERT_EQ(EncodeDate(year, month, day), serial);
  }
  EXPECT_EQ(year * 10000 + month * 100 + day, 99991231);
}

TEST(DecodeDate, TimeOfDayIsIgnoredAlsoBeforeTheOrigin) {
  int year = 0, month = 0, day = 0;
  DecodeDate(kLeapDay2024 + 0.99, year, month, day);
  EXPECT_EQ(year * 10000 + month * 100 + day, 20240229);
  // The fraction of a negative serial still counts forward from midnight: -1.25 is day -1 plus
  // 0.25 of a day. Rounding down to -2 would wrongly give December 28.
  DecodeDate(-1.25, year, month, day);  // 1899-12-29 06:00
  EXPECT_EQ(year * 10000 + month * 100 + day, 18991229);
}

TEST(DecodeDate, OutsideTheCalendarRaises) {
  int year = 0, month = 0, day = 0;
  EXPECT_THROW(DecodeDate(kLastDay + 1, year, month, day), Exception);
  EXPECT_THROW(DecodeDate(kFirstDay - 1, year, month, day), Exception);
  // Comparisons with NaN are false, so a check that only asks whether the value is below the first
  // or above the last day would let it through.
  EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN(), year, month, day), Exception);
}

TEST(IsoTextToDateTime, ReadsDateAndOptionalTime) {
  EXPECT_EQ(IsoTextToDateTime("2024-02-29"), kLeapDay2024);
  EXPECT_DOUBLE_EQ(IsoTextToDateTime("2024-02-29 13:45"), kLeapDay2024 + (13 * 60 + 45) / 1440.0);
  EXPECT_DOUBLE_EQ(IsoTextToDateTime("2024-02-29T13:45:30"), kLeapDay2024 + (13 * 3600 + 45 * 60 + 30) / 86400.0);
  EXPECT_EQ(IsoTextToDateTime("0001-01-01"), kFirstDay);
}

class IsoTextRejects : public ::testing::TestWithParam<const char*> {};
TEST_P(IsoTextRejects, RaisesNamingTheText) {
  const std::string text = GetParam();
  try {
    IsoTextToDateTime(text);
    FAIL() << "accepted " << text;
  } catch (const Exception& e) {
    // For the empty text this looks for a pair of quotes with nothing between them.
    EXPECT_NE(std::string(e.what()).find("\"" + text + "\""), std::string::npos) << e.what();
  }
}
// These texts hold characters not allowed in test names, so the cases keep their default
// numbering. "+024-02-29" has the right length but a sign where a digit belongs.
INSTANTIATE_TEST_SUITE_P(Texts, IsoTextRejects,
                         ::testing::Values("", "2024-2-29", "2024-02-30", "2023-02-29", "0000-01-01",
                                           "2024-02-29 24:00", "2024-02-29 12:60", "2024-02-29 12:00:60", "2024-02-29x",
                                           "29/02/2024", "2024-02-29 12:00:0", "2024-02-29 ", " 2024-02-29",
                                           "2024-02-29_12:00", "+024-02-29", "2024/02/29"));

TEST(DateTimeToIsoText, WritesTimeOnlyWhenThereIsOne) {
  EXPECT_EQ(DateTimeToIsoText(kLeapDay2024), "2024-02-29");
  EXPECT_EQ(DateTimeToIsoText(kLeapDay2024 + 0.5), "2024-02-29 12:00:00");
  EXPECT_EQ(DateTimeToIsoText(IsoTextToDateTime("2024-02-29 07:08:09")), "2024-02-29 07:08:09");
  EXPECT_EQ(DateTimeToIsoText(-1.25), "1899-12-29 06:00:00");
}

TEST(DateTimeToIsoText, TimeRoundingToMidnightMovesToTheNextDay) {
  // 86399.6 seconds round to 86400, a full day, so the date moves on and no time is written.
  EXPECT_EQ(DateTimeToIsoText(kLeapDay2024 + 86399.6 / 86400), "2024-03-01");
}

TEST(DateToStrBr, WritesDayMonthYear) {
  EXPECT_EQ(DateToStrBr(kLeapDay2024), "29/02/2024");
  // The time is cut off, not rounded; rounding 0.99 up would give March 1.
  EXPECT_EQ(DateToStrBr(kLeapDay2024 + 0.99), "29/02/2024");
  EXPECT_EQ(DateToStrBr(kFirstDay), "01/01/0001");
}

}  // namespace
