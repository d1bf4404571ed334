// Payroll functions: quantities the payroll library computes from the
// payroll database for one contract.
//
// They read the application's default database. Dates are taken as whole
// days (a time of day is dropped); a record is "in force" on a date when it
// started on or before it and has not ended before it.
#pragma once

#include <cstdint>

#include "host/api.h"
#include "host/dataset.h"
#include "host/sysutils.h"

// Days of absence in the termination events of a cursor already restricted
// to one contract: absence events in hours are turned into days with the
// daily workload (minutes) when the sheet is kept in hours.
//
// Walks the cursor from First to Eof (it is left at Eof) and adds up the
// REFEREVENTO of the absence events: those whose CODIGOESTRUT is in group
// "03.01" ("03.01" or "03.01.xx..."). With folhaHoraDia 0 the quantities are
// days; with 1 they are minutes, and the total is divided by
// cargaHoraDiaria (minutes a day), which must then be above 0. Fractions of
// a day are kept. A cursor without CODIGOESTRUT or REFEREVENTO, or a
// folhaHoraDia other than 0 and 1, raises Exception.
TRCT_HOST_API double PegarDiasFaltas(TDataSet& eventos, int32_t folhaHoraDia, int32_t cargaHoraDiaria);
// How the contract's time sheet is kept: 1 in hours, 0 in days. In hours
// when FOLHAHORADIA is 1 or the salary is hourly (TIPOSALARIO 2).
TRCT_HOST_API int32_t PegarFolhaHoraDia(int32_t folhaHoraDia, int32_t tipoSalario);
// The contract's daily workload in minutes on a date: CARGAHORARIA of
// FUNCCONTR, which keeps no history, so every date reads the current
// workload. A contract that is not in FUNCCONTR raises Exception naming the
// company and the contract.
TRCT_HOST_API int32_t PegarCargaHoraDiaria(int32_t empresa, int32_t contrato, TDateTime data);
// The contract's judicial-pension percentage on a date, for the form or
// (fgts true) for the FGTS withdrawal; 0 when there is none.
//
// The sum of PERCENTUAL (PERCENTUALFGTS with fgts) over the contract's
// PENSAOJUDICIAL rows in force on the date: DATAINICIAL on or before it and
// DATAFINAL null or on or after it. Two pensions of 15% give 30.
TRCT_HOST_API double PegarPensaoJudicialPercentual(int32_t empresa, int32_t contrato, TDateTime data, bool fgts);
// Vacation twelfths (avos) of an acquisition period.
//
// The period, from inicio to fim (both included), is cut into months:
// calendar months when contrPerAquis is 1 (10/03 to 09/03 gives March from
// the 10th, April to February, and March up to the 9th), months counted
// from the period start when it is 0 (10/03 to 09/04, 10/04 to 09/05, ...;
// a start on the 31st falls on the last day of shorter months). A whole
// month earns one twelfth. A part of a month earns one when it has at least
// diasAvoFerias days (the union's rule, 15 by law: "fração superior a 14
// dias"); with proporcionalDia the parts are counted by days instead: their
// days are added up and every 30 days earn a twelfth, 15 or more days left
// over one more (days / 30 rounded half up).
// Military service (diasServMilit) does not count: floor(days / 30)
// twelfths are taken off. The result is at most 12 and never below 0. With
// descontarFaltas, more than 32 days of absence (diasFaltas) in the period
// lose the right to vacation (CLT art. 130): 0.
// empresa, contrato and reservado (always 0) do not change the result. A
// period that ends before it starts, a contrPerAquis other than 0 and 1, or
// a diasAvoFerias outside 1 to 31 raises Exception.
TRCT_HOST_API int32_t CalcularAvosFerias(TDateTime inicio, TDateTime fim, int32_t contrPerAquis, int32_t diasAvoFerias,
                                         int32_t empresa, int32_t contrato, bool proporcionalDia, double diasFaltas,
                                         double diasServMilit, bool descontarFaltas, int32_t reservado);
// Twelfths of maternity leave deducted for the social-security base, added
// to the 13th-salary quantity.
//
// The months of the termination's calendar year, from January up to the
// termination date, in which the contract's maternity leaves
// (LICENCAMATERNIDADE) cover at least 15 days; in the termination month
// only the days up to the date count. Overlapping leaves count a day once.
TRCT_HOST_API int32_t AvosLicMatDedGPS(int32_t empresa, int32_t contrato, TDateTime data);
