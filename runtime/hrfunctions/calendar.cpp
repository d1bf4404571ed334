// Day and month arithmetic on whole days.
#include "runtime/hrfunctions/calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace trct {

// The range is tested before the cast because converting a NaN or an out-of-range double to
// int32_t is undefined behaviour; such a value is refused instead.
int32_t DayOf(TDateTime value) {
  const double day = std::floor(value);
  if (!std::isfinite(day) || day < std::numeric_limits<int32_t>::min() || day > std::numeric_limits<int32_t>::max()) {
    throw Exception("Data inválida: " + std::to_string(value) + ".");
  }
  return static_cast<int32_t>(day);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month indexes the table, so callers must pass 1 to 12. By the leap rule 1900 has 28 days
  // in February and 2000 has 29.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

DaySpan CalendarMonthOf(int32_t day) {
  int year = 0, month = 0, dayOfMonth = 0;
  DecodeDate(day, year, month, dayOfMonth);
  const int32_t first = day - (dayOfMonth - 1);
  return {first, first + DaysInMonth(year, month) - 1};
}

int32_t AddMonths(int32_t day, int months) {
  int year = 0, month = 0, dayOfMonth = 0;
  DecodeDate(day, year, month, dayOfMonth);
  // Counting months from year 0 lets the division carry the year: November 2023 plus 3 gives 2023
  // * 12 + 10 + 3 = 24289, which is year 2024, remainder 1, February.
  const int index = year * 12 + (month - 1) + months;
  const int newYear = index / 12;
  const int newMonth = index % 12 + 1;
  // The day is cut to the new month's length before encoding, since EncodeDate would be given a
  // date such as 31 February otherwise.
  return DayOf(EncodeDate(newYear, newMonth, std::min(dayOfMonth, DaysInMonth(newYear, newMonth))));
}

}  // namespace trct
