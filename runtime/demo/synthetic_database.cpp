// The synthetic terminations (see synthetic_database.h): one SQL script of
// multi-row inserts, run with the schema and the demo data in one
// transaction. Amounts are worked in whole cents from each contract's salary,
// so the items of a form add up like those of a real calculation.
#include "runtime/demo/synthetic_database.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/sysutils.h"
#include "runtime/demo/demo_database.h"
#include "runtime/demo/demo_marker.h"

namespace trct {

namespace {

// splitmix64: small, fast, and the same sequence everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // The state moves by a fixed odd step and wraps modulo 2^64, so any seed will do, zero
    // included. Each draw shifts all later ones: a draw added or removed in Contract changes the
    // rest of that contract and those after it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number in [low, high].
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // Needs low <= high. Both ends are included: 1 and 6 give a span of 6, and equal ends give a
    // span of 1, which still uses up one draw.
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(Next() % span);
  }
  // True with the given chance in percent.
  bool Chance(std::int64_t percent) { return Between(1, 100) <= percent; }
  template <typename T, std::size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(N) - 1))];
  }

 private:
  std::uint64_t state_;
};

// Days since 1970-01-01 and back (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // The year is taken to begin in March, so that a leap day falls at its end and the month lengths
  // before it follow one formula. January and February belong to the year before.
  y -= m <= 2 ? 1 : 0;
  // An era is 400 years, or 146097 days; taking 399 off a negative year makes the division round
  // down. 2024-01-01 becomes year 2023, era 5, year 23 of the era, day 306 of the year and day
  // 8706 of the era: 730485 + 8706 - 719468 = 19723.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year, month, day;
};

// The inverse of DaysFromCivil, by the same eras and March-based years. 19723 gives era 5 and day
// 8706 of it, then year 23, day 306, March-based month 10, and so 2024-01-01.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The leap days passed so far are taken out before dividing by 365; without that, days late in
  // an era would be put in the following year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Fills with zeros on the left and never cuts: 7 at width 2 is "07", 123 at width 2 stays "123".
// Meant for values that are not negative, since a sign would end up after the zeros.
std::string Pad(std::int64_t value, int width) {
  const std::string digits = std::to_string(value);
  const auto wanted = static_cast<std::size_t>(width);
  return digits.size() >= wanted ? digits : std::string(wanted - digits.size(), '0') + digits;
}

std::string DateText(std::int64_t days) {
  const Civil c = CivilFromDays(days);
  return "'" + Pad(c.year, 4) + "-" + Pad(c.month, 2) + "-" + Pad(c.day, 2) + "'";
}

// The same day and month `years` later (28 February for a 29th).
std::int64_t AddYears(std::int64_t days, std::int64_t years) {
  // The 29th becomes the 28th even when the target year is a leap year: 2020-02-29 plus 4 years is
  // 2024-02-28.
  Civil c = CivilFromDays(days);
  if (c.month == 2 && c.day == 29) c.day = 28;
  return DaysFromCivil(c.year + years, c.month, c.day);
}

// The sign is set apart first, because dividing -5 by 100 gives 0 and would lose it: -5 cents is
// "-0.05".
std::string Money(std::int64_t cents) {
  const bool negative = cents < 0;
  if (negative) cents = -cents;
  return (negative ? "-" : "") + std::to_string(cents / 100) + "." + Pad(cents % 100, 2);
}

// Quotes inside the text are not doubled, so the names in the lists below must hold no apostrophe.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Numbers with the registry's check digits: CPF "000.000.000-00" and PIS
// "000.00000.00-0".
std::string CpfText(Random& random) {
  std::array<std::int64_t, 11> d{};
  for (std::size_t i = 0; i < 9; ++i) d[i] = random.Between(0, 9);
  // Each check digit weighs the digits before it from n + 1 down to 2, so the second one also
  // covers the first. Digits 1 to 9 in order sum to 210, remainder 1, digit 0; then to 255,
  // remainder 2, digit 9.
  for (std::size_t n = 9; n <= 10; ++n) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += d[i] * static_cast<std::int64_t>(n + 1 - i);
    const std::int64_t rest = sum % 11;
    d[n] = rest < 2 ? 0 : 11 - rest;
  }
  std::string text;
  for (std::size_t i = 0; i < 11; ++i) {
    if (i == 3 || i == 6) text += '.';
    if (i == 9) text += '-';
    text += static_cast<char>('0' + d[i]);
  }
  return Quoted(text);
}

std::string PisText(Random& random) {
  constexpr std::array<std::int64_t, 10> kWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  std::array<std::int64_t, 11> d{};
  d[0] = random.Between(1, 2);
  for (std::size_t i = 1; i < 10; ++i) d[i] = random.Between(0, 9);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < 10; ++i) sum += d[i] * kWeights[i];
  // Lies between 1 and 11; the two values that are not a single digit become 0. A sum of 95 leaves
  // 7 and gives 4, a sum of 100 leaves 1 and gives 10, hence 0.
  const std::int64_t rest = 11 - sum % 11;
  d[10] = rest >= 10 ? 0 : rest;
  std::string text;
  for (std::size_t i = 0; i < 11; ++i) {
    if (i == 3 || i == 8) text += '.';
    if (i == 10) text += '-';
    text += static_cast<char>('0' + d[i]);
  }
  return Quoted(text);
}

// Rows of one table, written as inserts of a few hundred rows each.
class Inserts {
 public:
  // Keeps a reference to the output string, which must outlive this object and stay where it is.
  Inserts(std::string& out, std::string head) : out_(out), head_(std::move(head)) {}
  // Ends the statement still open. Text read from the output before this runs may lack its last
  // semicolon.
  ~Inserts() { Close(); }
  // A copy would share the output and end the same statement a second time.
  Inserts(const Inserts&) = delete;
  Inserts& operator=(const Inserts&) = delete;

  void Row(const std::vector<std::string>& values) {
    // The head is written only with the first row of a batch. 1200 rows make three statements, of
    // 500, 500 and 200 rows.
    out_ += rows_ == 0 ? head_ + " VALUES\n  (" : ",\n  (";
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i != 0) out_ += ", ";
      out_ += values[i];
    }
    out_ += ")";
    if (++rows_ == kRowsPerInsert) Close();
  }

 private:
  static constexpr int kRowsPerInsert = 500;
  void Close() {
    // Nothing is open when no row came or when the last batch was just filled; a lone semicolon
    // would be written otherwise.
    if (rows_ == 0) return;
    out_ += ";\n";
    rows_ = 0;
  }
  std::string& out_;
  std::string head_;
  int rows_ = 0;
};

constexpr std::array<const char*, 24> kFirstNames = {"Ana",      "Bruno",    "Carla",   "Daniel", "Eduarda", "Fábio",
                                                     "Gabriela", "Henrique", "Isabela", "João",   "Karina",  "Luiz",
                                                     "Mariana",  "Nelson",   "Olívia",  "Paulo",  "Quésia",  "Rodrigo",
                                                     "Silvana",  "Tiago",    "Úrsula",  "Vitor",  "Wanda",   "Yago"};
constexpr std::array<const char*, 10> kMothers = {"Maria", "Aparecida", "Francisca", "Antônia",   "Rosa",
                                                  "Lúcia", "Helena",    "Terezinha", "Conceição", "Sônia"};
constexpr std::array<const char*, 20> kSurnames = {"Almeida", "Barros",    "Campos",   "Duarte",   "Esteves",
                                                   "Fonseca", "Gonçalves", "Honorato", "Ipiranga", "Jardim",
                                                   "Lacerda", "Macedo",    "Nogueira", "Oliveira", "Pacheco",
                                                   "Queiroz", "Rezende",   "Siqueira", "Toledo",   "Vasconcelos"};
constexpr std::array<const char*, 12> kStreets = {"das Flores",     "dos Andradas", "Brasil",           "São João",
                                                  "XV de Novembro", "da Liberdade", "Sete de Setembro", "das Palmeiras",
                                                  "Tiradentes",     "do Comércio",  "Santos Dumont",    "da Paz"};
constexpr std::array<const char*, 10> kDistricts = {"Centro",    "Vila Nova",    "Jardim América", "Santa Cecília",
                                                    "Boa Vista", "Industrial",   "Santo Antônio",  "Bela Vista",
                                                    "Floresta",  "São Cristóvão"};
struct Town {
  std::int64_t company;
  std::int64_t code;
};
// Contract draws from this list until the company matches, so each company needs at least one
// entry. The code listed twice for company 2 comes up in half of its draws.
constexpr std::array<Town, 8> kTowns = {
    {{1, 3550308}, {1, 3518800}, {1, 3534401}, {1, 3557006}, {2, 3106200}, {2, 3118601}, {2, 3157807}, {2, 3106200}}};

// What is left out of a contract's registry or calculation.
enum class Missing { None, BranchAndUnion, PisAndMother, DueVacationReceipt };

// Base and quantity are SQL text that goes into the row as it stands, while the value stays in
// cents so that it can be summed.
struct Event {
  std::int64_t code;
  std::string base;  // NULL or an amount
  std::string quantity;
  std::int64_t value;
};

// Good for one Run: the rows gather in one string per table while the contracts are made, Flush
// joins them, and the finished script is moved out.
class Generator {
 public:
  Generator(int contracts, std::uint64_t seed) : contracts_(contracts), random_(seed) {}

  // The deletes go from the referring tables to the contracts they refer to, about the reverse of
  // the order in which Flush writes the new rows.
  std::string Run() {
    // The demo's contracts go; its registry and its event catalogue stay.
    sql_ =
        "DELETE FROM FERIASEVENTO;\nDELETE FROM RECIBOFERIAS;\nDELETE FROM PERIODOAQUIS;\n"
        "DELETE FROM RESCISAOMOVIM;\nDELETE FROM RESCISAOEVENTO;\nDELETE FROM RESCISAO;\n"
        "DELETE FROM LICENCAMATERNIDADE;\nDELETE FROM PENSAOJUDICIAL;\nDELETE FROM FUNCADICIONAL;\n"
        "DELETE FROM DEPENDENTE;\nDELETE FROM FUNCCONTR;\n";
    // Only an estimate that spares regrowth; a longer script still fits. The count is widened
    // before the product, which would overflow a 32-bit int from about 467000 contracts.
    sql_.reserve(static_cast<std::size_t>(contracts_) * 4600);
    for (int i = 0; i < contracts_; ++i) Contract(i);
    Flush();
    return std::move(sql_);
  }

 private:
  static constexpr const char* kContractHead =
      "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB, NOMEFUNC, DATANASC, PISFUNC, CPFFUNC, "
      "NUMEROCTPS, SERIECTPS, SIGLAESTADOCTPS, CATEGORIA, DATAADM, CODIGOSIND, CODIGOTIPOCONTR, TIPOSALARIO, "
      "FOLHAHORADIA, CARGAHORARIA, SALARIO, CODIGOTIPOLOGRAD, ENDERFUNC, NUMEROFUNC, COMPLFUNC, BAIRROFUNC, "
      "CODIGOMUNIC, CEPFUNC)";
  static constexpr const char* kTerminationHead =
      "INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, SIMULADA, TIPORESCISAO, DATARESC, "
      "DATAAVISO, CODIGOCAUSAAFAST, REMUNMESANT, AVOSFERIASPROP, DIASSALDOSALARIO, DIASTRAB, DIASAVINDEN)";
  static constexpr const char* kEventHead =
      "INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, BASEEVENTO, "
      "REFEREVENTO, VALOREVENTO)";

  // Each table's rows are kept apart and written in the order of the
  // references between them.
  void Flush() {
    std::string* parts[] = {&contracts_sql_, &dependants_sql_, &additional_sql_, &pensions_sql_, &terminations_sql_,
                            &movements_sql_, &events_sql_,     &periods_sql_,    &receipts_sql_, &receipt_events_sql_};
    // The writers must go before their strings are read: destroying one adds the semicolon of its
    // last statement. The order of the resets does not matter, that of the parts does.
    contract_rows_.reset();
    dependant_rows_.reset();
    additional_rows_.reset();
    pension_rows_.reset();
    termination_rows_.reset();
    movement_rows_.reset();
    event_rows_.reset();
    period_rows_.reset();
    receipt_rows_.reset();
    receipt_event_rows_.reset();
    for (std::string* part : parts) sql_ += *part;
  }

  // Makes one contract in steps that feed one another: dates and cause, salary and counts of
  // twelfths, the registry rows, then a list of events in cents. Deductions and the termination
  // row are worked out from that list, so it is written only at the end.
  void Contract(int index) {
    Random& r = random_;
    Missing missing = Missing::None;
    // Contracts 7, 47 and 87 take the three cases in turn and 127 starts again, so a script needs
    // at least 88 contracts to show them all.
    if (index % 40 == 7) {
      constexpr std::array<Missing, 3> kTurns = {Missing::BranchAndUnion, Missing::PisAndMother,
                                                 Missing::DueVacationReceipt};
      missing = kTurns[static_cast<std::size_t>((index / 40) % 3)];
    }
    const std::int64_t company = missing == Missing::BranchAndUnion ? 1 : (index % 3 == 2 ? 2 : 1);
    const std::int64_t branch = missing == Missing::BranchAndUnion ? 2 : 1;
    const std::int64_t contract = 1001 + index;
    const std::int64_t union_ = missing == Missing::BranchAndUnion ? 3 : company;
    // Fills the first two columns of each table's rows as one string, such as "1, 1001", which is
    // why the value lists are shorter than the column lists in the heads.
    const std::string key = std::to_string(company) + ", " + std::to_string(contract);

    // Dates: terminations of 2024; contracts of a few months to twelve years.
    const std::int64_t end = DaysFromCivil(2024, 1, 1) + r.Between(0, 350);
    const bool dueVacation = missing == Missing::DueVacationReceipt || r.Chance(25);
    const bool twoPeriods = dueVacation && missing == Missing::None && r.Chance(35);
    // Years are counted as 366 days so that the contract surely has the two or three full years
    // that the due periods below reach back into, whatever leap days fall between.
    const std::int64_t minService = dueVacation ? (twoPeriods ? 3 * 366 : 2 * 366) : 120;
    const std::int64_t admission = end - r.Between(minService, 12 * 365);
    const std::int64_t birth = admission - r.Between(18 * 365, 45 * 365);
    // Full years of service, an anniversary on the last day included: from 2020-03-10 to
    // 2024-03-10 is 4, to 2024-03-09 is 3.
    std::int64_t years = 0;
    while (AddYears(admission, years + 1) <= end) ++years;
    // The latest anniversary, where the vacation period still running at the end begins.
    const std::int64_t periodStart = AddYears(admission, years);
    const Civil endDay = CivilFromDays(end);

    // The cause: mostly dismissals without cause, with indemnified notice.
    const std::int64_t pick = r.Between(1, 100);
    // The shares are 78% for cause 1, 12% for 3, 5% for 2 and 5% for 4. Later steps depend on it:
    // 1 brings notice pay and its twelfths, 2 drops the proportional vacation, 3 may bring event
    // 603, and 4 changes the contract type.
    const std::int64_t cause = pick <= 78 ? 1 : pick <= 90 ? 3 : pick <= 95 ? 2 : 4;
    const bool dismissal = cause == 1;
    // Thirty days plus three for each full year: 4 years give 42.
    const std::int64_t noticeDays = dismissal ? std::min<std::int64_t>(30 + 3 * years, 90) : 0;
    const std::int64_t contractType = cause == 4 ? 4 : 1;

    // Dividing before multiplying drops the units: 1415 becomes 141, then 141000 cents.
    const std::int64_t salary = r.Between(1412, 12000) / 10 * 1000;  // cents, whole tens of reais
    // The month is taken as 30 days, so a 31st pays a full salary and no more. A salary of 300000
    // cents ending on the 12th leaves a balance of 120000.
    const std::int64_t dayCount = endDay.day > 30 ? 30 : endDay.day;
    const std::int64_t balance = salary * dayCount / 30;
    const std::int64_t projectedEnd = end + noticeDays;
    // A rest of 15 days or more counts as a month: 42 days make 1, 45 make 2.
    const std::int64_t projectedMonths = dismissal ? (noticeDays + 15) / 30 : 0;
    // Whole months of the running period. The last day counts as worked, hence the comparison with
    // the day after it: a period begun on 10 March has its first month complete on 9 April.
    std::int64_t vacationTwelfths = 0;
    while (AddMonthsSafe(periodStart, vacationTwelfths + 1) <= end + 1) ++vacationTwelfths;
    // Twelve can come up when the end is the day before the anniversary, or a few days earlier for
    // a start after the 28th; the full year is not due yet, so it stays at 11.
    vacationTwelfths = std::min<std::int64_t>(vacationTwelfths, 11);
    // The month of the end counts from its 15th day: 14 March gives 2, 15 March gives 3. Early
    // January gives 0, which the steps below have to test for.
    const std::int64_t thirteenthTwelfths = endDay.day >= 15 ? endDay.month : endDay.month - 1;

    // The worker.
    const std::string name = std::string(r.Pick(kFirstNames)) + " " + r.Pick(kSurnames) + " " + r.Pick(kSurnames);
    const std::string state = company == 1 ? "'SP'" : "'MG'";
    std::int64_t town = 0;
    do {
      town = r.Between(0, static_cast<std::int64_t>(kTowns.size()) - 1);
    } while (kTowns[static_cast<std::size_t>(town)].company != company);
    const std::string cpf = CpfText(r);
    const std::string pis = PisText(r);
    // Values must follow the column order of the head. The draws inside the braces run from left
    // to right, so moving one changes the data.
    Row(contract_rows_, contracts_sql_, kContractHead,
        {key,
         std::to_string(branch),
         Quoted(name),
         DateText(birth),
         missing == Missing::PisAndMother ? "NULL" : pis,
         cpf,
         Quoted(Pad(r.Between(1, 999999), 7)),
         Quoted(Pad(r.Between(1, 999), 5)),
         state,
         "'01'",
         DateText(admission),
         std::to_string(union_),
         std::to_string(contractType),
         "1",
         "0",
         company == 1 ? "480" : "440",
         Money(salary),
         std::to_string(r.Between(1, 7)),
         Quoted(r.Pick(kStreets)),
         Quoted(std::to_string(r.Between(1, 4999))),
         r.Chance(30) ? Quoted("Apto " + std::to_string(r.Between(11, 204))) : "NULL",
         Quoted(r.Pick(kDistricts)),
         std::to_string(kTowns[static_cast<std::size_t>(town)].code),
         Quoted(Pad(r.Between(1000, 39999), 5) + "-" + Pad(r.Between(0, 999), 3))});
    // The last word of the name, shared with the mother, the children and the pension's
    // beneficiary. It relies on surnames being single words.
    const std::string surname = name.substr(name.rfind(' ') + 1);
    // Numbers the dependants without gaps: the mother takes 1 when she is there, and the children
    // start at 1 when she is not.
    std::int64_t dependant = 1;
    if (missing != Missing::PisAndMother) {
      Row(dependant_rows_, dependants_sql_, kDependantHead,
          {key, std::to_string(dependant++),
           Quoted(std::string(r.Pick(kMothers)) + " " + r.Pick(kSurnames) + " " + surname), "3",
           DateText(birth - r.Between(18 * 365, 40 * 365))});
    }
    const std::int64_t children = r.Chance(40) ? r.Between(1, 3) : 0;
    for (std::int64_t c = 0; c < children; ++c) {
      Row(dependant_rows_, dependants_sql_, kDependantHead,
          {key, std::to_string(dependant++), Quoted(std::string(r.Pick(kFirstNames)) + " " + surname), "1",
           DateText(end - r.Between(365, 17 * 365))});
    }

    std::vector<Event> events;
    // Only collects the event. The sums below pick events by ranges of codes, so a new code must
    // be placed in the right range or it is counted on the wrong side.
    auto add = [&](std::int64_t code, std::string base, std::string quantity, std::int64_t value) {
      events.push_back({code, std::move(base), std::move(quantity), value});
    };
    const std::string salaryText = Money(salary);

    // Pay of the month.
    add(101, salaryText, std::to_string(dayCount), balance);
    // Cents, with the fraction dropped: 300000 gives 1363. Time is held in minutes, so 90 minutes
    // at 150% are 1363 * 150 / 100 = 2044, times 90 / 60 = 3066.
    const std::int64_t hourRate = salary / 220;
    if (r.Chance(70)) {
      const std::int64_t minutes = r.Between(2, 60) * 30;
      add(111, Money(hourRate), std::to_string(minutes), hourRate * 150 / 100 * minutes / 60);
      Row(movement_rows_, movements_sql_, kMovementHead, {key, "0", "111", std::to_string(minutes), "NULL"});
      if (r.Chance(40)) {
        const std::int64_t more = r.Between(1, 16) * 30;
        add(112, Money(hourRate), std::to_string(more), hourRate * 2 * more / 60);
      }
      add(115, Money(hourRate * minutes / 60), "4", hourRate * minutes / 60 / 5);
    }
    if (r.Chance(20)) {
      const std::int64_t sales = r.Between(5000, 80000) * 100;
      add(104, Money(sales), "3", sales * 3 / 100);
      add(116, Money(sales * 3 / 100), "4", sales * 3 / 100 / 5);
    }
    if (r.Chance(25)) add(106, Money(salary / 5), std::to_string(dayCount), salary / 5 * dayCount / 30);
    if (r.Chance(18)) {
      const std::int64_t percent = r.Chance(50) ? 20 : 40;
      // The base is given twice, as text and in cents, and both must change together. 20% of
      // 141200 is 28240, and 12 days of it are 11296.
      add(107, "1412.00", std::to_string(percent), 141200 * percent / 100 * dayCount / 30);
      // The registry row carries the same percentage as the event, so that the two agree. The
      // other additional is drawn only when this one is not, so a contract never has both.
      Row(additional_rows_, additional_sql_, kAdditionalHead, {key, DateText(admission), std::to_string(percent), "0"});
    } else if (r.Chance(10)) {
      add(108, Money(balance), "30", balance * 30 / 100);
      Row(additional_rows_, additional_sql_, kAdditionalHead, {key, DateText(admission), "0", "30"});
    }
    if (r.Chance(15)) {
      const std::int64_t minutes = r.Between(10, 120) * 60;
      add(109, Money(hourRate), std::to_string(minutes), hourRate * 20 / 100 * minutes / 60);
    }
    if (years >= 5 && r.Chance(50)) add(117, salaryText, "5", balance * 5 / 100);
    if (company == 2 && r.Chance(20)) add(118, salaryText, "10", balance / 10);
    // Paid up to a salary of 1900.00; two children give 12408 cents. The text of the base must
    // match the amount in cents.
    if (children > 0 && salary <= 190000) add(119, "62.04", std::to_string(children), 6204 * children);
    if (r.Chance(35)) add(201, "NULL", "0", r.Between(100, 1500) * 100);
    const bool profitSharing = r.Chance(18);
    // Kept outside the condition because the tax on it, event 907, is worked out much later.
    const std::int64_t profit = profitSharing ? r.Between(500, 9000) * 100 : 0;
    if (profitSharing) add(202, Money(profit), "0", profit);
    if (r.Chance(25)) add(205, "NULL", "0", r.Between(1, 99));
    if (r.Chance(20)) add(206, "NULL", "0", r.Between(2000, 40000));
    if (r.Chance(10)) {
      const std::int64_t minutes = r.Between(1, 8) * 60;
      add(207, Money(hourRate), std::to_string(minutes), hourRate * minutes / 60);
    }
    // Commission differences and travel reimbursements, one line each (item 95).
    const std::int64_t extraLines = r.Chance(3) ? r.Between(30, 48) : r.Between(7, 19);
    const std::int64_t firstExtra = r.Between(0, 47);
    for (std::int64_t k = 0; k < extraLines; ++k) {
      const std::int64_t line = (firstExtra + k) % 48;  // 1201..1224, then 1231..1254
      add(line < 24 ? 1201 + line : 1207 + line, "NULL", "0", r.Between(500, 40000));
    }

    // Absences and delays of the month.
    std::int64_t deductions = 0;
    if (missing == Missing::None && r.Chance(18)) {
      const std::int64_t absent = r.Between(1, 3);
      // The days missed are taken off, and event 302 takes one more day whatever their number.
      add(301, salaryText, std::to_string(absent), salary * absent / 30);
      add(302, salaryText, "1", salary / 30);
      Row(movement_rows_, movements_sql_, kMovementHead, {key, "0", "301", std::to_string(absent), "NULL"});
      if (r.Chance(50)) {
        const std::int64_t late = r.Between(10, 240);
        add(303, Money(hourRate), std::to_string(late), hourRate * late / 60);
      }
    }

    // 13th salary, vacations and notice.
    const std::int64_t thirteenth = salary * thirteenthTwelfths / 12;
    if (thirteenthTwelfths > 0) {
      add(401, salaryText, std::to_string(thirteenthTwelfths), thirteenth);
      if (r.Chance(60)) {
        const std::int64_t averages = r.Between(50, 900) * 100;
        add(402, Money(averages), std::to_string(thirteenthTwelfths), averages * thirteenthTwelfths / 12);
      }
      // An advance, so it counts as a deduction in spite of its code among the 400s; both sums
      // below single it out.
      if (endDay.month >= 7 && r.Chance(20)) add(407, salaryText, "50", salary / 2);
    }
    if (projectedMonths > 0) add(404, salaryText, std::to_string(projectedMonths), salary * projectedMonths / 12);
    if (cause != 2 && vacationTwelfths > 0) {
      const std::int64_t vacation = salary * vacationTwelfths / 12;
      add(504, salaryText, std::to_string(vacationTwelfths), vacation);
      // The quantity is only the printed rate; the value is a true third, so 100000 cents give
      // 33333.
      add(505, Money(vacation), "33.33", vacation / 3);
    }
    if (projectedMonths > 0) {
      const std::int64_t vacation = salary * projectedMonths / 12;
      add(506, salaryText, std::to_string(projectedMonths), vacation);
      add(507, Money(vacation), "33.33", vacation / 3);
    }
    if (dismissal) {
      add(601, salaryText, "30", salary);
      // The days beyond the first thirty get a line of their own: 42 days of notice on 300000
      // cents give 12 days, or 120000.
      if (noticeDays > 30) add(602, salaryText, std::to_string(noticeDays - 30), salary * (noticeDays - 30) / 30);
    }
    if (cause == 3 && r.Chance(50)) add(603, salaryText, "30", salary);

    // Due vacation: one or two acquisition periods, paid on termination
    // receipts dated the day after the projected end.
    if (dueVacation) {
      const std::int64_t periods = twoPeriods ? 2 : 1;
      std::int64_t due501 = 0, due502 = 0, due503 = 0;
      const std::int64_t receiptDay = projectedEnd + 1;
      const std::int64_t averages = r.Chance(50) ? r.Between(50, 600) * 100 : 0;
      // From the older period to the newer. With 4 full years, p = 2 runs from the second
      // anniversary to the day before the third, and p = 1 from the third to the day before the
      // fourth.
      for (std::int64_t p = periods; p >= 1; --p) {
        const std::int64_t start = AddYears(admission, years - p);
        const std::int64_t finish = AddYears(admission, years - p + 1) - 1;
        // Part of the older period may have been taken already, leaving 10, 20 or 30 days; the
        // newer one is due in full.
        const std::int64_t days = p == 2 ? r.Between(1, 3) * 10 : 30;
        const std::int64_t pay = salary * days / 30;
        const std::int64_t pAverages = averages * days / 30;
        due501 += pay;
        due502 += pAverages;
        // Summed third by third, to equal the total of the receipts. Two amounts of 50000 give
        // 16666 each, 33332 in all, where a third of their sum would be 33333.
        due503 += (pay + pAverages) / 3;
        Row(period_rows_, periods_sql_, kPeriodHead, {key, DateText(start), DateText(finish), "0", "0"});
        // The period and the totals are already counted here; only the receipt and its events are
        // left out.
        if (missing == Missing::DueVacationReceipt) continue;
        // The first five columns of a receipt and of its events, joined once so that both carry
        // the same key.
        const std::string receipt = key + ", " + DateText(start) + ", " + DateText(receiptDay) + ", 1";
        Row(receipt_rows_, receipts_sql_, kReceiptHead, {receipt, "3", std::to_string(days)});
        Row(receipt_event_rows_, receipt_events_sql_, kReceiptEventHead,
            {receipt, "501", std::to_string(days), Money(pay), salaryText});
        if (averages > 0) {
          Row(receipt_event_rows_, receipt_events_sql_, kReceiptEventHead,
              {receipt, "502", std::to_string(days), Money(pAverages), Money(averages)});
        }
        Row(receipt_event_rows_, receipt_events_sql_, kReceiptEventHead,
            {receipt, "503", "33.33", Money((pay + pAverages) / 3), Money(pay + pAverages)});
      }
      const std::int64_t dueDays = due501 * 30 / salary;
      add(501, salaryText, std::to_string(dueDays), due501);
      if (due502 > 0) add(502, Money(averages), std::to_string(dueDays), due502);
      add(503, Money(due501 + due502), "33.33", due503);
    }
    // Each contract gets this row for the running period, whether or not it has due ones.
    Row(period_rows_, periods_sql_, kPeriodHead,
        {key, DateText(periodStart), DateText(AddYears(periodStart, 1) - 1), "0", "0"});

    // The earnings so far: everything but absences, advances and deductions.
    std::int64_t earnings = 0;
    // Must run before the deductions are added: the advances from 1261 on would pass the last test
    // here and be taken for earnings.
    for (const Event& e : events) {
      if (e.code < 300 || (e.code >= 400 && e.code != 407 && e.code < 603) || e.code >= 1201) earnings += e.value;
    }

    // Deductions of the month.
    if (r.Chance(35)) add(701, salaryText, "40", salary * 40 / 100);
    if (r.Chance(60)) add(702, Money(balance), "6", balance * 6 / 100);
    if (r.Chance(50)) add(703, "NULL", "0", r.Between(1000, 30000));
    if (r.Chance(22)) add(705, "NULL", "0", r.Between(100, 3000) * 100);
    if (company == 2 && r.Chance(40)) add(706, salaryText, "1", salary / 100);
    if (r.Chance(12)) add(707, salaryText, "3", salary * 3 / 100);
    if (r.Chance(45)) add(708, "NULL", "0", r.Between(500, 25000));
    if (r.Chance(25)) add(709, "NULL", "0", r.Between(1, 99));
    if (r.Chance(4)) add(710, salaryText, "1", salary / 30);
    const std::int64_t advances = r.Chance(35) ? r.Between(1, 6) : 0;
    // At most six consecutive codes within 1261 to 1284, so none repeats; the start reuses the
    // earlier draw.
    for (std::int64_t k = 0; k < advances; ++k) add(1261 + (firstExtra + k) % 24, "NULL", "0", r.Between(500, 9000));

    // Social security and income tax, in round figures of the 2024 tables.
    const std::int64_t inssBase = std::min<std::int64_t>(balance, 778602);
    const std::int64_t inss = inssBase * (salary > 400000 ? 11 : salary > 250000 ? 9 : 8) / 100;
    add(901, Money(inssBase), salary > 400000 ? "11.00" : salary > 250000 ? "9.00" : "8.00", inss);
    if (thirteenthTwelfths > 0) add(902, Money(thirteenth), "8.50", thirteenth * 85 / 1000);
    if (projectedMonths > 0)
      add(903, Money(salary * projectedMonths / 12), "8.50", salary * projectedMonths / 12 * 85 / 1000);
    if (balance - inss > 282400) {
      const std::int64_t base = balance - inss;
      // For a base of 300000, 15% is 45000, less 38160 leaves 6840.
      add(905, Money(base), "15", std::max<std::int64_t>(base * 15 / 100 - 38160, 1));
      if (thirteenth > 282400)
        add(906, Money(thirteenth), "15", thirteenth * 15 / 100 - 38160 > 0 ? thirteenth * 15 / 100 - 38160 : 1);
    }
    // The limit is about where 7.5% reaches the amount taken off, so the result stays positive:
    // 705700 gives 52927 - 52920 = 7 cents.
    if (profitSharing && profit > 705601) add(907, Money(profit), "7.50", profit * 75 / 1000 - 52920);

    // A judicial pension of 20% of the termination.
    if (missing == Missing::None && r.Chance(7)) {
      // Either rate is equally likely, and it goes both on the pension row and on each pension
      // event, so that registry and calculation agree.
      const std::int64_t percent = r.Chance(50) ? 20 : 30;
      Row(pension_rows_, pensions_sql_, kPensionHead,
          {key, "1", Quoted(std::string(r.Pick(kFirstNames)) + " " + surname), DateText(admission + 200), "NULL",
           std::to_string(percent) + ".00", std::to_string(percent) + ".00"});
      add(801, Money(balance - inss), std::to_string(percent), (balance - inss) * percent / 100);
      if (thirteenthTwelfths > 0) add(803, Money(thirteenth), std::to_string(percent), thirteenth * percent / 100);
      if (vacationTwelfths > 0 && cause != 2) {
        const std::int64_t vacation = salary * vacationTwelfths / 12;
        add(805, Money(vacation), std::to_string(percent), vacation * percent / 100);
      }
    }

    // FGTS, information only.
    const std::int64_t fgtsMonth = balance * 8 / 100;
    add(951, Money(balance), "8", fgtsMonth);
    if (projectedMonths > 0 || thirteenthTwelfths > 0) {
      // Thirteenth salary, the twelfths of the notice and, for a dismissal, one month of notice;
      // the days beyond thirty are not in it.
      const std::int64_t base = thirteenth + salary * projectedMonths / 12 + (dismissal ? salary : 0);
      add(952, Money(base), "8", base * 8 / 100);
    }
    if (dismissal || cause == 4) {
      // Thirteen monthly deposits for each full year plus one for each month of the last calendar
      // year. A salary of 300000 with 4 years, ending in June, gives 24000 * 58 = 1392000, and 40%
      // of that is 556800.
      const std::int64_t deposits = salary * 8 / 100 * (years * 13 + endDay.month);
      add(953, Money(deposits), "40", deposits * 40 / 100);
    }
    add(961, "NULL", "0", inssBase);

    // Runs once all deductions are in the list. Codes 951 to 961 are information only and stay out
    // of the sum, as they did out of the earnings.
    for (const Event& e : events) {
      if ((e.code >= 300 && e.code < 400) || e.code == 407 || e.code == 603 || (e.code >= 700 && e.code < 951) ||
          e.code >= 1261) {
        deductions += e.value;
      }
    }
    // A debit balance is brought back to zero by the adjustment of item 99.
    if (deductions > earnings) add(208, "NULL", "0", deductions - earnings);

    // The salary plus a tenth of what was earned beyond the balance: earnings of 420000 with a
    // balance of 120000 add 30000.
    const std::int64_t previousPay = salary + (earnings - balance > 0 ? (earnings - balance) / 10 : 0);
    Row(termination_rows_, terminations_sql_, kTerminationHead,
        {key, "0", "1", "0", DateText(end), dismissal || cause == 3 ? DateText(end) : "NULL", std::to_string(cause),
         Money(previousPay), std::to_string(cause == 2 ? 0 : vacationTwelfths), std::to_string(dayCount),
         std::to_string(dayCount), std::to_string(noticeDays)});

    // No code occurs twice within a contract, so an unstable sort still gives one fixed order.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.code < b.code; });
    for (const Event& e : events) {
      Row(event_rows_, events_sql_, kEventHead, {key, "0", std::to_string(e.code), e.base, e.quantity, Money(e.value)});
    }
  }

  // The first day of the month after `months` whole months from `start`.
  static std::int64_t AddMonthsSafe(std::int64_t start, std::int64_t months) {
    Civil c = CivilFromDays(start);
    // Counted from zero so that division carries the years: November is 10, plus 3 is 13, which
    // gives the next year and February.
    std::int64_t month = c.month - 1 + months;
    const std::int64_t year = c.year + month / 12;
    month = month % 12 + 1;
    // A day up to the 28th exists in each month, so the result is always a real date.
    if (c.day > 28) c.day = 28;
    return DaysFromCivil(year, month, c.day);
  }

  static constexpr const char* kDependantHead =
      "INSERT INTO DEPENDENTE (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQDEPENDENTE, NOMEDEPENDENTE, PARENTESCO, DATANASC)";
  static constexpr const char* kAdditionalHead =
      "INSERT INTO FUNCADICIONAL (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, PERCINSALUB, PERCPERICUL)";
  static constexpr const char* kPensionHead =
      "INSERT INTO PENSAOJUDICIAL (CODIGOEMPRESA, CODIGOFUNCCONTR, SEQPENSAO, BENEFICIARIO, DATAINICIAL, DATAFINAL, "
      "PERCENTUAL, PERCENTUALFGTS)";
  static constexpr const char* kMovementHead =
      "INSERT INTO RESCISAOMOVIM (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO, "
      "VALOREVENTO)";
  static constexpr const char* kPeriodHead =
      "INSERT INTO PERIODOAQUIS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAFINAL, DIASFALTAS, DIASSERVMILIT)";
  static constexpr const char* kReceiptHead =
      "INSERT INTO RECIBOFERIAS (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAINICIALFERIAS, SEQRECIBOFERIAS, "
      "TIPORECIBO, DIASFERIAS)";
  static constexpr const char* kReceiptEventHead =
      "INSERT INTO FERIASEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATAINICIAL, DATAINICIALFERIAS, SEQRECIBOFERIAS, "
      "CODIGOEVENTO, REFEREVENTO, VALOREVENTO, BASEEVENTO)";

  static void Row(std::unique_ptr<Inserts>& rows, std::string& out, const char* head,
                  const std::vector<std::string>& values) {
    // The writer is made with the first row, so a table without rows gets no statement at all.
    // Later calls ignore the string and the head, and must pass the same ones.
    if (!rows) rows = std::make_unique<Inserts>(out, head);
    rows->Row(values);
  }

  int contracts_;
  Random random_;
  std::string sql_;
  std::string contracts_sql_, dependants_sql_, additional_sql_, pensions_sql_, terminations_sql_, movements_sql_,
      events_sql_, periods_sql_, receipts_sql_, receipt_events_sql_;
  // These hold references to the strings above and write to them when destroyed. Members go in
  // reverse order of declaration, so they must stay declared after the strings.
  std::unique_ptr<Inserts> contract_rows_, dependant_rows_, additional_rows_, pension_rows_, termination_rows_,
      movement_rows_, event_rows_, period_rows_, receipt_rows_, receipt_event_rows_;
};

}  // namespace

std::string SyntheticContractsSql(int contracts, std::uint64_t seed) {
  // A negative count would turn into a huge size in the reservation, and zero would leave a script
  // that only deletes.
  if (contracts < 1) throw Exception("o número de contratos deve ser pelo menos 1");
  return Generator(contracts, seed).Run();
}

void CreateSyntheticDatabase(const std::string& path, int contracts, std::uint64_t seed) {
  // The generated script comes last, since it deletes from the tables the others create and fill.
  // It is built before the target is touched, so a bad count changes nothing there. With the
  // marker in it, the result can later be replaced like any demo database.
  CreateDatabaseFromScripts(path,
                            {SchemaSql(), DemoDataSql(), DemoMarkerSql(), SyntheticContractsSql(contracts, seed)});
}

}  // namespace trct
