// The absence days of a contract's termination events.
#include <string_view>

#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "runtime/payroll/whole_cents.h"

namespace {

// Absence events are those of structure group 03.01.
bool IsAbsence(std::string_view structure) {
  constexpr std::string_view kGroup = "03.01";
  return structure.substr(0, kGroup.size()) == kGroup &&
         (structure.size() == kGroup.size() || structure[kGroup.size()] == '.');
}

}  // namespace

double PegarDiasFaltas(TDataSet& eventos, int32_t folhaHoraDia, int32_t cargaHoraDiaria) {
  if (folhaHoraDia != 0 && folhaHoraDia != 1) {
    throw Exception("Folha por hora/dia inválida: " + std::to_string(folhaHoraDia) + " (0 dias, 1 horas).");
  }
  const TField& structure = eventos.FieldByName("CODIGOESTRUT");
  const TField& quantity = eventos.FieldByName("REFEREVENTO");
  // Quantities have two decimals; they are added exactly, like amounts.
  double total = 0;
  for (eventos.First(); !eventos.Eof(); eventos.Next()) {
    if (IsAbsence(structure.AsString())) total = trct::AddAmounts(total, quantity.AsFloat());
  }
  if (folhaHoraDia == 0 || total == 0) return total;
  if (cargaHoraDiaria <= 0) {
    throw Exception("Carga horária diária de " + std::to_string(cargaHoraDiaria) +
                    " minutos: as faltas em horas não podem ser convertidas em dias.");
  }
  return total / cargaHoraDiaria;
}
