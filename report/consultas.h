// The report's run-wide queries, each opened once for every selected
// contract. "%s" is where the selection conditions go (FilterInterval's
// text for companies and contracts, or nothing). The benchmark's reading
// floor and the tests run the very same texts.
#pragma once

#include <string>

namespace trct::consulta {

// The official items with their titles, keyed on the official code.
inline constexpr const char* kEventosHomolognet =
    "SELECT CODIGOEVENTOHOMOLOGNET , DESCREVENTOHOMOLOGNET FROM EVENTOHOMOLOGNET ORDER BY 1";

// The termination events that feed an item.
inline constexpr const char* kRescisaoEventos =
    "select R.CODIGOEMPRESA , R.CodigoFuncContr , R.COMPLEMENTAR , R.CODIGOEVENTO , E.CODIGOEVENTOHOMOLOGNET , "
    "R.BASEEVENTO , R.REFEREVENTO , R.VALOREVENTO , E.VALORCALCULO , E.CODIGOESTRUT , E.DESCREVENTO , "
    "E.TIPOEVENTO , E.REFEREVENTO EventoRefer from RESCISAOEVENTO R JOIN EVENTO E on E.CODIGOEVENTO = "
    "R.CODIGOEVENTO WHERE not E.CODIGOEVENTOHOMOLOGNET is null %sORDER BY 1, 2, 3, 4";

// The acquisition periods paid as due vacation on the termination receipts.
inline constexpr const char* kPeriodosAquisitivos =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , P.DATAINICIAL , P.DATAFINAL , R.DATAINICIALFERIAS , "
    "R.DIASFERIAS , P.DIASFALTAS , P.DIASSERVMILIT FROM RECIBOFERIAS R JOIN PERIODOAQUIS P ON R.CODIGOEMPRESA = "
    "P.CODIGOEMPRESA AND R.CodigoFuncContr = P.CodigoFuncContr AND R.DATAINICIAL = P.DATAINICIAL WHERE "
    "R.TIPORECIBO = 3 AND P.DATAFINAL < R.DATAINICIALFERIAS  %s ORDER BY 1,2,3";

// The dates the query above compares, read for every period and vacation
// receipt of the selection: the database reads a date column as a date, so
// a value that is not one fails here naming its row, where the comparison
// in SQL would compare it as a text and drop the period (or keep it) without
// a word.
inline constexpr const char* kDatasPeriodosAquisitivos =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , R.DATAINICIAL , R.DATAFINAL FROM PERIODOAQUIS R WHERE "
    "R.CODIGOEMPRESA IS NOT NULL %s";
inline constexpr const char* kDatasRecibosFerias =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , R.DATAINICIAL , R.DATAINICIALFERIAS , R.SEQRECIBOFERIAS FROM "
    "RECIBOFERIAS R WHERE R.CODIGOEMPRESA IS NOT NULL %s";

// The due-vacation events of the termination receipts (item 66).
inline constexpr const char* kFeriasEventosVencidas =
    "SELECT R.CODIGOEMPRESA , R.CodigoFuncContr , RF.DATAINICIAL , R.CODIGOEVENTO , R.REFEREVENTO , "
    "R.VALOREVENTO , R.BASEEVENTO , E.DESCREVENTO , E.TIPOEVENTO , E.REFEREVENTO EventoRefer FROM FERIASEVENTO R "
    "JOIN RECIBOFERIAS RF ON RF.CODIGOEMPRESA = R.CODIGOEMPRESA AND RF.CodigoFuncContr = R.CodigoFuncContr AND "
    "RF.DATAINICIAL = R.DATAINICIAL AND RF.DATAINICIALFERIAS = R.DATAINICIALFERIAS AND RF.SEQRECIBOFERIAS = "
    "R.SEQRECIBOFERIAS JOIN EVENTO E on R.CODIGOEVENTO = E.CODIGOEVENTO WHERE E.CODIGOEVENTOHOMOLOGNET = 30066 "
    "AND RF.TIPORECIBO = 3  %s ORDER BY 1, 2, 3, 4";

// The contract's unhealthy-work and hazard percentages in force (per contract).
inline constexpr const char* kFuncAdicional =
    "Select FA.PERCINSALUB, FA.PERCPERICUL From FUNCADICIONAL FA Where FA.CodigoEmpresa = :pCodigoEmpresa And "
    "FA.CodigoFunccontr = :pCodigoFuncContr And FA.DataInicial = (Select Max(FAS.DataInicial) From FUNCADICIONAL "
    "FAS Where FAS.CodigoEmpresa = FA.CodigoEmpresa And FAS.CodigoFunccontr = FA.CodigoFunccontr)";

// A query with its selection conditions in place of "%s" (none: every contract).
inline std::string ComFiltro(const char* modelo, const std::string& filtro = std::string()) {
  std::string sql = modelo;
  const auto marca = sql.find("%s");
  if (marca != std::string::npos) sql.replace(marca, 2, filtro);
  return sql;
}

}  // namespace trct::consulta
