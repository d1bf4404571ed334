/*
 * Folds one message list into another, matching groups on heading text and kind together.
 */
#include "runtime/framework/message_merge.h"

#include <algorithm>

namespace trct {

void MergeMessageGroups(std::vector<TvelGrupoMensagem>& into, const std::vector<TvelGrupoMensagem>& later) {
  for (const TvelGrupoMensagem& group : later) {
    // The search also covers groups appended earlier in this call, so a heading repeated within
    // `later` still ends up as one group.
    auto same = std::find_if(into.begin(), into.end(), [&](const TvelGrupoMensagem& earlier) {
      return earlier.titulo == group.titulo && earlier.tipo == group.tipo;
    });
    if (same == into.end()) {
      into.push_back(group);
    } else {
      same->linhas.insert(same->linhas.end(), group.linhas.begin(), group.linhas.end());
    }
  }
}

}  // namespace trct
