// ConverteMinutoEmHoraStr: a number of minutes as an hours text, for the
// quantities of overtime and night-shift items.
//
// Patterns are "%" then one or more "h" (the minimum number of hour digits,
// zero-padded), ":" and "%mm" (two-digit minutes): "%h:%mm" gives "1:30"
// for 90 minutes, "%hhh:%mm" gives "001:30". In centesimal form the minutes
// are written as hundredths of an hour after a comma, rounded half away
// from zero: 90 minutes is "1,50", 20 minutes "0,33". A negative amount is
// preceded by "-"; with `comSinal` a positive one by "+".
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "host/sysutils.h"
#include "host/velutil.h"
#include "runtime/rtl/quoted_text.h"

namespace {

// The minimum number of hour digits of a pattern "%h...h:%mm".
std::size_t HourDigitsOfPattern(const std::string& pattern) {
  const std::size_t hs = pattern.size() >= 5 ? pattern.size() - 5 : 0;
  const bool valid = hs >= 1 && pattern.front() == '%' && pattern.find_first_not_of('h', 1) == hs + 1 &&
                     pattern.compare(hs + 1, 4, ":%mm") == 0;
  if (!valid) {
    throw Exception("Padrão de horas inválido: " + trct::QuoteForMessage(pattern) + " (esperado %h:%mm ou %hhh:%mm).");
  }
  return hs;
}

}  // namespace

std::string ConverteMinutoEmHoraStr(int32_t minutos, bool comSinal, const std::string& padrao, bool centesimal) {
  const std::size_t hourDigits = HourDigitsOfPattern(padrao);
  const int64_t total = minutos < 0 ? -int64_t{minutos} : int64_t{minutos};
  const int64_t hours = total / 60;
  const int64_t minutes = total % 60;
  const std::string sign = minutos < 0 ? "-" : (comSinal && minutos > 0 ? "+" : "");
  // Hundredths never carry into the hour: 59 minutes is 98,33 hundredths.
  const std::string rest =
      centesimal ? fmt::format(",{:02}", (minutes * 100 + 30) / 60) : fmt::format(":{:02}", minutes);
  return sign + fmt::format("{:0{}}", hours, hourDigits) + rest;
}
