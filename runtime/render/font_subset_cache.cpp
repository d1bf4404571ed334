// Font subsets by glyph set (see font_subset_cache.h).
#include "runtime/render/font_subset_cache.h"

namespace trct {

FontSubsetCache& FontSubsetCache::Instance() {
  static FontSubsetCache cache;
  return cache;
}

FontSubsetCache::Kept FontSubsetCache::Get(const Key& key, const std::function<Subset()>& make) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (const auto found = newer_.find(key); found != newer_.end()) return found->second;
    if (const auto old = older_.find(key); old != older_.end()) {
      Kept kept = std::move(old->second);
      older_.erase(old);
      return newer_.emplace(key, std::move(kept)).first->second;
    }
  }
  auto made = std::make_shared<const Subset>(make());
  const std::lock_guard<std::mutex> lock(mutex_);
  // A full newer generation becomes the older one, and the previous older one is dropped; callers
  // still holding its subsets keep them alive.
  if (newer_.size() >= kMaxSubsets) {
    older_ = std::move(newer_);
    newer_ = {};
  }
  // If another thread added the same key while this one was in make, emplace leaves that entry in
  // place and returns it, and this subset is discarded.
  return newer_.emplace(key, std::move(made)).first->second;
}

}  // namespace trct
