// Months of maternity leave in the termination year.
#include <gtest/gtest.h>

#include "host/velhrsfuncoes.h"
#include "tests/support/temp_database.h"

namespace {

// Contract 10: leave 10/02-08/06/2024. Contract 20: leave from the year
// before, to 27/02/2024. Contract 30: two overlapping leaves covering 1-14
// January only. Contract 40: no leave. Contract 50: May and June 2024, beside
// leaves of 2022 and 2025 whose dates are reversed, which overlap none of
// the year and so are not refused. Company 2's contract 10 has a leave
// over all of 2024 that company 1's contract 10 must not see.
const std::string kLeaves = trct::testing::PayrollSchema() +
                            "INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (1, 'A'), (2, 'B');"
                            "INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB) VALUES (1, 1), (2, 1);"
                            "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB) VALUES"
                            " (1, 10, 1), (1, 20, 1), (1, 30, 1), (1, 40, 1), (1, 50, 1), (2, 10, 1);"
                            "INSERT INTO LICENCAMATERNIDADE VALUES"
                            " (1, 10, '2024-02-10', '2024-06-08'),"
                            " (1, 20, '2023-11-01', '2024-02-27'),"
                            " (1, 30, '2024-01-01', '2024-01-10'), (1, 30, '2024-01-05', '2024-01-14'),"
                            " (1, 50, '2022-05-10', '2022-05-01'), (1, 50, '2025-01-10', '2025-01-05'),"
                            " (1, 50, '2024-05-01', '2024-06-30'),"
                            " (2, 10, '2024-01-01', '2024-12-31');";

struct LeaveCase {
  const char* name;
  int32_t contract;
  TDateTime termination;
  int32_t twelfths;
};

class MaternityTwelfths : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(MaternityTwelfths, CountMonthsWithFifteenDaysOfLeave) {
  trct::testing::TempDatabase t(kLeaves);
  EXPECT_EQ(AvosLicMatDedGPS(1, GetParam().contract, GetParam().termination), GetParam().twelfths);
}

INSTANTIATE_TEST_SUITE_P(AvosLicMatDedGPS, MaternityTwelfths,
                         ::testing::Values(
                             // February from the 10th (20 days), March to May; June has 8 days.
                             LeaveCase{"LeaveWithinTheYear", 10, EncodeDate(2024, 12, 15), 4},
                             // Only the days up to the termination count: April to the 10th is 10 days.
                             LeaveCase{"TerminationDuringTheLeave", 10, EncodeDate(2024, 4, 10), 2},
                             LeaveCase{"TerminationOnTheFifteenthDay", 10, EncodeDate(2024, 4, 15), 3},
                             LeaveCase{"LeaveFromTheYearBefore", 20, EncodeDate(2024, 3, 31), 2},
                             LeaveCase{"NextYearSeesNoneOfIt", 10, EncodeDate(2025, 3, 31), 0},
                             LeaveCase{"OverlappingLeavesCountADayOnce", 30, EncodeDate(2024, 12, 31), 0},
                             LeaveCase{"NoLeave", 40, EncodeDate(2024, 12, 31), 0},
                             LeaveCase{"LeavesOutsideTheYearOrUndatedAreLeftOut", 50, EncodeDate(2024, 12, 31), 2},
                             LeaveCase{"ALeaveAfterTheTerminationIsLeftOut", 50, EncodeDate(2024, 4, 30), 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AvosLicMatDedGPS, ALeaveEndingBeforeItStartsIsRefused) {
  trct::testing::TempDatabase t(kLeaves + "INSERT INTO LICENCAMATERNIDADE VALUES (1, 40, '2024-03-10', '2024-03-01');");
  EXPECT_THROW(AvosLicMatDedGPS(1, 40, EncodeDate(2024, 12, 31)), Exception);
}

}  // namespace
