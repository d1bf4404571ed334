// The earnings and deductions lists of the contract being printed: one
// group per official item of the list's code range, in official-code order,
// with the entry and row counts the item tables balance with. Rebuilt for
// every copy of the form; the previous list is released only once the new
// one is complete.
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

constexpr int kEntradasPorLinha = 3;

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::MontarVerbas() {
  FRubricaDeducoes = false;
  MontarLista(trct::item::kPrimeiraVerba, trct::item::kUltimaVerba, FRubricasVerbas, FQuantVerbas, FLinhasVerbas);
}

void TvelhrORTermoRescisaoCtroTrabSimul::MontarDeducoes() {
  FRubricaDeducoes = true;
  MontarLista(trct::item::kPrimeiraDeducao, trct::item::kUltimaDeducao, FRubricasDeducoes, FQuantDeducoes,
              FLinhasDeducoes);
}

// Rebuilds a list from the official items of a code range. The range is
// cancelled on every exit, so the official items are whole again for the
// item-99 lookup and the next build; a failed build leaves the old list.
void TvelhrORTermoRescisaoCtroTrabSimul::MontarLista(int primeiro, int ultimo, std::unique_ptr<TListaRubricas>& lista,
                                                     int& quantidade, int& linhas) {
  TvelClientDataSet& oficiais = CDS(*curEventoHomolog);
  oficiais.SetRange({Variant(primeiro)}, {Variant(ultimo)});
  try {
    lista = CriarListaRubricas();
    quantidade = QuantidadeItens(*lista);
    linhas = QuantidadeLinhas(quantidade);
  } catch (...) {
    oficiais.CancelRange();
    throw;
  }
  oficiais.CancelRange();
}

std::unique_ptr<TListaRubricas> TvelhrORTermoRescisaoCtroTrabSimul::CriarListaRubricas() {
  auto lista = std::make_unique<TListaRubricas>();
  TDataSet& oficiais = *curEventoHomolog;
  for (oficiais.First(); !oficiais.Eof(); oficiais.Next()) {
    auto rubrica = CriarRubrica(oficiais.Fields(ixEventoHomologCODIGOEVENTOHOMOLOGNET).AsInteger());
    if (rubrica) lista->push_back(std::move(rubrica));
  }
  CDS(oficiais).CancelRange();
  return lista;
}

int TvelhrORTermoRescisaoCtroTrabSimul::QuantidadeItens(const TListaRubricas& lista) {
  int quantidade = 0;
  for (const auto& rubrica : lista) quantidade += rubrica->Count();
  return quantidade;
}

int TvelhrORTermoRescisaoCtroTrabSimul::QuantidadeLinhas(int quantidade) {
  return quantidade / kEntradasPorLinha + (quantidade % kEntradasPorLinha > 0 ? 1 : 0);
}
