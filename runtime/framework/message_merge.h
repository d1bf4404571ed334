// The message lists of consecutive parts of one run, as the run's own list.
//
// A run's list keeps its groups in the order their headings were first
// opened (a heading opened again, of the same text and kind, selects its
// group) and each group's lines in the order added. Merging the lists of
// the parts in the order of their contracts gives the same: a group joins
// the earlier group of the same heading, or comes after the groups already
// there, and its lines follow the lines already there.
#pragma once

#include <vector>

#include "host/messages.h"

namespace trct {

// Adds `later` (the list of the next part) to `into`.
void MergeMessageGroups(std::vector<TvelGrupoMensagem>& into, const std::vector<TvelGrupoMensagem>& later);

}  // namespace trct
