// Hashing a text eight bytes at a time: the pieces a look-up by text uses
// where it hashes every text it is asked (the name index, the fit memory).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace trct {

// Up to eight bytes of `text` from `at`, the missing ones zero. Whole
// words are copied at once, the last one of a long text overlapping the one
// before it and shifted; a copy of a length known only at run time would
// cost more than the rest of the look-up.
inline uint64_t LoadWord(std::string_view text, std::size_t at) {
  uint64_t word = 0;
  const std::size_t left = text.size() - at;
  if (left >= 8) {
    std::memcpy(&word, text.data() + at, 8);
  } else if (text.size() >= 8) {
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    if constexpr (std::endian::native == std::endian::little) {
      word >>= 8 * (8 - left);
    } else {
      word <<= 8 * (8 - left);
    }
  } else {
    for (std::size_t i = 0; i < left; ++i) word |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
  }
  return word;
}

// One word more into a hash.
inline uint64_t MixWord(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// The text's words and its length into a hash.
inline uint64_t MixText(uint64_t hash, std::string_view text) {
  for (std::size_t at = 0; at < text.size(); at += 8) hash = MixWord(hash, LoadWord(text, at));
  return MixWord(hash, text.size());
}

}  // namespace trct
