/*
 * Finds the closest known name to a mistyped word by measuring its edit distance to each
 * candidate.
 */
#include "app/nearest_name.h"

#include <algorithm>

namespace trct {

size_t EditDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment over three rows of the table.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      // Two swapped neighbours cost one edit instead of two: "pirnt" is 1 away from "print".
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // Rotates the rows, leaving the newest in `previous`; with an empty `a` that is still the
    // initial row.
    before.swap(previous);
    previous.swap(current);
  }
  return previous[b.size()];
}

std::string NearestName(std::string_view word, const std::vector<std::string>& names) {
  std::string best;
  size_t bestDistance = 3;
  for (const auto& name : names) {
    const size_t distance = EditDistance(word, name);
    // Starting from 3 admits at most two edits, and a tie keeps the earlier name. "prnt" passes
    // for "print" (2 < 5); "me" fails for "man" (4 < 3).
    if (distance < bestDistance && distance * 2 < std::max(word.size(), name.size())) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace trct
