// The fits the page engine has worked out, kept by box and text: a form
// repeats its captions on every copy, its amounts on the second copy and
// its item descriptions from one contract to the next, and each fit costs
// several measurements. A fit depends only on the text, the box and the
// measurer's metrics, so one kept is the one FitText would give again.
//
// Bounded: two generations of at most `capacity` fits each; when the newer
// one is full it becomes the older and the oldest are forgotten, so a long
// print keeps the texts it keeps meeting and memory stays flat.
//
// A look-up hashes the box and the text once, eight bytes at a time, and
// finds the fit by that hash and the text as given: no key is built for it.
// Each generation keeps its fits side by side, their texts in one buffer,
// and a table of slots that holds part of each fit's hash beside its
// number, so a look-up reads one slot, and one fit when it is there: the
// engine asks a few hundred times a contract, and a look-up that follows
// pointers from node to node waits on memory at each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/text_fit.h"

namespace trct {

class FitMemory {
 public:
  // Per generation. The captions and the frequent descriptions and amounts
  // stay at this size; a larger one mostly keeps names and amounts that do
  // not come back (16,384 held 3.5 MB more for 2% fewer measurements at
  // 10,000 contracts, in every worker of a parallel print).
  static constexpr std::size_t kDefaultCapacity = 4096;
  explicit FitMemory(std::size_t capacity = kDefaultCapacity);

  // The fit of `text` in `box`, fitted by `measurer` when not kept; valid
  // until the next call.
  const FittedText& Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer);
  // The fits kept, both generations.
  std::size_t Size() const { return newer_.Size() + older_.Size(); }

 private:
  class Generation {
   public:
    explicit Generation(std::size_t capacity);
    const FittedText* Find(const TextBox& box, std::string_view text, uint64_t hash) const;
    // Keeps a fit the generation does not hold.
    const FittedText& Add(const TextBox& box, std::string_view text, uint64_t hash, const FittedText& fitted);
    std::size_t Size() const { return fits_.size(); }
    void Clear();

   private:
    struct Kept {
      uint64_t hash;
      TextBox box;
      std::size_t text;  // where its text starts in texts_
      std::size_t size;  // and its length
      FittedText fitted;
    };
    struct Slot {
      uint32_t tag;  // the hash's high half
      uint32_t fit;  // the fit's index + 1; 0: free
    };
    std::vector<Kept> fits_;  // room for the capacity taken at once: Add never moves them
    std::string texts_;
    std::vector<Slot> slots_;  // a power of two, at least twice the capacity
  };

  std::size_t capacity_;
  Generation newer_;
  Generation older_;
};

}  // namespace trct
