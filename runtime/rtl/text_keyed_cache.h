// Values kept by a text and a small key beside it (a size, a weight, a
// box): what is worked out again and again for the texts of a form, the
// fits of the page engine, the measured widths and the shaped texts.
//
// Bounded: two generations of at most `capacity` values each. A value found
// in the older one moves to the newer; when the newer is full it becomes
// the older and the oldest are forgotten, so a long print keeps the texts
// it keeps meeting and memory stays flat.
//
// Each generation keeps its values side by side, their texts in one buffer,
// and a table of slots that holds part of each value's hash beside its
// number: a look-up reads one slot, and one value when it is there. These
// caches are asked hundreds of times a contract, and a look-up that follows
// pointers from node to node waits on memory at each (the fit memory's
// look-ups as a node-based map made the run alone 6% slower).
//
// The caller hashes the key and the text (word_hash.h) and passes the hash
// with them; a value is found by that hash, the key and the text as given,
// so no key is built for a look-up.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trct {

template <typename Key, typename Value>
class TextKeyedCache {
 public:
  explicit TextKeyedCache(std::size_t capacity)
      : capacity_(std::max<std::size_t>(capacity, 1)), newer_(capacity_), older_(capacity_) {}

  // The value kept for `key` and `text`, or null; valid until the next
  // Find or Add. One found in the older generation is moved to the newer.
  Value* Find(const Key& key, std::string_view text, uint64_t hash) {
    if (Kept* found = newer_.Find(key, text, hash)) return &found->value;
    TurnOverWhenFull();
    Kept* old = older_.Find(key, text, hash);
    if (old == nullptr) return nullptr;
    old->live = false;
    return &newer_.Add(key, text, hash, std::move(old->value));
  }
  // Keeps `value` for `key` and `text`, which Find has just not found;
  // valid until the next Find or Add.
  Value& Add(const Key& key, std::string_view text, uint64_t hash, Value value) {
    TurnOverWhenFull();
    return newer_.Add(key, text, hash, std::move(value));
  }
  // The values kept, both generations.
  std::size_t Size() const { return newer_.Size() + older_.Size(); }

 private:
  struct Kept {
    uint64_t hash;
    Key key;
    std::size_t text;  // where its text starts in its generation's buffer
    std::size_t size;  // and its length
    bool live;         // false once moved to the newer generation
    Value value;
  };

  // A full newer generation becomes the older, and the older is forgotten:
  // a generation never holds more than the capacity.
  void TurnOverWhenFull() {
    if (newer_.Size() < capacity_) return;
    std::swap(newer_, older_);
    newer_.Clear();
  }

  class Generation {
   public:
    explicit Generation(std::size_t capacity) {
      kept_.reserve(capacity);
      slots_.assign(std::bit_ceil(2 * capacity), Slot{});
    }

    Kept* Find(const Key& key, std::string_view text, uint64_t hash) {
      const std::size_t mask = slots_.size() - 1;
      for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot slot = slots_[at];
        if (slot.number == 0) return nullptr;
        if (slot.tag != Tag(hash)) continue;
        Kept& kept = kept_[slot.number - 1];
        if (kept.live && kept.hash == hash && kept.size == text.size() && kept.key == key &&
            std::memcmp(texts_.data() + kept.text, text.data(), text.size()) == 0) {
          return &kept;
        }
      }
    }

    Value& Add(const Key& key, std::string_view text, uint64_t hash, Value value) {
      kept_.push_back(Kept{hash, key, texts_.size(), text.size(), true, std::move(value)});
      texts_.append(text);
      Place(hash, kept_.size());
      return kept_.back().value;
    }

    std::size_t Size() const { return kept_.size(); }

    void Clear() {
      kept_.clear();
      texts_.clear();
      std::fill(slots_.begin(), slots_.end(), Slot{});
    }

   private:
    struct Slot {
      uint32_t tag = 0;     // the hash's high half
      uint32_t number = 0;  // the value's index + 1; 0: free
    };

    static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

    void Place(uint64_t hash, std::size_t number) {
      const std::size_t mask = slots_.size() - 1;
      std::size_t at = hash & mask;
      while (slots_[at].number != 0) at = (at + 1) & mask;
      slots_[at] = Slot{Tag(hash), static_cast<uint32_t>(number)};
    }

    std::vector<Kept> kept_;  // room for the capacity taken at once: Add does not move them
    std::string texts_;
    std::vector<Slot> slots_;  // a power of two, more than twice the capacity: never full
  };

  std::size_t capacity_;  // before the generations: they are made from it
  Generation newer_;
  Generation older_;
};

}  // namespace trct
