// Line items: which TRCT item a termination event feeds, and the per-item
// rules the group builder applies while it fills a group.
//
// Every payroll event carries a Homolognet code. Codes of 30050 and above
// are official codes and name the item directly (the item number plus
// 30000); the older codes 1 to 36 and 10000 to 10013 are translated by a
// table; any other code is unclassified and goes to "other earnings" (item
// 95) or "other deductions" (item 115), by the list being built and by the
// event's kind. On top of the classification: the items listed even without
// a value, the items dropped when empty, the two fixed sub-lines of the
// social-security and income-tax deductions (items 112 and 114), the
// quantity stored with each entry, and the reference kind of the night-shift
// item (55).
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/velhrsfuncoes.h"
#include "host/velutil.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

struct TraducaoHomolognet {
  int codigo;  // the event's older Homolognet code
  int item;    // the TRCT item, negative when the event subtracts; 0: no item
};

constexpr int kSemItem = 0;

// The older Homolognet codes and the item each feeds.
constexpr std::array<TraducaoHomolognet, 50> kTraducaoHomolognet = {{
    {1, kSemItem}, {2, kSemItem}, {3, kSemItem}, {4, 56},      {5, 50},      {6, 72},      {7, 51},      {8, 73},
    {9, 60},       {10, 74},      {11, 57},      {12, 55},     {13, 53},     {14, 54},     {15, 75},     {16, 76},
    {17, 52},      {18, 77},      {19, 78},      {20, 79},     {21, 80},     {22, 81},     {23, 82},     {24, 83},
    {25, 84},      {26, 85},      {27, 86},      {28, 87},     {29, 88},     {30, 89},     {31, 90},     {32, 91},
    {33, 92},      {34, 93},      {35, 50},      {36, 98},     {10000, 101}, {10001, 102}, {10002, -50}, {10003, 106},
    {10004, 108},  {10005, 107},  {10006, 109},  {10007, 105}, {10008, 104}, {10009, 113}, {10010, 110}, {10011, 115},
    {10012, 111},  {10013, 118},
}};

// PegarFolhaHoraDia: the time sheet is kept in hours.
constexpr int32_t kFolhaEmHoras = 1;

struct FaixaItens {
  int primeiro;
  int ultimo;
};

// The items stored even without a value: in the main-items display mode,
// and in every other mode.
constexpr std::array<FaixaItens, 2> kSempreListadosPrincipais = {{{50, 50}, {99, 99}}};
constexpr std::array<FaixaItens, 3> kSempreListadosTodos = {{{50, 66}, {68, 71}, {99, 105}}};

// The items left out of their list when no event feeds them: the
// indemnities of arts. 479 and 480 of the CLT and the payroll loan.
const std::vector<int32_t> kDescartadosSeVazios = {61, 104, 105};

// Structures of the 13th-salary events whose quantity (twelfths) is the
// event's REFEREVENTO, and the structure groups whose quantity is its
// BASEEVENTO.
const std::vector<std::string> kEstruturas13PorReferencia = {
    "05.12.01.01", "05.12.07.01", "04.01.01.01", "04.01.07.01", "04.02.01.01", "04.02.07.01",
};
const std::vector<std::string> kGrupos13PorBase = {"05.12.07", "05.12.08", "04.01.09"};
constexpr std::size_t kTamanhoGrupoEstrutura = 8;

// The night-shift event whose EVENTOREFER gives item 55 its reference kind.
const char* const kEstruturaAdicionalNoturno = "01.01.11.04";

const char* const kSubLinha13Salario = "S/13º Salário";

template <std::size_t N>
bool NaFaixa(int item, const std::array<FaixaItens, N>& faixas) {
  for (const auto& faixa : faixas) {
    if (item >= faixa.primeiro && item <= faixa.ultimo) return true;
  }
  return false;
}

// The translation table laid out by code: the older codes form two runs of
// consecutive numbers (1 to 36 and 10000 to 10013), so the item of a code is
// found by its position in its run. A code of neither run is not in the
// table.
struct FaixaTraducao {
  int primeiro;
  int ultimo;
};
constexpr std::array<FaixaTraducao, 2> kFaixasTraducao = {{{1, 36}, {10000, 10013}}};
constexpr int kCodigosTraduzidos = 36 + 14;
static_assert(kCodigosTraduzidos == static_cast<int>(kTraducaoHomolognet.size()));

// True when the table holds exactly the codes of the runs, in run order:
// checked at compile time, so the lookup by position finds what a search of
// the table would.
constexpr bool TabelaPorFaixas() {
  size_t i = 0;
  for (const auto& faixa : kFaixasTraducao) {
    for (int codigo = faixa.primeiro; codigo <= faixa.ultimo; ++codigo, ++i) {
      if (i >= kTraducaoHomolognet.size() || kTraducaoHomolognet[i].codigo != codigo) return false;
    }
  }
  return i == kTraducaoHomolognet.size();
}
static_assert(TabelaPorFaixas());

// The position in kTraducaoHomolognet of an older code; -1 when the code is
// not in the table.
int PosicaoTraducao(int codigoHomolognet) {
  int inicio = 0;
  for (const auto& faixa : kFaixasTraducao) {
    if (codigoHomolognet >= faixa.primeiro && codigoHomolognet <= faixa.ultimo) {
      return inicio + (codigoHomolognet - faixa.primeiro);
    }
    inicio += faixa.ultimo - faixa.primeiro + 1;
  }
  return -1;
}

// The item code the event's Homolognet code names, signed; 0 when none.
int ItemDoCodigo(int codigoHomolognet, bool deducoes) {
  const int posicao = PosicaoTraducao(codigoHomolognet);
  if (posicao >= 0) return kTraducaoHomolognet[static_cast<size_t>(posicao)].item;
  if (codigoHomolognet >= trct::item::kPrimeiraVerba) return codigoHomolognet - trct::item::kDeslocamentoCodigoOficial;
  return deducoes ? trct::item::kOutrasDeducoes : trct::item::kOutrasVerbas;
}

}  // namespace

int TvelhrORTermoRescisaoCtroTrabSimul::SinalEventoRubrica(int codigoHomolognet, int item) const {
  const int m = ItemDoCodigo(codigoHomolognet, FRubricaDeducoes);
  if (m == kSemItem || std::abs(m) != item) return 0;
  const int sinal = m > 0 ? 1 : -1;
  if (m != trct::item::kOutrasDeducoes && m != trct::item::kOutrasVerbas) return sinal;

  // "Other" items take only the events of their own kind.
  const int32_t tipo = FldTipoEvento->IsNull() ? 0 : FldTipoEvento->AsInteger();
  if (m == trct::item::kOutrasDeducoes &&
      (tipo == trct::evento::kTipoProvento || tipo == trct::evento::kTipoProventoBase))
    return 0;
  if (m == trct::item::kOutrasVerbas && tipo == trct::evento::kTipoDesconto) return 0;
  return sinal;
}

// True when some code names the item (for the "other" items, whatever the
// event's kind): the events of no other code can feed it.
bool TvelhrORTermoRescisaoCtroTrabSimul::ItemComEventos(const std::vector<int32_t>& codigos, int item) const {
  for (const int32_t codigo : codigos) {
    const int m = ItemDoCodigo(codigo, FRubricaDeducoes);
    if (m != kSemItem && std::abs(m) == item) return true;
  }
  return false;
}

bool TvelhrORTermoRescisaoCtroTrabSimul::RubricaSempreListada(int item) const {
  return FExibir == trct::exibir::kItensPrincipais ? NaFaixa(item, kSempreListadosPrincipais)
                                                   : NaFaixa(item, kSempreListadosTodos);
}

bool TvelhrORTermoRescisaoCtroTrabSimul::RubricaDescartadaSeVazia(int item) {
  return InIntArray(item, kDescartadosSeVazios);
}

void TvelhrORTermoRescisaoCtroTrabSimul::PrepararRubrica13Salario(TRubricaItem& rubrica) const {
  if (rubrica.Codigo != trct::item::kPrevidenciaSocial && rubrica.Codigo != trct::item::kIrrf) return;
  // The deduction on the salary first (its description is empty), then the
  // one on the 13th salary; events add into these two lines by description.
  rubrica.Armazenar("", 0, 0, TTipoRubrica::Normal);
  rubrica.Armazenar(kSubLinha13Salario, 0, 0, TTipoRubrica::Normal);
}

double TvelhrORTermoRescisaoCtroTrabSimul::ReferenciaRubrica(int item, double& referencia) const {
  if (item == trct::item::kSaldoSalario) {
    const int32_t folha = PegarFolhaHoraDia(FRepDataSet->Fields(ixFolhaHoraDia).AsInteger(),
                                            FRepDataSet->Fields(ixTipoSalario).AsInteger());
    return folha == kFolhaEmHoras ? FldReferEvento->AsFloat() : FldBaseEvento->AsFloat();
  }
  if (item == trct::item::k13SalarioProporcional) {
    // The twelfths of the 13th salary come from the first event that carries
    // them; every later event of the item adds nothing to the quantity.
    if (referencia > 0) return 0;
    const std::string estrutura = curRescisaoEvento->Fields(ixRescisaoEventoCodigoEstrut).AsString();
    if (InStrArray(estrutura, kEstruturas13PorReferencia)) {
      referencia = FldReferEvento->AsFloat();
      return referencia;
    }
    if (InStrArray(estrutura.substr(0, kTamanhoGrupoEstrutura), kGrupos13PorBase)) {
      referencia = FldBaseEvento->AsFloat();
      return referencia;
    }
    return 0;
  }
  return FldReferEvento->AsFloat();
}

void TvelhrORTermoRescisaoCtroTrabSimul::DefinirTipoReferencia55(TRubricaItem& rubrica) const {
  if (rubrica.Codigo != trct::item::kAdicionalNoturno) return;
  const TDataSet& evento = *curRescisaoEvento;
  if (evento.Fields(ixRescisaoEventoCodigoEventoHomolog).AsInteger() !=
      trct::item::CodigoOficial(trct::item::kAdicionalNoturno))
    return;
  if (evento.Fields(ixRescisaoEventoCodigoEstrut).AsString() != kEstruturaAdicionalNoturno) return;
  rubrica.TipoReferencia = FldEventoRefer->AsInteger();
}
