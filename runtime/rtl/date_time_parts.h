// A TDateTime split into calendar date and time of day.
//
// A TDateTime counts days since 1899-12-30; its fraction is the time of day,
// also for dates before that day (-1.25 is 1899-12-29 06:00). Dates run from
// 0001-01-01 to 9999-12-31 in the proleptic Gregorian calendar.
#pragma once

#include <cstdint>

#include "host/sysutils.h"

namespace trct {

struct DateTimeParts {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool HasTime() const { return hour != 0 || minute != 0 || second != 0; }
};

// The value's date and time of day, the time rounded to the nearest second
// (a time that rounds to 24:00 moves to the next day). A value outside the
// supported dates, or not finite, raises Exception.
DateTimeParts SplitDateTime(TDateTime value);

}  // namespace trct
