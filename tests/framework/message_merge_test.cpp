// The message lists of consecutive parts of a run, merged, are the run's own
// list: for every way of cutting a run's contracts into parts.
#include "runtime/framework/message_merge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/framework/message_list_frame.h"

namespace {

// What one contract reports: headings opened (an empty text: a line
// before any heading) and lines under the heading opened last.
struct Report {
  const char* heading;
  TvelTipoMensagem kind;
  const char* line;  // null: the heading only
};

// Four contracts: one opens a heading and leaves it empty, one comes back to
// an earlier heading, one reports before any heading, one reports nothing.
const std::vector<std::vector<Report>> kContracts = {
    {{"Outras Inconsistências", TvelTipoMensagem::Inconsistencia, "Campo A sem valor."},
     {"Férias pendentes", TvelTipoMensagem::Pendencia, nullptr}},
    {{"Férias pendentes", TvelTipoMensagem::Pendencia, ""},
     {"Outras Inconsistências", TvelTipoMensagem::Inconsistencia, "Campo B sem valor."}},
    {{"Outras Inconsistências", TvelTipoMensagem::Pendencia, "mesmo título, outro tipo"}},
    {},
    {{"Férias pendentes", TvelTipoMensagem::Pendencia, ""}},
};

void Add(TvelAviso& avisos, std::size_t contract) {
  for (const Report& report : kContracts[contract]) {
    avisos.AddTituloMensagem(report.heading, report.kind);
    if (report.line != nullptr) avisos.AddAviso(report.line, 1, static_cast<int>(contract));
  }
}

std::string Listed(const std::vector<TvelGrupoMensagem>& groups) {
  std::string out;
  for (const auto& group : groups) {
    out += "[" + group.titulo + "/" + std::to_string(static_cast<int>(group.tipo)) + "]";
    for (const auto& line : group.linhas) out += " " + std::to_string(line.contrato) + ":" + line.texto;
    out += "\n";
  }
  return out;
}

TEST(MessageMerge, ThePartsMergedAreTheWholeRunsList) {
  TvelAviso whole;
  for (std::size_t c = 0; c < kContracts.size(); ++c) Add(whole, c);
  const std::string expected = Listed(whole.Grupos());
  // Every cut of the contracts into consecutive parts: bit c set, a part starts at contract c.
  for (unsigned cuts = 0; cuts < (1u << (kContracts.size() - 1)); ++cuts) {
    std::vector<TvelGrupoMensagem> merged;
    TvelAviso part;
    for (std::size_t c = 0; c < kContracts.size(); ++c) {
      if (c > 0 && (cuts & (1u << (c - 1))) != 0) {
        trct::MergeMessageGroups(merged, part.Grupos());
        part = TvelAviso();
      }
      Add(part, c);
    }
    trct::MergeMessageGroups(merged, part.Grupos());
    EXPECT_EQ(Listed(merged), expected) << "cuts " << cuts;
  }
}

}  // namespace
