// Due vacations (item 66). A termination whose due vacations are paid from
// the termination vacation receipts takes the item from those receipts;
// otherwise each termination event of the item is split over the receipts
// of its event code in proportion to their values, one entry per
// acquisition period, and what rounding leaves goes to the last period.
#include "host/velutil.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

constexpr int32_t kRescisaoComRecibosFerias = 1;  // TipoRescisao of a termination paid from the receipts

}  // namespace

bool TvelhrORTermoRescisaoCtroTrabSimul::FeriasVencidasDoRecibo(int item) const {
  return item == trct::item::kFeriasVencidas &&
         FRepDataSet->FieldByName("TipoRescisao").AsInteger() == kRescisaoComRecibosFerias;
}

double TvelhrORTermoRescisaoCtroTrabSimul::TotalFeriasVencidasEvento() {
  const int32_t codigo = FldCodigoEvento->AsInteger();
  TDataSet& recibos = *curFeriasEventoVenc;
  double total = 0;
  for (recibos.First(); !recibos.Eof(); recibos.Next()) {
    if (recibos.Fields(ixFeriasEventoVencCODIGOEVENTO).AsInteger() == codigo) {
      total = SomarValores(total, recibos.Fields(ixFeriasEventoVencVALOREVENTO).AsFloat());
    }
  }
  return total;
}

// Every receipt event as it is stored: its own value, no rounding, no sign,
// no zero test.
void TvelhrORTermoRescisaoCtroTrabSimul::ArmazenarRecibosFerias(TRubricaItem& rubrica, double& referencia) {
  TDataSet& recibos = *curFeriasEventoVenc;
  for (recibos.First(); !recibos.Eof(); recibos.Next()) {
    const std::string descricao = DescricaoRubrica(trct::item::kFeriasVencidas);
    const double quantidade = ReferenciaRubrica(trct::item::kFeriasVencidas, referencia);
    const int indice = rubrica.Armazenar(descricao, quantidade, FldValorEvento->AsFloat(), TTipoRubrica::Normal);
    GravarLogEvento(trct::item::kFeriasVencidas, indice, 1);
  }
}

// The termination event's signed, rounded amount split over the receipt
// events of the same event code; `total` is their sum (greater than 0).
void TvelhrORTermoRescisaoCtroTrabSimul::DividirFeriasVencidas(TRubricaItem& rubrica, double valor, int sinal,
                                                               double total, double& referencia) {
  const int32_t codigo = FldCodigoEvento->AsInteger();
  TDataSet& recibos = *curFeriasEventoVenc;
  double distribuido = 0;
  for (recibos.First(); !recibos.Eof(); recibos.Next()) {
    if (recibos.Fields(ixFeriasEventoVencCODIGOEVENTO).AsInteger() != codigo) continue;
    const double parcela =
        RoundValor(valor * Dividir(recibos.Fields(ixFeriasEventoVencVALOREVENTO).AsFloat(), total), 2);
    distribuido = SomarValores(distribuido, parcela);
    const std::string descricao = DescricaoRubrica(trct::item::kFeriasVencidas);
    const double quantidade = ReferenciaRubrica(trct::item::kFeriasVencidas, referencia);
    GravarLogEvento(trct::item::kFeriasVencidas,
                    rubrica.Armazenar(descricao, quantidade, parcela, TTipoRubrica::Normal), sinal);
  }
  // The walk leaves the receipts on their last row: the remainder is
  // described for that row's period.
  const std::string descricao = DescricaoRubrica(trct::item::kFeriasVencidas);
  const double quantidade = ReferenciaRubrica(trct::item::kFeriasVencidas, referencia);
  GravarLogEvento(trct::item::kFeriasVencidas,
                  rubrica.Armazenar(descricao, quantidade, SomarValores(valor, -distribuido), TTipoRubrica::Normal),
                  sinal);
}
