// What the panel shows of a print: the messages grouped by heading with
// each contract once (however many copies repeated it), the summary of the
// selection, and the name and title of the PDF.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/framework/message_list_frame.h"

namespace trct {

// [{heading, kind, lines: [{company, contract, text, kind, copies}]}]: a
// line repeated for each copy of a contract's forms is listed once, with
// the number of times the run reported it.
nlohmann::json GroupedMessages(const MessageListFrame& frame);

// Contracts the messages name (distinct company and contract).
int ContractsWithMessages(const nlohmann::json& groups);

// "N contrato(s) selecionado(s), M impresso(s), K retido(s)": retained are
// the selected contracts that got no page.
std::string PrintSummary(int selected, int printed);

// The download name and the document title from the documents the pages
// named ("<company>-<contract>"): "trct-1-101-106.pdf" and "TRCT — empresa
// 1, contratos 101 a 106"; without documents, "trct.pdf" and "TRCT".
std::string DownloadName(const std::set<std::string>& documents);
std::string DocumentTitle(const std::set<std::string>& documents);

}  // namespace trct
