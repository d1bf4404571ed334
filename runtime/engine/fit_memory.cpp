// The fits the page engine has worked out (see fit_memory.h).
#include "runtime/engine/fit_memory.h"

#include <cstdint>
#include <cstring>

namespace trct {

namespace {

// A box as the bytes of a key; every field is laid out in full, so two
// boxes have the same bytes exactly when they are the same box.
struct BoxKey {
  double width, height, fontSize, minFontSize;
  uint64_t flags;
};

}  // namespace

// The box, then the text.
void FitMemory::MakeKey(const std::string& text, const TextBox& box) {
  const BoxKey fixed{box.width, box.height, box.fontSize, box.minFontSize,
                     uint64_t{box.bold} | uint64_t{box.figure} << 1};
  key_.resize(sizeof fixed + text.size());
  std::memcpy(key_.data(), &fixed, sizeof fixed);
  std::memcpy(key_.data() + sizeof fixed, text.data(), text.size());
}

const FittedText& FitMemory::Fit(const std::string& text, const TextBox& box, TextMeasurer& measurer) {
  MakeKey(text, box);
  if (const auto found = newer_.find(key_); found != newer_.end()) return found->second;
  if (newer_.size() >= capacity_) {
    older_ = std::move(newer_);
    newer_ = {};
  }
  const auto old = older_.find(key_);
  const FittedText fitted = old != older_.end() ? old->second : FitText(text, box, measurer);
  return newer_.emplace(key_, fitted).first->second;
}

}  // namespace trct
