// Dates and times: TDateTime to and from calendar dates and the ISO and
// Brazilian date texts.
//
// Day numbers are converted with the civil-from-days algorithm on 400-year
// eras of the proleptic Gregorian calendar, shifted so that day 0 is
// 1899-12-30, the TDateTime origin.
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "host/sysutils.h"
#include "runtime/rtl/date_time_parts.h"
#include "runtime/rtl/quoted_text.h"

namespace {

// Days from 1970-01-01 to the TDateTime origin 1899-12-30.
constexpr int64_t kOriginToUnixEpoch = 25569;
constexpr double kSecondsPerDay = 86400.0;

// The year stays 64-bit because the day arithmetic is; callers narrow it to int only after the day
// has passed the range check.
struct CivilDate {
  int64_t year;
  int month;
  int day;
};

// Returns days since 1970-01-01. Years are counted from March, so a leap day falls at the end of
// its year and January and February belong to the year before. For 1970-01-01 the year becomes
// 1969: era 4, year of era 369, day of year 306, day of era 135080, and 4 * 146097 + 135080 -
// 719468 = 0.
constexpr int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted by 399 to get the floor and keep
  // yearOfEra within 0..399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 31 for April (m =
  // 1), 61 for May (m = 2).
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years and 146097-day eras.
CivilDate CivilFromDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year past the
  // era.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const auto day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const auto month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The month is tested before DaysInMonth runs, since that indexes its table with month - 1.
bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// First and last supported day numbers: 0001-01-01 and 9999-12-31.
constexpr int64_t kFirstDay = DaysFromCivil(1, 1, 1) + kOriginToUnixEpoch;
constexpr int64_t kLastDay = DaysFromCivil(9999, 12, 31) + kOriginToUnixEpoch;

// Compares whole days, so any time on the last day still passes. Callers run this before casting
// to int64_t, as casting a NaN or a huge double is undefined.
void RequireSupportedDate(TDateTime value) {
  if (!std::isfinite(value) || std::trunc(value) < static_cast<double>(kFirstDay) ||
      std::trunc(value) > static_cast<double>(kLastDay)) {
    throw Exception("Data fora do intervalo de 01/01/0001 a 31/12/9999: " + FloatToStrBr(value) + ".");
  }
}

CivilDate DateOfDay(int64_t dayNumber) { return CivilFromDays(dayNumber - kOriginToUnixEpoch); }

// ISO text reading: fixed-width fields of ASCII digits.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t count, int& value) {
  // No bounds are checked here: the caller must know that pos + count fits in the text.
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

[[noreturn]] void ThrowBadIsoText(std::string_view text) {
  throw Exception("Data inválida: " + trct::QuoteForMessage(text) +
                  " (esperado aaaa-mm-dd, opcionalmente seguido de hh:mm ou hh:mm:ss).");
}

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) {
    throw Exception(fmt::format("Data inválida: dia {}, mês {}, ano {}.", day, month, year));
  }
  return static_cast<double>(DaysFromCivil(year, month, day) + kOriginToUnixEpoch);
}

// The time is cut off, not rounded: a moment before midnight keeps its own day, where
// SplitDateTime may move to the next.
void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  RequireSupportedDate(value);
  const CivilDate date = DateOfDay(static_cast<int64_t>(std::trunc(value)));
  year = static_cast<int>(date.year);
  month = date.month;
  day = date.day;
}

namespace trct {

DateTimeParts SplitDateTime(TDateTime value) {
  RequireSupportedDate(value);
  const double wholeDays = std::trunc(value);
  auto dayNumber = static_cast<int64_t>(wholeDays);
  // The fraction counts forward from midnight even when the value is negative, hence fabs: -1.25
  // gives day -1 and 0.25 * 86400 = 21600 seconds, 06:00.
  auto seconds = static_cast<int64_t>(std::llround(std::fabs(value - wholeDays) * kSecondsPerDay));
  if (seconds >= 86400) {
    seconds = 0;
    ++dayNumber;
    // The carry can step past 9999-12-31, so the new day is checked again.
    RequireSupportedDate(static_cast<double>(dayNumber));
  }
  const CivilDate date = DateOfDay(dayNumber);
  DateTimeParts parts;
  parts.year = static_cast<int>(date.year);
  parts.month = date.month;
  parts.day = date.day;
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  return parts;
}

}  // namespace trct

TDateTime IsoTextToDateTime(std::string_view text) {
  // yyyy-mm-dd, then optionally [ T]hh:mm and :ss
  if (text.size() != 10 && text.size() != 16 && text.size() != 19) ThrowBadIsoText(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length check above guarantees these fixed positions exist.
  if (!ReadDigits(text, 0, 4, year) || text[4] != '-' || !ReadDigits(text, 5, 2, month) || text[7] != '-' ||
      !ReadDigits(text, 8, 2, day) || !IsValidDate(year, month, day)) {
    ThrowBadIsoText(text);
  }
  if (text.size() >= 16) {
    if ((text[10] != ' ' && text[10] != 'T') || !ReadDigits(text, 11, 2, hour) || text[13] != ':' ||
        !ReadDigits(text, 14, 2, minute) || hour > 23 || minute > 59) {
      ThrowBadIsoText(text);
    }
  }
  if (text.size() == 19 && (text[16] != ':' || !ReadDigits(text, 17, 2, second) || second > 59)) {
    ThrowBadIsoText(text);
  }
  const double timeOfDay = static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
  return EncodeDate(year, month, day) + timeOfDay;
}

std::string DateTimeToIsoText(TDateTime value) {
  const trct::DateTimeParts p = trct::SplitDateTime(value);
  std::string text = fmt::format("{:04}-{:02}-{:02}", p.year, p.month, p.day);
  // A time that rounds to midnight is left out, so the text is then the date alone.
  if (p.HasTime()) text += fmt::format(" {:02}:{:02}:{:02}", p.hour, p.minute, p.second);
  return text;
}

std::string DateToStrBr(TDateTime value) {
  int year = 0, month = 0, day = 0;
  DecodeDate(value, year, month, day);
  return fmt::format("{:02}/{:02}/{:04}", day, month, year);
}
