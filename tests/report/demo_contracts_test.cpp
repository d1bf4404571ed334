// The line items of every demo contract that prints, against the demo data:
// for each one, its earnings (with item 99) and deductions, entry by entry
// (item, printed text, quantity, amount), and the gross total, the
// deductions total and the net value its form shows.
//
// The tables below were worked out from db/demo.sql with the default
// parameters (display mode 4: items 50 to 66, 68 to 71 and 99 to 105 print
// even without a value; 61, 104 and 105 only with one; 112 and 114 always
// have their two sub-lines), not taken from a run. Quantities add up like
// amounts when events share a line: item 69 of 1/101 is 30 + 15 days, item
// 68 the three 33.33 of its thirds, item 50 the bases of the salary balance
// and of the absences taken off it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/demo/demo_database.h"
#include "runtime/framework/report_object.h"
#include "tests/report/line_items_probe.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::LineItemsProbe;
using trct::testing::TempDir;

struct Line {
  int item;
  std::string text;  // as the item grid prints it
  double reference;
  double amount;
};

struct Contract {
  std::string name;  // company/contract
  int company;
  int contract;
  int complement;
  std::vector<Line> earnings;  // items 50 to 98, in item order
  Line item99;                 // printed beside the gross total
  std::vector<Line> deductions;
  // The three totals rows, as printed.
  std::string gross;
  std::string deductionsTotal;
  std::string net;
};

// Whole cents of a value, so that sums of amounts compare exactly.
int64_t Cents(double value) { return std::llround(value * 100); }

std::string Money(double value) {
  const int64_t cents = Cents(value);
  const int64_t whole = std::llabs(cents) / 100;
  const int64_t rest = std::llabs(cents) % 100;
  return (cents < 0 ? "-" : "") + std::to_string(whole) + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// "30.533,34" as a value.
double PrintedValue(const std::string& text) {
  std::string plain;
  for (const char c : text) {
    if (c == ',')
      plain += '.';
    else if (c != '.')
      plain += c;
  }
  return std::stod(plain);
}

// ---------------------------------------------------------------------------
// 1/101: dismissal without cause, 45 days of indemnified notice. Overtime at
// 50% and 100%, the 13th salary of 10/12 (401 carries the twelfths, its
// averages 402 add only to the amount), 8/12 of vacation, profit sharing;
// four pension events at 20% each in one line; INSS and IRRF split by what
// they fall on.
const Contract k101 = {
    "1/101",
    1,
    101,
    0,
    {
        {50, "50 Saldo de 15/dias Salário (líquido de 0/faltas acrescidas do DSR)", 4850.00, 2425.00},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56.1 Horas-Extras 20:30 horas 50%", 1230, 677.90},
        {56, "56.2 Horas-Extras 8:00 horas 100%", 480, 352.73},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 3, 257.66},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 10/12 avos ", 10, 4552.00},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais - 8/12 avos", 8, 3233.33},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 66.66, 1347.22},
        {69, "69 Aviso Prévio Indenizado - 45 dias", 45, 7275.00},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 1, 404.17},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 2, 808.33},
        {86, "86 Participação nos Lucros ou Resultados", 0, 9200.00},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 80, 5908.37},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {106, "106 Vale-Transporte", 6, 145.50},
        {112, "112.1 Previdência Social", 9.28, 344.41},
        {112, "112.2 Previdência Social - S/13º Salário", 20.36, 512.68},
        {114, "114.1 IRRF", 7.50, 4.25},
        {114, "114.2 IRRF - S/13º Salário", 15, 94.90},
        {114, "114.3 IRRF - S/Participação nos Lucros", 7.50, 134.47},
    },
    "30.533,34",
    "7.144,58",
    "23.388,76",
};

// 1/102: dismissal, 33 days of notice; insalubridade at its latest 40%; the
// due vacation split over the two termination receipts. Event 501
// (4,886.40) splits exactly as its receipts, 1,221.60 and 3,664.80; event
// 502 (280.00) in proportion to 61.20 and 210.45 of 271.65: 63.08 and
// 216.92. Each split also stores its remainder (0.00 both times) on the
// last receipt's period, so the second period takes the event's 40 days
// four times. Union 1's rule in force in July 2024 counts calendar months:
// 12/12 for both periods.
const Contract k102 = {
    "1/102",
    1,
    102,
    0,
    {
        {50, "50 Saldo de 19/dias Salário (líquido de 0/faltas acrescidas do DSR)", 3100.00, 1963.33},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adic. de Insalubridade 40,00%", 40, 357.71},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 7/12 avos ", 7, 2260.56},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais", 0, 0},
        {66, "66.1 Férias Vencidas - Per. Aquis. 01/08/2022 à 31/07/2023 12/12", 80, 1284.68},
        {66, "66.2 Férias Vencidas - Per. Aquis. 01/08/2023 à 31/07/2024 12/12", 160, 3881.72},
        {68, "68 Terço Constitucional de Férias", 66.66, 1823.93},
        {69, "69 Aviso Prévio Indenizado - 33 dias", 33, 4031.28},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 1, 305.40},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 1, 305.40},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 50, 1832.40},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {106, "106 Vale-Transporte", 6, 117.80},
        {112, "112.1 Previdência Social", 8.09, 187.71},
        {112, "112.2 Previdência Social - S/13º Salário", 16.23, 209.76},
        {114, "114.1 IRRF", 0, 0},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
    },
    "16.214,01",
    "2.347,67",
    "13.866,34",
};

// 1/103: end of an experience contract, paid by the hour with the time
// sheet in hours, so item 50 takes the event's minutes as its quantity.
// Night premium 109 (hours) and 110 (older code 12) share one line:
// 9,240 + 300 minutes. Night overtime of older code 4 at 50%.
const Contract k103 = {
    "1/103",
    1,
    103,
    0,
    {
        {50, "50 Saldo de 31/dias Salário (líquido de 0/faltas acrescidas do DSR)", 10560, 2323.20},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adic. de Periculosidade 30,00%", 30, 823.68},
        {55, "55 Adicional Noturno 159:00 horas ", 9540, 426.36},
        {56, "56 Horas-Extras 5:00 horas 50%", 300, 99.00},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 4, 422.40},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 3/12 avos ", 3, 1048.80},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais - 3/12 avos", 3, 1048.80},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 33.33, 349.60},
        {69, "69 Aviso Prévio Indenizado", 0, 0},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 0, 0},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 0, 0},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {108, "108 Vale-Alimentação", 0, 22.00},
        {112, "112.1 Previdência Social", 9.58, 392.07},
        {112, "112.2 Previdência Social - S/13º Salário", 7.50, 78.66},
        {114, "114.1 IRRF", 15, 148.04},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
    },
    "6.541,84",
    "640,77",
    "5.901,07",
};

// 1/104: resignation, notice not served. Item 50 is 770.00 less the two
// absences, their rest day and the delays (code 10002): 544.89, with 3
// absence days (the delays are not absence days). The 13th salary's 5/12
// plus 4 months of the maternity leave (February to May 2024) print 9/12.
// The deductions exceed the earnings by the 877.75 of item 99.
const Contract k104 = {
    "1/104",
    1,
    104,
    0,
    {
        {50, "50 Saldo de 11/dias Salário (líquido de 3/faltas acrescidas do DSR)", 6309.55, 544.89},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 9/12 avos ", 5, 1575.00},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais - 6/12 avos", 6, 1050.00},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 33.33, 350.00},
        {69, "69 Aviso Prévio Indenizado", 0, 0},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 0, 0},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 0, 0},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 877.75},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 40, 840.00},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 30, 2100.00},
        {105, "105 Empréstimo em Consignação", 0, 1250.00},
        {106, "106 Vale-Transporte", 6, 46.20},
        {112, "112.1 Previdência Social", 7.50, 40.87},
        {112, "112.2 Previdência Social - S/13º Salário", 7.66, 120.57},
        {114, "114.1 IRRF", 0, 0},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
    },
    "4.397,64",
    "4.397,64",
    "0,00",
};

// 1/106, complement 1 (complement 0 is not simulated): only the
// differences of the raise. Older code 35 feeds item 50; 04.01.01.01
// carries the 13th salary's 4/12; the INSS on the differences (98.02.02)
// is the first sub-line, the one on the 13th salary the second.
const Contract k106 = {
    "1/106",
    1,
    106,
    1,
    {
        {50, "50 Saldo de 19/dias Salário (líquido de 0/faltas acrescidas do DSR)", 252.00, 159.60},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 4/12 avos ", 4, 84.00},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais - 1/12 avos", 1, 21.00},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 66.66, 28.00},
        {69, "69 Aviso Prévio Indenizado - 72 dias", 72, 604.80},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 2, 42.00},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 3, 63.00},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {112, "112.1 Previdência Social", 12, 19.15},
        {112, "112.2 Previdência Social - S/13º Salário", 12, 15.12},
        {114, "114.1 IRRF", 0, 0},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
    },
    "1.002,40",
    "34,27",
    "968,13",
};

// 2/201: commissions direct and of older code 7 in one line; no item 63;
// item 64 in one line; item 95 takes the earnings of code 37 and 30095, item
// 115 the deductions of codes 20000, 37 and 10011, each under its own
// description, in the order of calculation factor and event code (10011's
// event has factor 1, so it comes last).
const Contract k201 = {
    "2/201",
    2,
    201,
    0,
    {
        {50, "50 Saldo de 9/dias Salário (líquido de 0/faltas acrescidas do DSR)", 1650.00, 495.00},
        {51, "51 Comissões", 8, 800.55},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 2, 228.73},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional", 0, 0},
        {64, "64 13º Salário Exercício", 12, 143.27},
        {65, "65 Férias Proporcionais - 10/12 avos", 10, 3158.58},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 66.66, 1158.15},
        {69, "69 Aviso Prévio Indenizado - 12 dias", 12, 1516.12},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 1, 315.86},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 1, 315.86},
        {95, "95.1 Outras Verbas - Arredondamento", 0, 0.10},
        {95, "95.2 Outras Verbas - Reembolso Quilometragem", 0, 86.20},
        {95, "95.3 Outras Verbas - Horas de Treinamento", 240, 30.00},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {106, "106 Vale-Transporte", 6, 29.70},
        {112, "112.1 Previdência Social", 7.54, 117.12},
        {112, "112.2 Previdência Social - S/13º Salário", 15.00, 34.43},
        {114, "114.1 IRRF", 0, 0},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
        {115, "115.1 Outros - Convênio Farmácia", 0, 45.70},
        {115, "115.2 Outros - Desc. Arredondamento Mês Anterior", 0, 0.20},
        {115, "115.3 Outros - Suspensão Disciplinar", 1, 55.00},
        {115, "115.4 Outros - Contribuição Assistencial", 1, 16.50},
    },
    "8.248,42",
    "298,65",
    "7.949,77",
};

// 2/202: early end of a fixed-term contract: the art. 479 indemnity (61),
// a bonus of older code 17 (52); the pension entered in the movement and
// the one on the 13th salary in one line.
const Contract k202 = {
    "2/202",
    2,
    202,
    0,
    {
        {50, "50 Saldo de 22/dias Salário (líquido de 0/faltas acrescidas do DSR)", 2450.00, 1796.67},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 22, 220.00},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {61, "61 Multa Art. 479/CLT", 50.50, 4629.17},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 9/12 avos ", 9, 2062.50},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais - 9/12 avos", 9, 2062.50},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 33.33, 687.50},
        {69, "69 Aviso Prévio Indenizado", 0, 0},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 0, 0},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 0, 0},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 15, 1484.71},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {105, "105 Empréstimo em Consignação", 0, 380.00},
        {106, "106 Vale-Transporte", 6, 107.80},
        {112, "112.1 Previdência Social", 7.95, 160.32},
        {112, "112.2 Previdência Social - S/13º Salário", 7.97, 164.45},
        {114, "114.1 IRRF", 0, 0},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
    },
    "11.458,34",
    "2.297,28",
    "9.161,06",
};

// 2/204: not yet calculated: every always-listed item with its empty line,
// the salary balance still with its days.
const Contract k204 = {
    "2/204",
    2,
    204,
    0,
    {
        {50, "50 Saldo de 2/dias Salário (líquido de 0/faltas acrescidas do DSR)", 0, 0},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 0, 0},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional", 0, 0},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais", 0, 0},
        {66, "66 Férias Vencidas", 0, 0},
        {68, "68 Terço Constitucional de Férias", 0, 0},
        {69, "69 Aviso Prévio Indenizado", 0, 0},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 0, 0},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 0, 0},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {112, "112.1 Previdência Social", 0, 0},
        {112, "112.2 Previdência Social - S/13º Salário", 0, 0},
        {114, "114.1 IRRF", 0, 0},
        {114, "114.2 IRRF - S/13º Salário", 0, 0},
    },
    "0,00",
    "0,00",
    "0,00",
};

// 2/205: the due vacation comes from the termination receipt: its two
// events of code 30066 (7,280.00 and 0.00, 30 days each) share the period's
// line; event 501 of the termination is not read. Union 2 counts months
// from the period start and the part-time contract type counts parts by
// days; the period has no part: 12/12. Private pension of code 10009.
const Contract k205 = {
    "2/205",
    2,
    205,
    0,
    {
        {50, "50 Saldo de 28/dias Salário (líquido de 0/faltas acrescidas do DSR)", 5200.00, 4853.33},
        {51, "51 Comissões", 0, 0},
        {52, "52 Gratificações", 28, 1941.33},
        {53, "53 Adicional de Insalubridade", 0, 0},
        {54, "54 Adicional de Periculosidade", 0, 0},
        {55, "55 Adicional Noturno", 0, 0},
        {56, "56 Horas Extras", 0, 0},
        {57, "57 Gorjetas", 0, 0},
        {58, "58 Descanso Semanal Remunerado (DSR)", 0, 0},
        {59, "59 Reflexo do DSR sobre Salário Variável", 0, 0},
        {60, "60 Multa Art. 477, § 8º/CLT", 0, 0},
        {62, "62 Salário-Família", 0, 0},
        {63, "63 13º Salário Proporcional 6/12 avos ", 6, 3640.00},
        {64, "64 13º Salário Exercício", 0, 0},
        {65, "65 Férias Proporcionais - 2/12 avos", 2, 1213.33},
        {66, "66 Férias Vencidas - Per. Aquis. 08/05/2023 à 07/05/2024 12/12", 60, 7280.00},
        {68, "68 Terço Constitucional de Férias", 99.99, 3033.33},
        {69, "69 Aviso Prévio Indenizado - 51 dias", 51, 12376.00},
        {70, "70 13º Salário (Aviso-Prévio Indenizado)", 2, 1213.33},
        {71, "71 Férias (Aviso-Prévio Indenizado)", 1, 606.67},
    },
    {99, "99 Ajuste do Saldo Devedor", 0, 0},
    {
        {100, "100 Pensão Alimentícia", 0, 0},
        {101, "101 Adiantamento Salarial", 0, 0},
        {102, "102 Adiantamento de 13º Salário", 0, 0},
        {103, "103 Aviso-Prévio Indenizado", 0, 0},
        {112, "112.1 Previdência Social", 11.33, 770.07},
        {112, "112.2 Previdência Social - S/13º Salário", 19.49, 498.29},
        {113, "113 Contribuição Previdência Complementar", 3, 156.00},
        {114, "114.1 IRRF", 27.50, 613.59},
        {114, "114.2 IRRF - S/13º Salário", 22.50, 231.80},
    },
    "36.157,32",
    "2.269,75",
    "33.887,57",
};

// ---------------------------------------------------------------------------

// The entries of a list as the item grid prints them.
std::vector<Line> Printed(LineItemsProbe& probe, const TListaRubricas& groups) {
  std::vector<Line> lines;
  for (const auto& group : groups) {
    for (int i = 0; i < group->Count(); ++i) {
      const TRubricaLinha& entry = group->Itens.at(static_cast<std::size_t>(i));
      lines.push_back({group->Codigo, probe.TextoLinhaRubrica(*group, i), entry.Referencia, entry.Valor});
    }
  }
  return lines;
}

void ExpectLines(const std::string& where, const std::vector<Line>& expected, const std::vector<Line>& actual) {
  const std::size_t n = std::max(expected.size(), actual.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= actual.size()) {
      ADD_FAILURE() << where << ": line \"" << expected[i].text << "\" is missing";
      continue;
    }
    if (i >= expected.size()) {
      ADD_FAILURE() << where << ": unexpected line \"" << actual[i].text << "\" (" << Money(actual[i].amount) << ")";
      continue;
    }
    const Line& e = expected[i];
    const Line& a = actual[i];
    const std::string line = where + ", line \"" + e.text + "\"";
    EXPECT_EQ(a.item, e.item) << line << ": item";
    EXPECT_EQ(a.text, e.text) << line << ": printed text";
    EXPECT_EQ(Money(a.reference), Money(e.reference)) << line << ": reference";
    EXPECT_EQ(Money(a.amount), Money(e.amount)) << line << ": amount";
  }
}

// One demo database for all the contracts; each test prepares its own run
// over it with the built-in definition and its default parameters.
class DemoContracts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempDir>();
    path_ = (folder_->path() / "demo.sqlite").string();
    trct::CreateDemoDatabase(path_);
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    database_ = trct::OpenDatabase(path_);
    trct::SetDefaultDatabase(database_.get());
    report_ =
        std::make_unique<trct::ReportObject>(trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json"));
    report_->OpenDataSet();
    probe_ = std::make_unique<LineItemsProbe>(*report_);
    probe_->Prepare();
  }
  void TearDown() override {
    probe_.reset();
    report_.reset();
    trct::SetDefaultDatabase(nullptr);
    database_.reset();
  }

  // Stands the contract list on the contract's row.
  bool GoToContract(const Contract& c) {
    TvelClientDataSet& contracts = report_->DataSet();
    for (contracts.First(); !contracts.Eof(); contracts.Next()) {
      if (contracts.FieldByName("CODIGOEMPRESA").AsInteger() == c.company &&
          contracts.FieldByName("CodigoFuncContr").AsInteger() == c.contract) {
        return contracts.FieldByName("COMPLEMENTAR").AsInteger() == c.complement;
      }
    }
    return false;
  }

  void Check(const Contract& c) {
    ASSERT_TRUE(GoToContract(c)) << c.name << " (complement " << c.complement << ") is not in the contract list";
    probe_->Load();
    probe_->BuildLists();

    ExpectLines(c.name + " earnings", c.earnings, Printed(*probe_, *probe_->FRubricasVerbas));
    auto item99 = probe_->Build(30099);
    ASSERT_NE(item99, nullptr) << c.name << ": item 99";
    TListaRubricas only99;
    only99.push_back(std::move(item99));
    ExpectLines(c.name + " item 99", {c.item99}, Printed(*probe_, only99));
    ExpectLines(c.name + " deductions", c.deductions, Printed(*probe_, *probe_->FRubricasDeducoes));

    // The three totals rows of the form.
    probe_->CalcularLinhasEmBranco();
    probe_->ImprimirVerbas();
    EXPECT_EQ(probe_->Var("C3"), "TOTAL BRUTO") << c.name;
    EXPECT_EQ(probe_->Var("C6"), c.gross) << c.name << ": gross total";
    EXPECT_EQ(Money(probe_->FTotalVerbas), Money(PrintedValue(c.gross))) << c.name << ": gross total";
    probe_->ImprimirDeducoes();
    EXPECT_EQ(probe_->Var("C3"), "TOTAL DEDUÇÕES") << c.name;
    EXPECT_EQ(probe_->Var("C6"), c.deductionsTotal) << c.name << ": deductions total";
    EXPECT_EQ(Money(probe_->FTotal), Money(PrintedValue(c.deductionsTotal))) << c.name << ": deductions total";
    probe_->ImprimirLiquido();
    EXPECT_EQ(probe_->Var("C3"), "VALOR LÍQUIDO") << c.name;
    EXPECT_EQ(probe_->Var("C6"), c.net) << c.name << ": net value";
    EXPECT_EQ(Money(probe_->FTotal), Money(PrintedValue(c.net))) << c.name << ": net value";
  }

  static inline std::unique_ptr<TempDir> folder_;
  static inline std::string path_;
  std::unique_ptr<trct::Database> database_;
  std::unique_ptr<trct::ReportObject> report_;
  std::unique_ptr<LineItemsProbe> probe_;
};

TEST_F(DemoContracts, Contract1_101OvertimeThirteenthSalaryAndProfitSharing) { Check(k101); }
TEST_F(DemoContracts, Contract1_102DueVacationSplitOverTwoPeriods) { Check(k102); }
TEST_F(DemoContracts, Contract1_103PaidByTheHour) { Check(k103); }
TEST_F(DemoContracts, Contract1_104AbsencesMaternityAndDebitBalance) { Check(k104); }
TEST_F(DemoContracts, Contract1_106ComplementaryTermination) { Check(k106); }
TEST_F(DemoContracts, Contract2_201OtherEarningsAndDeductions) { Check(k201); }
TEST_F(DemoContracts, Contract2_202FixedTermIndemnityAndPension) { Check(k202); }
TEST_F(DemoContracts, Contract2_204NotYetCalculated) { Check(k204); }
TEST_F(DemoContracts, Contract2_205DueVacationFromTheReceipt) { Check(k205); }

}  // namespace
