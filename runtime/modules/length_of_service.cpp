/*
 * Tells whether a contract has passed its first year by moving its last day on by the notice days
 * and comparing it with the admission's anniversary.
 */
#include "runtime/modules/length_of_service.h"

#include <cmath>

namespace trct {

namespace {

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

TDateTime FirstAnniversary(TDateTime admission) {
  int year = 0, month = 0, day = 0;
  DecodeDate(admission, year, month, day);
  // The next year has no 29 February to encode unless it is a leap year, so the anniversary falls
  // on 1 March.
  if (month == 2 && day == 29 && !LeapYear(year + 1)) return EncodeDate(year + 1, 3, 1);
  return EncodeDate(year + 1, month, day);
}

bool MoreThanOneYearOfService(TDateTime admission, TDateTime lastDay, int64_t indemnifiedNoticeDays) {
  const double projected = std::floor(lastDay) + static_cast<double>(indemnifiedNoticeDays);
  // Admitted on 10/03/2023 with last day 09/02/2024 and 30 days of notice, the projection is
  // 10/03/2024, the anniversary itself, which already counts as more than one year.
  return projected >= FirstAnniversary(std::floor(admission));
}

}  // namespace trct
