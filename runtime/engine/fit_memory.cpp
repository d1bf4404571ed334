// The fits the page engine has worked out (see fit_memory.h).
#include "runtime/engine/fit_memory.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "runtime/rtl/word_hash.h"

namespace trct {

namespace {

uint64_t HashKey(const TextBox& box, std::string_view text) {
  uint64_t hash = MixWord(std::bit_cast<uint64_t>(box.width), std::bit_cast<uint64_t>(box.height));
  hash = MixWord(hash, std::bit_cast<uint64_t>(box.fontSize));
  hash = MixWord(hash, std::bit_cast<uint64_t>(box.minFontSize) ^ (uint64_t{box.bold} | uint64_t{box.figure} << 1));
  return MixText(hash, text);
}

uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

}  // namespace

FitMemory::Generation::Generation(std::size_t capacity) {
  fits_.reserve(capacity + 1);
  slots_.assign(std::bit_ceil(2 * (capacity + 1)), Slot{0, 0});
}

const FittedText* FitMemory::Generation::Find(const TextBox& box, std::string_view text, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot slot = slots_[at];
    if (slot.fit == 0) return nullptr;
    if (slot.tag != Tag(hash)) continue;
    const Kept& kept = fits_[slot.fit - 1];
    if (kept.hash == hash && kept.size == text.size() && kept.box == box &&
        std::memcmp(texts_.data() + kept.text, text.data(), text.size()) == 0) {
      return &kept.fitted;
    }
  }
}

const FittedText& FitMemory::Generation::Add(const TextBox& box, std::string_view text, uint64_t hash,
                                             const FittedText& fitted) {
  if (2 * (fits_.size() + 1) > slots_.size()) {  // a generation asked to hold more than its capacity
    fits_.reserve(2 * fits_.capacity());
    slots_.assign(2 * slots_.size(), Slot{0, 0});
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < fits_.size(); ++i) {
      std::size_t at = fits_[i].hash & mask;
      while (slots_[at].fit != 0) at = (at + 1) & mask;
      slots_[at] = Slot{Tag(fits_[i].hash), static_cast<uint32_t>(i + 1)};
    }
  }
  fits_.push_back(Kept{hash, box, texts_.size(), text.size(), fitted});
  texts_.append(text);
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  while (slots_[at].fit != 0) at = (at + 1) & mask;
  slots_[at] = Slot{Tag(hash), static_cast<uint32_t>(fits_.size())};
  return fits_.back().fitted;
}

void FitMemory::Generation::Clear() {
  fits_.clear();
  texts_.clear();
  std::fill(slots_.begin(), slots_.end(), Slot{0, 0});
}

FitMemory::FitMemory(std::size_t capacity) : capacity_(capacity), newer_(capacity), older_(capacity) {}

const FittedText& FitMemory::Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  const uint64_t hash = HashKey(box, text);
  if (const FittedText* found = newer_.Find(box, text, hash)) return *found;
  if (newer_.Size() >= capacity_) {
    std::swap(newer_, older_);
    newer_.Clear();
  }
  const FittedText* old = older_.Find(box, text, hash);
  return newer_.Add(box, text, hash, old != nullptr ? *old : FitText(text, box, measurer));
}

}  // namespace trct
