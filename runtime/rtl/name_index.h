// Positions found by name without regard to ASCII case: the parameters of
// a report and the columns of a dataset, looked up by name thousands of
// times a contract.
//
// A look-up folds and hashes the name eight bytes at a time and compares
// the folded words with those kept: no copy of the name is made and no
// byte is compared one at a time. Equality is that of SameText (ASCII
// letters only; other bytes as they are).
//
// Most look-ups ask again for a name found before, from the same text (a
// definition's field, a literal of the report): the last names found are
// remembered by the address of the text asked and its bytes, and one asked
// from there again with the same bytes is answered without folding it. The
// memory makes Find a writer: an index is used by one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace trct {

class NameIndex {
 public:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  // Keeps `position` for `name`; false, keeping the earlier one, when the
  // index holds that name already.
  bool Add(std::string_view name, std::size_t position);
  // The position of `name`, or kAbsent.
  std::size_t Find(std::string_view name) const;
  void Clear();
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::vector<uint64_t> words;  // the name with a-z as A-Z, eight bytes a word, the last padded with zeros
    std::size_t size;
    uint64_t hash;
    std::size_t position;
  };
  // A name found, as it was asked: where its text was, and its bytes.
  struct Recent {
    const char* data = nullptr;
    std::size_t size = 0;
    std::array<uint64_t, 4> words{};  // the bytes as asked, unfolded, the last word padded with zeros
    std::size_t position = 0;
    bool kept = false;
  };
  static constexpr std::size_t kRecentBytes = sizeof(Recent::words);
  static constexpr std::size_t kRecentSlots = 64;
  Recent& RecentSlot(std::string_view name) const;
  std::size_t Slot(const uint64_t* words, std::size_t size, uint64_t hash) const;
  void Grow();

  std::vector<Entry> entries_;
  // Open addressing: an entry's index + 1, or 0 for a free slot; never
  // more than half full, a power of two long.
  std::vector<uint32_t> slots_;
  mutable std::array<Recent, kRecentSlots> recent_{};
};

}  // namespace trct
