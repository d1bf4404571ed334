// Positions found by name without regard to ASCII case (see name_index.h).
#include "runtime/rtl/name_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/rtl/word_hash.h"

namespace trct {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = kOnes * 0x80;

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

// The name folded, eight bytes a word, into `words` (as many as the name
// has words); its hash.
uint64_t FoldAndHash(std::string_view name, uint64_t* words) {
  uint64_t hash = name.size();
  for (std::size_t at = 0; at < name.size(); at += 8) {
    words[at / 8] = Fold(LoadWord(name, at));
    hash = MixWord(hash, words[at / 8]);
  }
  return MixWord(hash, 0);
}

std::size_t WordCount(std::string_view name) { return (name.size() + 7) / 8; }

}  // namespace

// The slot holding the name of these folded words, or the free one where
// it would go.
std::size_t NameIndex::Slot(const uint64_t* words, std::size_t size, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const uint32_t held = slots_[slot];
    if (held == 0) return slot;
    const Entry& entry = entries_[held - 1];
    if (entry.hash == hash && entry.size == size &&
        (size == 0 || std::memcmp(entry.words.data(), words, entry.words.size() * sizeof(uint64_t)) == 0)) {
      return slot;
    }
  }
}

bool NameIndex::Add(std::string_view name, std::size_t position) {
  if (2 * (entries_.size() + 1) > slots_.size()) Grow();
  std::vector<uint64_t> words(WordCount(name));
  const uint64_t hash = FoldAndHash(name, words.data());
  const std::size_t slot = Slot(words.data(), name.size(), hash);
  if (slots_[slot] != 0) return false;
  entries_.push_back(Entry{std::move(words), name.size(), hash, position});
  slots_[slot] = static_cast<uint32_t>(entries_.size());
  return true;
}

// Where a name asked from this address would be remembered.
NameIndex::Recent& NameIndex::RecentSlot(std::string_view name) const {
  const uint64_t address = reinterpret_cast<uintptr_t>(name.data()) ^ name.size();
  return recent_[(address * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(kRecentSlots))];
}

// Names of up to kShortWords words are folded on the stack.
std::size_t NameIndex::Find(std::string_view name) const {
  if (entries_.empty()) return kAbsent;
  Recent* recent = nullptr;
  if (name.size() <= kRecentBytes) {
    recent = &RecentSlot(name);
    bool same = recent->kept && recent->data == name.data() && recent->size == name.size();
    for (std::size_t at = 0; same && at < name.size(); at += 8) same = recent->words[at / 8] == LoadWord(name, at);
    if (same) return recent->position;
  }
  constexpr std::size_t kShortWords = 16;
  uint64_t local[kShortWords];
  std::vector<uint64_t> heap;
  uint64_t* words = local;
  if (WordCount(name) > kShortWords) {
    heap.resize(WordCount(name));
    words = heap.data();
  }
  const uint32_t held = slots_[Slot(words, name.size(), FoldAndHash(name, words))];
  if (held == 0) return kAbsent;  // not remembered: the name may be added later
  const std::size_t position = entries_[held - 1].position;
  if (recent != nullptr) {
    recent->data = name.data();
    recent->size = name.size();
    recent->words.fill(0);
    for (std::size_t at = 0; at < name.size(); at += 8) recent->words[at / 8] = LoadWord(name, at);
    recent->position = position;
    recent->kept = true;
  }
  return position;
}

void NameIndex::Clear() {
  entries_.clear();
  slots_.clear();
  recent_.fill(Recent{});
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
