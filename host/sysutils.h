// Run-time services every part of the system uses: date-time values, number
// patterns and small text conversions (with the root exception, from
// host/exception.h).
//
// Number patterns follow the report framework's conventions: "0" a digit,
// "#" an optional digit, "," the thousands separator, "." the decimal point,
// any other character printed as it stands (a "%" does not scale the value).
// The separators printed are the Brazilian ones: "." for thousands and ","
// for decimals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/api.h"
#include "host/exception.h"

// A date and time as days since 1899-12-30, the fraction being the time of
// day. Whole numbers are dates at midnight.
using TDateTime = double;

// Calendar date to TDateTime and back; an invalid date raises Exception.
TRCT_HOST_API TDateTime EncodeDate(int year, int month, int day);
TRCT_HOST_API void DecodeDate(TDateTime value, int& year, int& month, int& day);

// "yyyy-mm-dd" (optionally followed by " hh:mm[:ss]" or "Thh:mm[:ss]") to
// TDateTime; any other text raises Exception naming it.
TRCT_HOST_API TDateTime IsoTextToDateTime(std::string_view text);
// TDateTime to "yyyy-mm-dd", with " hh:mm:ss" when it has a time of day.
TRCT_HOST_API std::string DateTimeToIsoText(TDateTime value);
// Brazilian short date "dd/mm/yyyy".
TRCT_HOST_API std::string DateToStrBr(TDateTime value);

// The value written with a number pattern, Brazilian separators. A value
// that rounds to zero never carries a minus sign.
TRCT_HOST_API std::string FormatFloat(std::string_view pattern, double value);

// The value in general number format: at most 15 significant digits,
// trailing zeros dropped, "," as the decimal separator and no thousands
// separator (30 gives "30", 7.5 gives "7,5"); very large or very small
// magnitudes in exponent form ("1E20", "1,5E-7").
TRCT_HOST_API std::string FloatToStrBr(double value);

// Decimal integer of a text (an optional sign and ASCII digits, nothing
// else, within the 32-bit range), or `fallback` for any other text.
TRCT_HOST_API int32_t StrToIntDef(std::string_view text, int32_t fallback);

// The text without leading and trailing blanks (spaces and control bytes).
TRCT_HOST_API std::string Trim(std::string_view text);

// ASCII letters compared without regard to case.
TRCT_HOST_API bool SameText(std::string_view a, std::string_view b);
