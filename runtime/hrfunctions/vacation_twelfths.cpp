// The vacation twelfths (avos) of an acquisition period, by the labour
// code: a twelfth for each month of service, a part of a month counting
// from the union's number of days; see velhrsfuncoes.h for the rules.
#include <algorithm>
#include <vector>

#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "runtime/hrfunctions/calendar.h"

namespace {

constexpr int32_t kMaxTwelfths = 12;
constexpr double kMaxAbsenceDays = 32;  // CLT art. 130: beyond, no vacation
constexpr int32_t kDaysPerMonth = 30;

// A month of the period: the days of it inside the period, out of its length.
struct MonthPiece {
  int32_t days;
  int32_t length;
  bool Whole() const { return days == length; }
};

std::vector<MonthPiece> CalendarMonths(int32_t start, int32_t end) {
  std::vector<MonthPiece> pieces;
  for (int32_t day = start; day <= end;) {
    const trct::DaySpan month = trct::CalendarMonthOf(day);
    const int32_t last = std::min(month.last, end);
    pieces.push_back({last - day + 1, month.Days()});
    day = month.last + 1;
  }
  return pieces;
}

// Months from the period start: each from the start's day of the month
// (or the month's last day) to the day before the next one. Every start is
// counted from the period start itself, so a start on the 31st does not
// drift to the 28th after February.
std::vector<MonthPiece> MonthsFromStart(int32_t start, int32_t end) {
  std::vector<MonthPiece> pieces;
  for (int k = 0;; ++k) {
    const int32_t first = trct::AddMonths(start, k);
    if (first > end) break;
    const int32_t next = trct::AddMonths(start, k + 1);
    pieces.push_back({std::min(next - 1, end) - first + 1, next - first});
  }
  return pieces;
}

int32_t TwelfthsOf(const std::vector<MonthPiece>& pieces, int32_t diasAvoFerias, bool proporcionalDia) {
  int32_t twelfths = 0;
  int32_t partialDays = 0;
  for (const MonthPiece& piece : pieces) {
    if (piece.Whole()) {
      ++twelfths;
    } else if (proporcionalDia) {
      partialDays += piece.days;
    } else if (piece.days >= diasAvoFerias) {
      ++twelfths;
    }
  }
  // By days: every 30 days a twelfth, rounded half up (15 days earn one).
  return twelfths + (partialDays + kDaysPerMonth / 2) / kDaysPerMonth;
}

}  // namespace

int32_t CalcularAvosFerias(TDateTime inicio, TDateTime fim, int32_t contrPerAquis, int32_t diasAvoFerias,
                           int32_t /*empresa*/, int32_t /*contrato*/, bool proporcionalDia, double diasFaltas,
                           double diasServMilit, bool descontarFaltas, int32_t /*reservado*/) {
  const int32_t start = trct::DayOf(inicio);
  const int32_t end = trct::DayOf(fim);
  if (end < start) {
    throw Exception("Período aquisitivo de " + DateToStrBr(start) + " a " + DateToStrBr(end) +
                    " termina antes de começar.");
  }
  if (contrPerAquis != 0 && contrPerAquis != 1) {
    throw Exception("Contagem do período aquisitivo inválida: " + std::to_string(contrPerAquis) +
                    " (0 a partir do início, 1 por mês civil).");
  }
  if (diasAvoFerias < 1 || diasAvoFerias > 31) {
    throw Exception("Dias para o avo de férias inválidos: " + std::to_string(diasAvoFerias) + " (de 1 a 31).");
  }
  if (descontarFaltas && diasFaltas > kMaxAbsenceDays) return 0;

  const std::vector<MonthPiece> pieces = contrPerAquis == 1 ? CalendarMonths(start, end) : MonthsFromStart(start, end);
  int32_t twelfths = TwelfthsOf(pieces, diasAvoFerias, proporcionalDia);
  if (diasServMilit > 0) {
    // Past a year of service the result is 0 anyway; the bound keeps the cast defined.
    twelfths -= static_cast<int32_t>(std::min(diasServMilit, 1000.0) / kDaysPerMonth);
  }
  return std::clamp(twelfths, 0, kMaxTwelfths);
}
