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
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/engine/text_fit.h"

namespace trct {

class FitMemory {
 public:
  // Per generation. The captions and the frequent descriptions and amounts
  // stay at this size; a larger one mostly keeps names and amounts that do
  // not come back (16,384 held 3.5 MB more for 2% fewer measurements at
  // 10,000 contracts, in every worker of a parallel print).
  static constexpr std::size_t kDefaultCapacity = 4096;
  explicit FitMemory(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // The fit of `text` in `box`, fitted by `measurer` when not kept.
  const FittedText& Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer);
  // The fits kept, both generations.
  std::size_t Size() const { return newer_.size() + older_.size(); }

 private:
  struct Key {
    TextBox box;
    std::string text;
    uint64_t hash;
  };
  // What a look-up asks for, without a copy of the text.
  struct Probe {
    const TextBox& box;
    std::string_view text;
    uint64_t hash;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key& key) const noexcept { return key.hash; }
    std::size_t operator()(const Probe& probe) const noexcept { return probe.hash; }
  };
  struct KeyEqual {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const noexcept {
      return a.hash == b.hash && std::string_view(a.text) == std::string_view(b.text) && a.box == b.box;
    }
  };
  using Generation = std::unordered_map<Key, FittedText, KeyHash, KeyEqual>;

  std::size_t capacity_;
  Generation newer_;
  Generation older_;
};

}  // namespace trct
