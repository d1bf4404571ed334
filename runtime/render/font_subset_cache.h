// Font subsets made once per set of glyphs: the same glyphs of the same
// font give the same subset bytes, so a print that writes a file per
// contract subsets each font only for the glyph sets it has not met yet.
//
// The cache holds the compressed font program (as the document's stream
// writes it) by font number and glyph ids. It is shared by the threads of
// the process and locks; a subset is made outside the lock, so two threads
// that need the same new one may both make it (the same bytes). Memory is
// bounded by two generations of kMaxSubsets subsets, as the shaper's text
// cache: a subset met in the older moves to the newer. A contract's file
// holds a few kilobytes of each font; 10,000 contracts of the synthetic
// batch met about 500 glyph sets, the 256 most common in 97% of the files.
#pragma once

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

  using Key = std::pair<int, std::vector<std::uint32_t>>;  // font, glyph ids in order
  using Bytes = std::shared_ptr<const std::string>;

  // The one cache of the process.
  static FontSubsetCache& Instance();

  // The subset for `key`, made by `make` when it is not kept.
  Bytes Get(const Key& key, const std::function<std::string()>& make);

 private:
  std::mutex mutex_;
  std::map<Key, Bytes> newer_;
  std::map<Key, Bytes> older_;
};

}  // namespace trct
