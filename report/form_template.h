// What the TRCT report definition must offer the report class: the numbered
// sections, the report variables, the two printable objects, the page-fit
// groups and the amount texts. The layout itself belongs to the definition;
// this is the one place that names what the class prints into it.
//
// One form copy prints, in order: 8 (identification), 9 (earnings heading),
// 10 per three earnings entries, the balancing blank 10s, 11 (gross total),
// 9 (deductions heading), 10s, 11 (deductions total), 11 (net value) and,
// below display mode 4, 12 (signature). A row that does not fit is preceded
// by a page end, 13 and, inside a table, 9 again.
#pragma once

#include <string>
#include <vector>

namespace trct::form {

// Sections.
inline constexpr int kSecaoIdentificacao = 8;     // identification block, first of every copy
inline constexpr int kSecaoCabecalhoTabela = 9;   // heading of an item table
inline constexpr int kSecaoLinhaItens = 10;       // one grid row: three entries, text and amount each
inline constexpr int kSecaoTotal = 11;            // totals row: label in C3, amount in C6
inline constexpr int kSecaoAssinatura = 12;       // signature block
inline constexpr int kSecaoCabecalhoPagina = 13;  // heading of a page the report itself started

// Report variables.
inline constexpr const char* kInscricaoEmpregador = "R0";
inline constexpr const char* kNomeEmpregador = "R1";
inline constexpr const char* kCodigoEntidade = "RCodigoEntid";
inline constexpr const char* kNomeEntidade = "RNomeEntid";
inline constexpr const char* kCodigoSaque = "RCodigoSaque";
inline constexpr const char* kPensaoJudicial = "RPensaoJudicial";
inline constexpr const char* kPensaoJudicialFgts = "RPensaoJudicialFGTS";
inline constexpr const char* kTituloTabela = "CAB1";
inline constexpr const char* kTituloCurtoTabela = "CAB2";
inline constexpr const char* kTituloColunas = "CAB3";
inline constexpr int kColunasGrade = 3;
// Grid column n (1 to 3): its text goes to "C" + n, its amount to "C" + (n + 3).
std::string VariavelTexto(int coluna);
std::string VariavelValor(int coluna);

// Printable objects and their properties.
inline constexpr const char* kEtiquetaCabecalho = "EtiCabecalho";
inline constexpr const char* kPropriedadeAlinhamento = "Alignment";
inline constexpr const char* kAlinhamentoEsquerda = "velpqaLeftJustify";
inline constexpr const char* kAlinhamentoCentro = "velpqaCenter";
inline constexpr const char* kEtiquetaAssinaturaFunc = "EtqAssinaturaFunc";
inline constexpr const char* kPropriedadeHabilitado = "Enabled";

// Page-fit groups, as pairs (section, 1) for CanPrintSection.
const std::vector<int>& GrupoLinha();              // before every item row
const std::vector<int>& GrupoCabecalhoDeducoes();  // before the deductions heading
const std::vector<int>& GrupoTotal();              // before every totals row

// An amount as the form writes it: "#,##0.00" with Brazilian separators;
// zero is "0,00" (never "-0,00").
std::string TextoValor(double valor);

}  // namespace trct::form
