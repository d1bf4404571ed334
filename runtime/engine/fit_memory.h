// The fits the page engine has worked out, kept by box and text: a form
// repeats its captions on every copy, its amounts on the second copy and
// its item descriptions from one contract to the next, and each fit costs
// several measurements. A fit depends only on the text, the box and the
// measurer's metrics, so one kept is the one FitText would give again.
//
// Bounded: two generations of at most `capacity` fits each; when the newer
// one is full it becomes the older and the oldest are forgotten, so a long
// print keeps the texts it keeps meeting and memory stays flat.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "runtime/engine/text_fit.h"

namespace trct {

class FitMemory {
 public:
  static constexpr std::size_t kDefaultCapacity = 16384;  // per generation
  explicit FitMemory(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // The fit of `text` in `box`, fitted by `measurer` when not kept.
  const FittedText& Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer);
  // The fits kept, both generations.
  std::size_t Size() const { return newer_.size() + older_.size(); }

 private:
  void MakeKey(const std::string& text, const TextBox& box);

  std::size_t capacity_;
  std::unordered_map<std::string, FittedText> newer_;
  std::unordered_map<std::string, FittedText> older_;
  std::string key_;  // reused for the look-ups
};

}  // namespace trct
