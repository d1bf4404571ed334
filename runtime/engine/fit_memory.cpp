// The fits the page engine has worked out (see fit_memory.h).
#include "runtime/engine/fit_memory.h"

#include <bit>

#include "runtime/rtl/word_hash.h"

namespace trct {

namespace {

uint64_t HashKey(const TextBox& box, std::string_view text) {
  uint64_t hash = MixWord(std::bit_cast<uint64_t>(box.width), std::bit_cast<uint64_t>(box.height));
  hash = MixWord(hash, std::bit_cast<uint64_t>(box.fontSize));
  // The flags share a word with the minimum size, flipping its lowest bits: bold alone 1, figure
  // alone 2, both 3.
  hash = MixWord(hash, std::bit_cast<uint64_t>(box.minFontSize) ^ (uint64_t{box.bold} | uint64_t{box.figure} << 1));
  return MixText(hash, text);
}

}  // namespace

FitMemory::FitMemory(std::size_t capacity) : fits_(capacity) {}

// The measurer is not in the key, so one memory must serve only measurers of equal metrics.
const FittedText& FitMemory::Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  const uint64_t hash = HashKey(box, text);
  if (const FittedText* found = fits_.Find(box, text, hash)) return *found;
  // FitText finishes before Add starts, so a throw there stores nothing.
  return fits_.Add(box, text, hash, FitText(text, box, measurer));
}

}  // namespace trct
