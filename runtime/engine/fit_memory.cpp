// The fits the page engine has worked out (see fit_memory.h).
#include "runtime/engine/fit_memory.h"

#include <bit>
#include <cstring>

namespace trct {

namespace {

uint64_t Mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

// The text's bytes eight at a time; a tail shorter than eight is read as
// the last eight bytes when the text has them (overlapping the word before),
// byte by byte otherwise.
uint64_t HashText(uint64_t hash, std::string_view text) {
  const char* bytes = text.data();
  const std::size_t size = text.size();
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    hash = Mix(hash, word);
  }
  if (at == size) return Mix(hash, size);
  uint64_t word = 0;
  if (size >= 8) {
    std::memcpy(&word, bytes + size - 8, 8);
  } else {
    for (std::size_t i = 0; i < size; ++i) word |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return Mix(Mix(hash, word), size);
}

uint64_t HashKey(const TextBox& box, std::string_view text) {
  uint64_t hash = Mix(std::bit_cast<uint64_t>(box.width), std::bit_cast<uint64_t>(box.height));
  hash = Mix(hash, std::bit_cast<uint64_t>(box.fontSize));
  hash = Mix(hash, std::bit_cast<uint64_t>(box.minFontSize) ^ (uint64_t{box.bold} | uint64_t{box.figure} << 1));
  return HashText(hash, text);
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
