/*
 * Turns the outcome of a print into what the page shows. The run's messages become JSON groups in
 * which repeats are folded together, and that same JSON is then read back to count the contracts
 * concerned. The names of the printed documents are parsed into number pairs and sorted, and the
 * first and last pair give the PDF its file name and title. No state is kept between calls.
 */
#include "app/panel_print_result.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace trct {

namespace {

using Contract = std::pair<long long, long long>;  // company, contract

// The documents in numeric order; a name that is not "<company>-<contract>"
// is left out.
std::vector<Contract> Contracts(const std::set<std::string>& documents) {
  std::vector<Contract> contracts;
  for (const auto& name : documents) {
    // The first dash splits the name, and both halves must be digits to their end: "1-101" gives
    // (1, 101), while "1-101x" stops at 3 of 4 characters and is left out. A half with no number,
    // or one too large for long long, makes stoll throw and is left out too.
    const auto dash = name.find('-');
    if (dash == std::string::npos) continue;
    try {
      std::size_t used = 0;
      const long long company = std::stoll(name.substr(0, dash), &used);
      if (used != dash) continue;
      const std::string rest = name.substr(dash + 1);
      const long long contract = std::stoll(rest, &used);
      if (used != rest.size()) continue;
      contracts.emplace_back(company, contract);
    } catch (const std::exception&) {
      continue;  // not a document name of a contract
    }
  }
  // The set is in text order, where "1-1000" comes before "1-101"; sorting the pairs by number
  // makes front() and back() the true ends of the range.
  std::sort(contracts.begin(), contracts.end());
  return contracts;
}

}  // namespace

nlohmann::json GroupedMessages(const MessageListFrame& frame) {
  nlohmann::json groups = nlohmann::json::array();
  for (const auto& group : frame.Grupos()) {
    nlohmann::json lines = nlohmann::json::array();
    // Starts afresh for each group, so the same line under two headings is listed in both. The
    // kind is not part of the key: a repeat keeps the kind of its first occurrence.
    std::map<std::tuple<int, int, std::string>, std::size_t> seen;  // line -> its place in `lines`
    for (const auto& line : group.linhas) {
      const auto key = std::make_tuple(line.empresa, line.contrato, line.texto);
      const auto [place, fresh] = seen.emplace(key, lines.size());
      if (!fresh) {
        lines[place->second]["copies"] = lines[place->second]["copies"].get<int>() + 1;
        continue;
      }
      lines.push_back({{"text", line.texto},
                       {"kind", line.tipo == TvelLinhaMensagem::Tipo::Aviso ? "warning" : "inconsistency"},
                       {"company", line.empresa},
                       {"contract", line.contrato},
                       {"copies", 1}});
    }
    groups.push_back({{"heading", group.titulo}, {"kind", static_cast<int>(group.tipo)}, {"lines", lines}});
  }
  return groups;
}

int ContractsWithMessages(const nlohmann::json& groups) {
  std::set<Contract> contracts;
  for (const auto& group : groups) {
    for (const auto& line : group["lines"]) {
      contracts.emplace(line["company"].get<long long>(), line["contract"].get<long long>());
    }
  }
  return static_cast<int>(contracts.size());
}

std::string PrintSummary(int selected, int printed) {
  // Never negative: 6 selected and 5 printed give 1 retained, 2 selected and 3 printed give 0.
  const int retained = selected > printed ? selected - printed : 0;
  return std::to_string(selected) + " contrato(s) selecionado(s), " + std::to_string(printed) + " impresso(s), " +
         std::to_string(retained) + " retido(s)";
}

std::string DownloadName(const std::set<std::string>& documents) {
  const std::vector<Contract> contracts = Contracts(documents);
  if (contracts.empty()) return "trct.pdf";
  const Contract& first = contracts.front();
  const Contract& last = contracts.back();
  std::string name = "trct-" + std::to_string(first.first) + "-" + std::to_string(first.second);
  // The company is repeated when it changes: 1-106 to 2-3 gives "trct-1-106-2-3.pdf", and a single
  // contract gives "trct-1-101.pdf".
  if (last.first != first.first)
    name += "-" + std::to_string(last.first) + "-" + std::to_string(last.second);
  else if (last.second != first.second)
    name += "-" + std::to_string(last.second);
  return name + ".pdf";
}

std::string DocumentTitle(const std::set<std::string>& documents) {
  const std::vector<Contract> contracts = Contracts(documents);
  if (contracts.empty()) return "TRCT";
  const Contract& first = contracts.front();
  const Contract& last = contracts.back();
  if (first.first != last.first) {
    return "TRCT — empresas " + std::to_string(first.first) + " a " + std::to_string(last.first) + ", " +
           std::to_string(contracts.size()) + " contratos";
  }
  std::string title = "TRCT — empresa " + std::to_string(first.first) + ", ";
  if (first.second == last.second) return title + "contrato " + std::to_string(first.second);
  return title + "contratos " + std::to_string(first.second) + " a " + std::to_string(last.second);
}

}  // namespace trct
