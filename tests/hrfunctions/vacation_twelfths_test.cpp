// Vacation twelfths of an acquisition period.
#include <gtest/gtest.h>

#include "host/velhrsfuncoes.h"

namespace {

TDateTime D(int day, int month, int year) { return EncodeDate(year, month, day); }

struct TwelfthsCase {
  const char* name;
  TDateTime start;
  TDateTime end;
  int32_t calendarMonths;  // ContrPerAquis
  int32_t daysForTwelfth;  // DiasAvoFerias
  bool byDays;             // ProporcCalculoFeriasDia
  double absences;
  double militaryDays;
  bool countAbsences;
  int32_t twelfths;
};

class VacationTwelfths : public ::testing::TestWithParam<TwelfthsCase> {};

TEST_P(VacationTwelfths, FollowTheMonthsOfThePeriod) {
  const TwelfthsCase& c = GetParam();
  EXPECT_EQ(CalcularAvosFerias(c.start, c.end, c.calendarMonths, c.daysForTwelfth, 1, 10, c.byDays, c.absences,
                               c.militaryDays, c.countAbsences, 0),
            c.twelfths);
}

INSTANTIATE_TEST_SUITE_P(
    CalcularAvosFerias, VacationTwelfths,
    ::testing::Values(
        // A whole year, either way of counting.
        TwelfthsCase{"WholeYearFromStart", D(10, 3, 2023), D(9, 3, 2024), 0, 15, false, 0, 0, true, 12},
        TwelfthsCase{"WholeYearCalendar", D(10, 3, 2023), D(9, 3, 2024), 1, 15, false, 0, 0, true, 12},
        // From the start: 5 months and 14 days, then 15 days.
        TwelfthsCase{"FourteenDaysLeftOver", D(1, 1, 2024), D(14, 6, 2024), 0, 15, false, 0, 0, true, 5},
        TwelfthsCase{"FifteenDaysLeftOver", D(1, 1, 2024), D(15, 6, 2024), 0, 15, false, 0, 0, true, 6},
        // Calendar months: March from the 10th has 22 days.
        TwelfthsCase{"CalendarPartOfUnionDays", D(10, 3, 2024), D(31, 5, 2024), 1, 20, false, 0, 0, true, 3},
        TwelfthsCase{"CalendarPartBelowUnionDays", D(10, 3, 2024), D(31, 5, 2024), 1, 25, false, 0, 0, true, 2},
        // The same dates from the start: 10/03-09/04, 10/04-09/05, then 22 days.
        TwelfthsCase{"FromStartPartOfUnionDays", D(10, 3, 2024), D(31, 5, 2024), 0, 20, false, 0, 0, true, 3},
        TwelfthsCase{"FromStartPartBelowUnionDays", D(10, 3, 2024), D(31, 5, 2024), 0, 25, false, 0, 0, true, 2},
        // By days: January from the 10th (22) and June to the 20th (20) are
        // 42 days, one twelfth; month by month they would be two.
        TwelfthsCase{"ByDaysPartsAddUp", D(10, 1, 2024), D(20, 6, 2024), 1, 15, true, 0, 0, true, 5},
        TwelfthsCase{"ByMonthSameDates", D(10, 1, 2024), D(20, 6, 2024), 1, 15, false, 0, 0, true, 6},
        // By days: 15 days left over round up to a twelfth, 14 down to none.
        TwelfthsCase{"ByDaysHalfUp", D(17, 1, 2024), D(29, 2, 2024), 1, 15, true, 0, 0, true, 2},
        TwelfthsCase{"ByDaysTwoHalvesMakeOne", D(17, 1, 2024), D(15, 3, 2024), 1, 15, true, 0, 0, true, 2},
        TwelfthsCase{"ByDaysBelowHalf", D(18, 1, 2024), D(31, 1, 2024), 1, 15, true, 0, 0, true, 0},
        // From the 31st: February is whole to the 28th/29th, then one day.
        TwelfthsCase{"StartOnThe31st", D(31, 1, 2024), D(29, 2, 2024), 0, 15, false, 0, 0, true, 1},
        TwelfthsCase{"StartOnThe31stYear", D(31, 1, 2023), D(30, 1, 2024), 0, 15, false, 0, 0, true, 12},
        TwelfthsCase{"OneDay", D(5, 5, 2024), D(5, 5, 2024), 0, 1, false, 0, 0, true, 1},
        TwelfthsCase{"MoreThanAYearCapped", D(1, 1, 2023), D(28, 2, 2024), 0, 15, false, 0, 0, true, 12},
        // Military service: 45 days take one twelfth, 90 days more than there are.
        TwelfthsCase{"MilitaryService", D(10, 3, 2023), D(9, 3, 2024), 0, 15, false, 0, 45, true, 11},
        TwelfthsCase{"MilitaryNeverBelowZero", D(1, 1, 2024), D(31, 1, 2024), 0, 15, false, 0, 90, true, 0},
        // Absences: up to 32 days keep the twelfths, beyond lose them.
        TwelfthsCase{"ThirtyTwoAbsences", D(10, 3, 2023), D(9, 3, 2024), 0, 15, false, 32, 0, true, 12},
        TwelfthsCase{"ThirtyThreeAbsences", D(10, 3, 2023), D(9, 3, 2024), 0, 15, false, 33, 0, true, 0},
        TwelfthsCase{"AbsencesNotCounted", D(10, 3, 2023), D(9, 3, 2024), 0, 15, false, 33, 0, false, 12}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CalcularAvosFerias, ATimeOfDayDoesNotChangeTheDays) {
  EXPECT_EQ(CalcularAvosFerias(D(1, 1, 2024) + 0.9, D(15, 6, 2024) + 0.1, 0, 15, 1, 10, false, 0, 0, true, 0), 6);
}

TEST(CalcularAvosFerias, BadArgumentsRaise) {
  EXPECT_THROW(CalcularAvosFerias(D(2, 1, 2024), D(1, 1, 2024), 0, 15, 1, 10, false, 0, 0, true, 0), Exception);
  EXPECT_THROW(CalcularAvosFerias(D(1, 1, 2024), D(1, 6, 2024), 2, 15, 1, 10, false, 0, 0, true, 0), Exception);
  EXPECT_THROW(CalcularAvosFerias(D(1, 1, 2024), D(1, 6, 2024), 0, 0, 1, 10, false, 0, 0, true, 0), Exception);
  EXPECT_THROW(CalcularAvosFerias(D(1, 1, 2024), D(1, 6, 2024), 0, 32, 1, 10, false, 0, 0, true, 0), Exception);
}

}  // namespace
