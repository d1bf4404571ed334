// Positions found by name without regard to ASCII case (see name_index.h).
#include "runtime/rtl/name_index.h"

#include <algorithm>
#include <cstring>

namespace trct {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = kOnes * 0x80;

// Up to eight bytes of `text` from `at`, the missing ones zero. A whole
// word is copied at once; a call to copy a length known only at run time
// would cost more than the rest of the look-up.
uint64_t Load(std::string_view text, std::size_t at) {
  uint64_t word = 0;
  const std::size_t left = text.size() - at;
  if (left >= 8) {
    std::memcpy(&word, text.data() + at, 8);
    return word;
  }
  for (std::size_t i = 0; i < left; ++i) word |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
  return word;
}

// Each byte from 'a' to 'z' of the word as its capital; every other byte,
// those of 0x80 and above included, as it is. Adding to the low seven bits
// of a byte never carries into the next one.
uint64_t Fold(uint64_t word) {
  const uint64_t low = word & ~kHigh;
  const uint64_t fromA = low + kOnes * (0x80 - 'a');
  const uint64_t pastZ = low + kOnes * (0x80 - 'z' - 1);
  const uint64_t letters = fromA & ~pastZ & ~word & kHigh;
  return word ^ (letters >> 2);  // 0x80 >> 2: the case bit
}

uint64_t Mix(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

uint64_t FoldedHash(std::string_view name) {
  uint64_t hash = name.size();
  for (std::size_t at = 0; at < name.size(); at += 8) hash = Mix(hash, Fold(Load(name, at)));
  return Mix(hash, 0);
}

std::vector<uint64_t> FoldedWords(std::string_view name) {
  std::vector<uint64_t> words;
  for (std::size_t at = 0; at < name.size(); at += 8) words.push_back(Fold(Load(name, at)));
  return words;
}

// Whether `name` folded is `words`, of the same length.
bool SameFolded(std::string_view name, const std::vector<uint64_t>& words) {
  for (std::size_t at = 0; at < name.size(); at += 8) {
    if (Fold(Load(name, at)) != words[at / 8]) return false;
  }
  return true;
}

}  // namespace

// The slot holding `name`, or the free one where it would go.
std::size_t NameIndex::Slot(std::string_view name, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t held = slots_[slot];
    if (held == 0) return slot;
    const Entry& entry = entries_[held - 1];
    if (entry.hash == hash && entry.size == name.size() && SameFolded(name, entry.words)) return slot;
  }
}

bool NameIndex::Add(std::string_view name, std::size_t position) {
  if (2 * (entries_.size() + 1) > slots_.size()) Grow();
  const uint64_t hash = FoldedHash(name);
  const std::size_t slot = Slot(name, hash);
  if (slots_[slot] != 0) return false;
  entries_.push_back(Entry{FoldedWords(name), name.size(), hash, position});
  slots_[slot] = static_cast<uint32_t>(entries_.size());
  return true;
}

std::size_t NameIndex::Find(std::string_view name) const {
  if (entries_.empty()) return kAbsent;
  const uint32_t held = slots_[Slot(name, FoldedHash(name))];
  return held == 0 ? kAbsent : entries_[held - 1].position;
}

void NameIndex::Clear() {
  entries_.clear();
  slots_.clear();
}

void NameIndex::Grow() {
  slots_.assign(slots_.empty() ? 16 : 2 * slots_.size(), 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t slot = entries_[i].hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<uint32_t>(i + 1);
  }
}

}  // namespace trct
