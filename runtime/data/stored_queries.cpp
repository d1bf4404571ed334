// Texts of the stored queries, written against the payroll schema; names
// are unquoted so they serve SQLite and PostgreSQL alike.
#include "runtime/data/stored_queries.h"

#include <map>

namespace trct {

namespace {

const std::map<std::string, std::string>& StoredQueries() {
  static const std::map<std::string, std::string> queries = {
      {"Sindicato02",
       "SELECT SF.CONTRPERAQUIS ContrPerAquis, SF.DIASAVOFERIAS DiasAvoFerias"
       "  FROM SINDICATOFERIAS SF"
       " WHERE SF.DATAINICIAL = (SELECT MAX(V.DATAINICIAL) FROM SINDICATOFERIAS V"
       "                          WHERE V.DATAINICIAL <= :pDataRescisao AND V.CODIGOSIND = SF.CODIGOSIND)"
       "   AND SF.CODIGOSIND = :pCodigoSind"},
      {"TipoContrato03",
       "SELECT TC.PROPORCCALCULOFERIASDIA ProporcCalculoFeriasDia"
       "  FROM TIPOCONTRATO TC"
       " WHERE TC.CODIGOTIPOCONTR = :pCodigoTipoContr"},
  };
  return queries;
}

}  // namespace

const std::string* FindStoredQuery(const std::string& name) {
  const auto& queries = StoredQueries();
  const auto found = queries.find(name);
  return found == queries.end() ? nullptr : &found->second;
}

}  // namespace trct
