// Font subsets made once per set of glyphs: the same glyphs of the same
// font give the same subset, so a print that writes a file per contract
// makes each font's objects only for the glyph sets it has not met yet.
//
// The cache holds what an embedded font's objects draw from its glyphs
// alone, by font number, glyph ids and their characters: the compressed
// font program (as the document's stream writes it), the widths array, the
// compressed ToUnicode map, the subset's name and its font descriptor. It
// is shared by the threads of the process and locks; a subset is made
// outside the lock, so two threads that need the same new one may both make
// it (the same bytes). Memory is bounded by two generations of kMaxSubsets subsets, as
// the shaper's text cache: a subset met in the older moves to the newer. A
// contract's file holds a few kilobytes of each font; the glyphs of a
// document are rounded up to whole groups of letters (see pdf_fonts.cpp),
// and 10,000 contracts of the synthetic batch met 3 glyph sets.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace trct {

class FontSubsetCache {
 public:
  static constexpr std::size_t kMaxSubsets = 256;

  struct Key {
    int font = 0;
    std::vector<std::uint32_t> glyphs;                           // in order
    std::vector<std::pair<std::uint32_t, char32_t>> characters;  // of the glyphs with their own, by glyph id
    auto operator<=>(const Key&) const = default;
  };
  struct Subset {
    std::string program;     // compressed
    std::string widths;      // the /W array
    std::string toUnicode;   // compressed
    std::string name;        // "ABCDEF+PostScriptName"
    std::string descriptor;  // the font descriptor up to its font file's object number
  };
  using Kept = std::shared_ptr<const Subset>;

  // The one cache of the process.
  static FontSubsetCache& Instance();

  // The subset for `key`, made by `make` when it is not kept.
  Kept Get(const Key& key, const std::function<Subset()>& make);

 private:
  std::mutex mutex_;
  std::map<Key, Kept> newer_;
  std::map<Key, Kept> older_;
};

}  // namespace trct
