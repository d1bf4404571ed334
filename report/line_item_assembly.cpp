// Line-item assembly: the group of one official TRCT item for the contract
// being printed.
//
// The group's title comes from the official item's row; its entries from
// the contract's termination events that belong to the item (or, for the
// due vacations of a termination paid from the vacation receipts, from
// those receipts). Every event is signed and rounded to cents; entries of
// equal description add up, so an item prints one line per description.
// Every stored event goes to the calculation log.
#include "host/velutil.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

std::unique_ptr<TRubricaItem> TvelhrORTermoRescisaoCtroTrabSimul::CriarRubrica(int _ACodigoHomolognet) {
  const int item = _ACodigoHomolognet - trct::item::kDeslocamentoCodigoOficial;
  auto rubrica = std::make_unique<TRubricaItem>(item);
  rubrica->Descricao = curEventoHomolog->Fields(ixEventoHomologDESCREVENTOHOMOLOGNET).AsString();
  PrepararRubrica13Salario(*rubrica);
  double referencia = 0;
  FUltimaRubrica = 0;
  if (item == trct::item::kHorasExtras) rubrica->SepararHoraExtra = FSepararEvHoraExtra == 1;

  if (FEmBranco) {
    rubrica->Armazenar(DescricaoRubrica(item), 0, 0, TTipoRubrica::Normal);
  } else if (FeriasVencidasDoRecibo(item)) {
    VincularEventoAtual(*curFeriasEventoVenc, true);
    ArmazenarRecibosFerias(*rubrica, referencia);
  } else {
    VincularEventoAtual(*curRescisaoEvento, false);
    ArmazenarEventosRescisao(*rubrica, referencia);
  }

  if (rubrica->Count() == 0 && RubricaDescartadaSeVazia(item)) return nullptr;
  if (rubrica->Count() == 0 && RubricaSempreListada(item)) rubrica->Armazenar("", 0, 0, TTipoRubrica::Normal);
  return rubrica;
}

const std::vector<int32_t>& TvelhrORTermoRescisaoCtroTrabSimul::CodigosEventos() {
  if (!FCodigosEventosLidos) {
    FCodigosEventos.clear();
    TDataSet& eventos = *curRescisaoEvento;
    const TField& codigo = eventos.Fields(ixRescisaoEventoCodigoEventoHomolog);
    for (eventos.First(); !eventos.Eof(); eventos.Next()) FCodigosEventos.push_back(codigo.AsInteger());
    FCodigosEventosLidos = true;
  }
  return FCodigosEventos;
}

// The contract's termination events that belong to the group's item, in the
// cursor's order (calculation factor, then event code). An item that no
// event's code names is left at once: no event of it would be stored.
void TvelhrORTermoRescisaoCtroTrabSimul::ArmazenarEventosRescisao(TRubricaItem& rubrica, double& referencia) {
  const int item = rubrica.Codigo;
  const std::vector<int32_t>& codigos = CodigosEventos();
  if (!ItemComEventos(codigos, item)) return;
  TDataSet& eventos = *curRescisaoEvento;
  size_t passo = 0;
  for (eventos.First(); !eventos.Eof(); eventos.Next(), ++passo) {
    const int sinal = SinalEventoRubrica(codigos.at(passo), item);
    if (sinal == 0) continue;
    const double valor = RoundValor(FldValorEvento->AsFloat() * sinal, 2);
    if (valor == 0 && !RubricaSempreListada(item)) continue;

    double totalRecibos = 0;
    if (item == trct::item::kFeriasVencidas) {
      totalRecibos = TotalFeriasVencidasEvento();
      curFeriasEventoVenc->Last();
    }
    if (item == trct::item::kAdicionalNoturno) DefinirTipoReferencia55(rubrica);

    if (totalRecibos > 0) {
      DividirFeriasVencidas(rubrica, valor, sinal, totalRecibos, referencia);
    } else {
      const std::string descricao = DescricaoRubrica(item);
      const double quantidade = ReferenciaRubrica(item, referencia);
      GravarLogEvento(item, rubrica.Armazenar(descricao, quantidade, valor, TTipoRubrica::Normal), sinal);
    }
  }
}
