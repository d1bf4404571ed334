// Hashing and comparing names without regard to ASCII case, for maps looked
// up by a name as given: a lookup hashes and compares the name in place,
// with no upper-case copy of it. Equality is that of SameText.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/sysutils.h"

namespace trct {

struct AsciiNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const noexcept {
    // FNV-1a over the upper-case bytes.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
  }
};

struct AsciiNameEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return SameText(a, b); }
};

}  // namespace trct
