// The name a mistyped word most likely meant: "prnt" meant "print".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trct {

// The number of single-character insertions, deletions, substitutions and
// swaps of neighbours that turn `a` into `b`.
size_t EditDistance(std::string_view a, std::string_view b);

// The name of `names` nearest to `word`, when it is near enough to be a
// slip (at most two edits, and fewer than half the word); empty otherwise.
std::string NearestName(std::string_view word, const std::vector<std::string>& names);

}  // namespace trct
