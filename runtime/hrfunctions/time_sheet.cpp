// How a contract's time is kept: the kind of time sheet and the daily
// workload that turns minutes into days.
#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "runtime/hrfunctions/contract_query.h"

namespace {

constexpr int32_t kHourlySalary = 2;  // TIPOSALARIO

}  // namespace

int32_t PegarFolhaHoraDia(int32_t folhaHoraDia, int32_t tipoSalario) {
  return folhaHoraDia == 1 || tipoSalario == kHourlySalary ? 1 : 0;
}

int32_t PegarCargaHoraDiaria(int32_t empresa, int32_t contrato, TDateTime /*data: no history kept*/) {
  const trct::QueryResult result = trct::QueryContract(
      "SELECT F.CARGAHORARIA FROM FUNCCONTR F"
      " WHERE F.CODIGOEMPRESA = :pCodigoEmpresa AND F.CODIGOFUNCCONTR = :pCodigoFuncContr",
      empresa, contrato);
  if (result.rows.empty()) {
    throw Exception("Carga horária diária: " + trct::ContractName(empresa, contrato) +
                    " não encontrado no cadastro de contratos.");
  }
  return trct::Int32Of(result.rows.front().at(0), "CARGAHORARIA");
}
