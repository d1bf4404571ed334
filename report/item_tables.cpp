// The item tables of the form: earnings ("VERBAS RESCISÓRIAS") and
// deductions ("DEDUÇÕES").
//
// Each table is a grid three entries wide held in the report variables
// C1 .. C6 (an entry's text in column n, its amount in column n + 3).
// GravaRubrica writes one entry of a line-item group into the current
// column and moves on; passing the third column prints the row (section 10)
// and empties the grid. A table is: its heading (section 9), its rows, the
// partial last row, the balancing blank rows, then the totals row
// (section 11), which shows its label and the table's total in the third
// column. Item 99 belongs to neither list: it is written from the second
// column of the earnings totals row, so a single entry of it prints beside
// "TOTAL BRUTO".
//
// Before every row and every totals row the report is asked whether the
// section still fits on the page; when it does not, the page is ended and
// the continuation heading (section 13) printed, and before an item row the
// table's heading again. The deductions table checks room for its heading
// and one row before it starts.
//
// The balancing aims at ten earnings rows and four deductions rows: a table
// that needs fewer rows is filled with blank rows, and when one table
// overflows the other fills what is left of fourteen rows in all. Blank rows
// are printed only in display modes 3 and 4.
#include <memory>
#include <string>
#include <utility>

#include "host/sysutils.h"
#include "host/velutil.h"
#include "report/exact_total.h"
#include "report/form_template.h"
#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "report/vocabulario.h"

namespace {

constexpr int kLinhasVerbas = 10;   // earnings rows the balancing aims at
constexpr int kLinhasDeducoes = 4;  // deductions rows the balancing aims at
constexpr int kColunaItem99 = 2;

const char* const kTituloVerbas = "DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS";
const char* const kTituloCurtoVerbas = "VERBAS RESCISÓRIAS";
const char* const kColunasVerbas = "Rubrica";
const char* const kTituloDeducoes = "DISCRIMINAÇÃO DAS DEDUÇÕES";
const char* const kTituloCurtoDeducoes = "DEDUÇÕES";
const char* const kColunasDeducoes = "Desconto";
const char* const kRotuloTotalBruto = "TOTAL BRUTO";
const char* const kRotuloTotalDeducoes = "TOTAL DEDUÇÕES";

const char* const kTextoZero = "0,00";

// Writes an amount into a grid variable: empty on a blank form; otherwise
// "#,##0.00", and empty again when zeros are not listed and the variable
// reads "0,00".
void EscreverValor(TvelpqPowerParam& params, const std::string& variavel, double valor, bool emBranco,
                   bool omitirZerados) {
  if (emBranco) {
    params.SetValues(variavel, "");
    return;
  }
  params.SetValues(variavel, trct::form::TextoValor(valor));
  if (omitirZerados && SameText(params.GetValues(variavel), kTextoZero)) params.SetValues(variavel, "");
}

void EscreverCabecalho(TvelpqPowerParam& params, const char* titulo, const char* tituloCurto, const char* colunas) {
  params.SetValues(trct::form::kTituloTabela, titulo);
  params.SetValues(trct::form::kTituloCurtoTabela, tituloCurto);
  params.SetValues(trct::form::kTituloColunas, colunas);
}

}  // namespace

void TvelhrORTermoRescisaoCtroTrabSimul::CalcularLinhasEmBranco() {
  const int verbas = FLinhasVerbas;
  const int deducoes = FLinhasDeducoes;
  const bool verbasCabem = verbas <= kLinhasVerbas;
  const bool deducoesCabem = deducoes <= kLinhasDeducoes;
  const int sobra = kLinhasVerbas + kLinhasDeducoes - (verbas + deducoes);
  if (verbasCabem && deducoesCabem) {
    FQtdeLinhasVerbas = kLinhasVerbas - verbas;
    FQtdeLinhasDeducoes = kLinhasDeducoes - deducoes;
  } else if (!verbasCabem && !deducoesCabem) {
    FQtdeLinhasVerbas = 0;
    FQtdeLinhasDeducoes = 0;
  } else if (!verbasCabem) {
    FQtdeLinhasVerbas = 0;
    FQtdeLinhasDeducoes = sobra;
  } else {
    FQtdeLinhasVerbas = sobra;
    FQtdeLinhasDeducoes = 0;
  }
}

void TvelhrORTermoRescisaoCtroTrabSimul::LimparColunas() {
  FColuna = 1;
  TvelpqPowerParam& params = FRep->GetParams();
  for (int coluna = 1; coluna <= trct::form::kColunasGrade; ++coluna) {
    params.SetValues(trct::form::VariavelTexto(coluna), "");
    params.SetValues(trct::form::VariavelValor(coluna), "");
  }
}

void TvelhrORTermoRescisaoCtroTrabSimul::GravaRubrica(const TRubricaItem& _ARubricaItem, int _AIndex) {
  const double valor = _ARubricaItem.Itens.at(static_cast<size_t>(_AIndex)).Valor;
  TvelpqPowerParam& params = FRep->GetParams();
  params.SetValues(trct::form::VariavelTexto(FColuna), TextoLinhaRubrica(_ARubricaItem, _AIndex));
  EscreverValor(params, trct::form::VariavelValor(FColuna), valor, FEmBranco, FListarZerados);
  FTotal = SomarValores(FTotal, valor);
  trct::form::RequireExactTotal(FTotal, EmpresaAtual(), ContratoAtual(), "o total dos itens");
  AvancarColuna();
}

void TvelhrORTermoRescisaoCtroTrabSimul::AvancarColuna() {
  ++FColuna;
  if (FColuna > trct::form::kColunasGrade) ImprimirLinha();
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirLinha() {
  FColuna = 1;
  if (!FRep->CanPrintSection(trct::form::GrupoLinha())) {
    RepEndOfPage(true);
    RepPrintSection(trct::form::kSecaoCabecalhoPagina);
    RepPrintSection(trct::form::kSecaoCabecalhoTabela);
  }
  RepPrintSection(trct::form::kSecaoLinhaItens);
  LimparColunas();
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirRubricas(const TListaRubricas& lista) {
  for (const auto& rubrica : lista) {
    if (!rubrica) continue;
    for (int i = 0; i < rubrica->Count(); ++i) {
      GravaRubrica(*rubrica, i);
      GravarLogTotal(i + 1, rubrica->Itens.at(static_cast<size_t>(i)).Valor);
    }
  }
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirRubricasVerbas() {
  if (FRubricasVerbas) ImprimirRubricas(*FRubricasVerbas);
  if (FColuna > 1) ImprimirLinha();
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirRubricasDeducoes() {
  if (FRubricasDeducoes) ImprimirRubricas(*FRubricasDeducoes);
  if (FColuna > 1) ImprimirLinha();
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirLinhasEmBranco(int quantidade) {
  if (FColuna > 1) ImprimirLinha();
  if (!trct::exibir::CompletaComLinhasEmBranco(FExibir)) return;
  for (int i = 0; i < quantidade; ++i) ImprimirLinha();
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirRubrica99() {
  FColuna = kColunaItem99;
  if (!CDS(*curEventoHomolog).FindKey({Variant(trct::item::CodigoOficial(trct::item::kAjusteSaldoDevedor))})) return;
  TListaRubricas item99;
  if (std::unique_ptr<TRubricaItem> rubrica = CriarRubrica(trct::item::CodigoOficial(trct::item::kAjusteSaldoDevedor)))
    item99.push_back(std::move(rubrica));
  ImprimirRubricas(item99);
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirTotal(const std::string& rotulo) {
  if (!FRep->CanPrintSection(trct::form::GrupoTotal())) {
    RepEndOfPage(true);
    RepPrintSection(trct::form::kSecaoCabecalhoPagina);
  }
  TvelpqPowerParam& params = FRep->GetParams();
  params.SetValues(trct::form::VariavelTexto(trct::form::kColunasGrade), rotulo);
  EscreverValor(params, trct::form::VariavelValor(trct::form::kColunasGrade), FTotal, FEmBranco, FListarZerados);
  RepPrintSection(trct::form::kSecaoTotal);
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirVerbas() {
  LimparColunas();
  FTotal = 0;
  EscreverCabecalho(FRep->GetParams(), kTituloVerbas, kTituloCurtoVerbas, kColunasVerbas);
  RepPrintSection(trct::form::kSecaoCabecalhoTabela);
  ImprimirRubricasVerbas();
  FColuna = 1;
  ImprimirLinhasEmBranco(FQtdeLinhasVerbas);
  ImprimirRubrica99();
  ImprimirTotal(kRotuloTotalBruto);
  FTotalVerbas = FTotal;
}

void TvelhrORTermoRescisaoCtroTrabSimul::ImprimirDeducoes() {
  LimparColunas();
  FTotal = 0;
  if (!FRep->CanPrintSection(trct::form::GrupoCabecalhoDeducoes())) {
    RepEndOfPage(true);
    RepPrintSection(trct::form::kSecaoCabecalhoPagina);
  }
  EscreverCabecalho(FRep->GetParams(), kTituloDeducoes, kTituloCurtoDeducoes, kColunasDeducoes);
  RepPrintSection(trct::form::kSecaoCabecalhoTabela);
  ImprimirRubricasDeducoes();
  FColuna = 1;
  ImprimirLinhasEmBranco(FQtdeLinhasDeducoes);
  ImprimirTotal(kRotuloTotalDeducoes);
}
