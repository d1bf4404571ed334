// The length of service that chooses between the ratification and the
// settlement term: more than one year from the admission's anniversary on,
// the indemnified notice projecting the last day.
#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "runtime/modules/length_of_service.h"

namespace {

// One boundary case. Dates are plain year, month, day arrays so that the rows read easily; Date
// turns them into TDateTime when the test runs.
struct ServiceCase {
  const char* name;
  int admission[3];  // year, month, day
  int lastDay[3];
  int noticeDays;
  bool moreThanOneYear;
};

// Taking the array by reference keeps its length in the type, so an array of another size does not
// compile.
TDateTime Date(const int (&ymd)[3]) { return EncodeDate(ymd[0], ymd[1], ymd[2]); }

class LengthOfService : public ::testing::TestWithParam<ServiceCase> {};

TEST_P(LengthOfService, MoreThanOneYearFromTheAnniversaryOn) {
  const ServiceCase& c = GetParam();
  EXPECT_EQ(trct::MoreThanOneYearOfService(Date(c.admission), Date(c.lastDay), c.noticeDays), c.moreThanOneYear);
}

// The notice days are added to the last day before it is compared with the anniversary. With 30
// days, 08/02/2024 becomes 09/03/2024, one day short of 10/03, while 09/02/2024 becomes 10/03 and
// counts. 2024 is a leap year, which is why February contributes 29 days.
INSTANTIATE_TEST_SUITE_P(
    BoundaryDays, LengthOfService,
    ::testing::Values(ServiceCase{"LastDayOfTheFirstYear", {2023, 3, 10}, {2024, 3, 9}, 0, false},
                      ServiceCase{"OnTheAnniversary", {2023, 3, 10}, {2024, 3, 10}, 0, true},
                      ServiceCase{"NoticeProjectsOverTheAnniversary", {2023, 3, 10}, {2024, 3, 9}, 1, true},
                      ServiceCase{"NoticeEndsOnTheLastDayOfTheYear", {2023, 3, 10}, {2024, 2, 8}, 30, false},
                      ServiceCase{"NoticeEndsOnTheAnniversary", {2023, 3, 10}, {2024, 2, 9}, 30, true},
                      ServiceCase{"FirstYearEndingOn29February", {2023, 3, 1}, {2024, 2, 29}, 0, false},
                      ServiceCase{"AnniversaryAfter29February", {2023, 3, 1}, {2024, 3, 1}, 0, true},
                      ServiceCase{"AdmittedOn29FebruaryLastDay28February", {2024, 2, 29}, {2025, 2, 28}, 0, false},
                      ServiceCase{"AdmittedOn29FebruaryAnniversary1March", {2024, 2, 29}, {2025, 3, 1}, 0, true},
                      ServiceCase{"AFewMonths", {2024, 6, 3}, {2024, 8, 31}, 30, false},
                      ServiceCase{"SeveralYears", {2019, 2, 11}, {2024, 10, 15}, 45, true},
                      ServiceCase{"TheSameDay", {2024, 5, 2}, {2024, 5, 2}, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// 29 February has no counterpart in 2025, so the anniversary moves on to 1 March. 28 February 2027
// stays on the 28th in 2028, though that year has a 29th.
TEST(LengthOfService, TheFirstAnniversaryOf29FebruaryIsInMarchOfACommonYear) {
  EXPECT_EQ(trct::FirstAnniversary(EncodeDate(2024, 2, 29)), EncodeDate(2025, 3, 1));
  EXPECT_EQ(trct::FirstAnniversary(EncodeDate(2027, 2, 28)), EncodeDate(2028, 2, 28));
}

}  // namespace
