// The payroll library's stored queries: texts that a caller runs by name
// through ExecutarSQL ("Sindicato02" instead of a SELECT), with its values
// bound in order like those of any query.
//
// "Sindicato02"     values: the termination date, the union code. The
//                   vacation rules of the union's agreement in force on that
//                   date (the SINDICATOFERIAS row with the latest DATAINICIAL
//                   not after it): ContrPerAquis, DiasAvoFerias. No row when
//                   the union has no rule by then.
// "TipoContrato03"  value: the contract-type code. ProporcCalculoFeriasDia of
//                   the type ("1": vacation twelfths by days).
#pragma once

#include <string>

namespace trct {

// The text of the stored query of that exact name, or nullptr.
const std::string* FindStoredQuery(const std::string& name);

}  // namespace trct
