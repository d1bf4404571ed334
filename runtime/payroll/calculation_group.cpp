// The companies of a run: those of a calculation group, narrowed by the
// user's company selection, in interval notation.
//
// Group 0 means no group: the selection stands as typed (trimmed), and an
// empty selection means every company. For a group the result is never
// empty, since the empty text would mean every company of the database: a
// group without any company left raises Exception instead.
#include <algorithm>

#include "host/sysutils.h"
#include "host/velutildb.h"
#include "runtime/data/database.h"
#include "runtime/payroll/interval_notation.h"

namespace {

std::vector<int64_t> CompaniesOfGroup(int grupo, bool somenteAtivas) {
  std::string sql = "SELECT E.CODIGOEMPRESA FROM EMPRESA E WHERE E.CODIGOGRUPOCALC = :pCodigoGrupoCalc";
  if (somenteAtivas) sql += " AND E.ATIVA = 1";
  sql += " ORDER BY E.CODIGOEMPRESA";
  const trct::QueryResult result = trct::DefaultDatabase().Query(sql, {Variant(grupo)});
  std::vector<int64_t> companies;
  for (const auto& row : result.rows) companies.push_back(row.at(0).AsInt64());
  return companies;
}

bool Selected(int64_t company, const std::vector<trct::IntervalItem>& selection) {
  return std::any_of(selection.begin(), selection.end(), [company](const trct::IntervalItem& item) {
    return company >= item.first && company <= item.last;
  });
}

}  // namespace

std::string EmpresasGrupoCalculo(int grupo, const std::string& empresas, bool somenteAtivas) {
  const std::string selection = Trim(empresas);
  if (grupo == 0) return selection;
  if (grupo < 0) throw Exception("Grupo de cálculo " + std::to_string(grupo) + " inválido.");

  const std::vector<trct::IntervalItem> selected =
      selection.empty() ? std::vector<trct::IntervalItem>{} : trct::ParseIntervalNotation(selection);
  std::vector<trct::IntervalItem> companies;
  for (int64_t company : CompaniesOfGroup(grupo, somenteAtivas)) {
    if (selected.empty() || Selected(company, selected)) companies.push_back({company, company});
  }
  if (companies.empty()) {
    std::string reason = "O grupo de cálculo " + std::to_string(grupo) + " não tem empresa";
    if (somenteAtivas) reason += " ativa";
    if (!selection.empty()) reason += " entre as selecionadas (\"" + selection + "\")";
    throw Exception(reason + ".");
  }
  return trct::FormatIntervalNotation(trct::MergeIntervals(std::move(companies)));
}
