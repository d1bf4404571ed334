/*
 * Supplies the names, section groups and amount text the form's printing steps share; each group
 * is a static built on first call and returned by reference.
 */
#include "report/form_template.h"

#include "host/sysutils.h"

namespace trct::form {

std::string VariavelTexto(int coluna) { return "C" + std::to_string(coluna); }
// Column 2 pairs C2 with C5.
std::string VariavelValor(int coluna) { return "C" + std::to_string(coluna + kColunasGrade); }

const std::vector<int>& GrupoLinha() {
  static const std::vector<int> group = {kSecaoLinhaItens, 1};
  return group;
}

// Heading and one row are tested together, so the heading does not end a page alone.
const std::vector<int>& GrupoCabecalhoDeducoes() {
  static const std::vector<int> group = {kSecaoCabecalhoTabela, 1, kSecaoLinhaItens, 1};
  return group;
}

const std::vector<int>& GrupoTotal() {
  static const std::vector<int> group = {kSecaoTotal, 1};
  return group;
}

std::string TextoValor(double valor) { return FormatFloat("#,##0.00", valor); }

}  // namespace trct::form
