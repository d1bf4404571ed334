// The fits the page engine has worked out (see fit_memory.h).
#include "runtime/engine/fit_memory.h"

#include <bit>

#include "runtime/rtl/word_hash.h"

namespace trct {

namespace {

uint64_t HashKey(const TextBox& box, std::string_view text) {
  uint64_t hash = MixWord(std::bit_cast<uint64_t>(box.width), std::bit_cast<uint64_t>(box.height));
  hash = MixWord(hash, std::bit_cast<uint64_t>(box.fontSize));
  hash = MixWord(hash, std::bit_cast<uint64_t>(box.minFontSize) ^ (uint64_t{box.bold} | uint64_t{box.figure} << 1));
  return MixText(hash, text);
}

}  // namespace

const FittedText& FitMemory::Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  const Probe probe{box, text, HashKey(box, text)};
  if (const auto found = newer_.find(probe); found != newer_.end()) return found->second;
  if (newer_.size() >= capacity_) {
    older_ = std::move(newer_);
    newer_ = {};
  }
  const auto old = older_.find(probe);
  const FittedText fitted = old != older_.end() ? old->second : FitText(text, box, measurer);
  return newer_.emplace(Key{box, text, probe.hash}, fitted).first->second;
}

}  // namespace trct
