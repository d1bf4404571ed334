// Whole days and calendar months for the payroll functions, which count
// days of periods, leaves and months rather than instants.
//
// A day is the TDateTime of its midnight as a whole number (days since
// 1899-12-30); a time of day is dropped.
#pragma once

#include <cstdint>

#include "host/sysutils.h"

namespace trct {

// The day of a date-time, its time of day dropped.
int32_t DayOf(TDateTime value);

int DaysInMonth(int year, int month);

// The first and last day of the calendar month holding a day.
struct DaySpan {
  int32_t first;
  int32_t last;
  int32_t Days() const { return last - first + 1; }
};
DaySpan CalendarMonthOf(int32_t day);

// The day `months` months later, on the same day of the month, or on the
// month's last day when the month is shorter (31 January + 1: 28 or 29
// February).
int32_t AddMonths(int32_t day, int months);

}  // namespace trct
