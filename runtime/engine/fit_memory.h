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
// A look-up hashes the box and the text once, eight bytes at a time (see
// text_keyed_cache.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/engine/text_fit.h"
#include "runtime/rtl/text_keyed_cache.h"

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
  std::size_t Size() const { return fits_.Size(); }

 private:
  TextKeyedCache<TextBox, FittedText> fits_;
};

}  // namespace trct
