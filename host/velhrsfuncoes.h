// Payroll functions: quantities the payroll library computes from the
// payroll database for one contract.
#pragma once

#include <cstdint>

#include "host/api.h"
#include "host/dataset.h"
#include "host/sysutils.h"

// Days of absence in the termination events of a cursor already restricted
// to one contract: absence events in hours are turned into days with the
// daily workload (minutes) when the sheet is kept in hours.
VEL_HOST_API double PegarDiasFaltas(TDataSet& eventos, int32_t folhaHoraDia, int32_t cargaHoraDiaria);
// How the contract's time sheet is kept: 1 in hours, 0 in days.
VEL_HOST_API int32_t PegarFolhaHoraDia(int32_t folhaHoraDia, int32_t tipoSalario);
// The contract's daily workload in minutes on a date.
VEL_HOST_API int32_t PegarCargaHoraDiaria(int32_t empresa, int32_t contrato, TDateTime data);
// The contract's judicial-pension percentage on a date, for the form or
// (fgts true) for the FGTS withdrawal; 0 when there is none.
VEL_HOST_API double PegarPensaoJudicialPercentual(int32_t empresa, int32_t contrato, TDateTime data, bool fgts);
// Vacation twelfths (avos) of an acquisition period.
VEL_HOST_API int32_t CalcularAvosFerias(TDateTime inicio, TDateTime fim, int32_t contrPerAquis,
                                        int32_t diasAvoFerias, int32_t empresa, int32_t contrato,
                                        bool proporcionalDia, double diasFaltas, double diasServMilit,
                                        bool descontarFaltas, int32_t reservado);
// Twelfths of maternity leave deducted for the social-security base, added
// to the 13th-salary quantity.
VEL_HOST_API int32_t AvosLicMatDedGPS(int32_t empresa, int32_t contrato, TDateTime data);
