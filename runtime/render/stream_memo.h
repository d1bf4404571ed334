// Streams drawn lately, shared by the drawing threads of a document, so that
// what recurs (a form's frame on every copy, the second copy of a page) is
// drawn and compressed once.
//
// A stream is known by its key (the items of a frame, the content of a page)
// and its hash. Get looks the key up among the last `capacity` streams asked
// for; when none is equal, it makes the stream with `draw` (on the calling
// thread, outside the lock) and keeps it in place of the oldest. A thread
// asking for a stream that another is still drawing waits for it instead of
// drawing it again, so copies drawn side by side are compressed once too. A
// draw that fails raises its error in every thread that waited for it.
//
// What the memo holds never changes the bytes: a stream is the same whoever
// drew it, and the document decides by key, in page order, which streams it
// shares (see pdf_document.cpp).
#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace trct {

template <typename Key>
struct MemoStream {
  Key key;
  std::size_t hash = 0;  // of the key
  std::string deflated;  // the stream's data, compressed (FlateDecode)
};

template <typename Key>
class StreamMemo {
 public:
  using Stream = MemoStream<Key>;

  explicit StreamMemo(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // `same(key, probe)`: whether a kept key is the probe's; `makeKey(probe)`
  // the key to keep; `draw(key)` the stream's compressed data.
  template <typename Probe, typename Same, typename MakeKey, typename Draw>
  std::shared_ptr<const Stream> Get(const Probe& probe, std::size_t hash, const Same& same, const MakeKey& makeKey,
                                    const Draw& draw) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (auto kept = entries_.rbegin(); kept != entries_.rend(); ++kept) {
      if (kept->stream->hash != hash || !same(kept->stream->key, probe)) continue;
      const Entry found = *kept;
      lock.unlock();
      found.drawn.get();  // rethrows the drawing thread's error
      return found.stream;
    }
    auto stream = std::make_shared<Stream>();
    stream->key = makeKey(probe);
    stream->hash = hash;
    std::promise<void> drawn;
    entries_.push_back(Entry{stream, drawn.get_future().share()});
    if (entries_.size() > capacity_) entries_.pop_front();
    lock.unlock();
    try {
      stream->deflated = draw(std::as_const(stream->key));
    } catch (...) {
      drawn.set_exception(std::current_exception());
      throw;
    }
    drawn.set_value();
    return stream;
  }

 private:
  struct Entry {
    std::shared_ptr<Stream> stream;  // its data is written before `drawn` is ready, and never after
    std::shared_future<void> drawn;
  };
  const std::size_t capacity_;
  std::mutex mutex_;
  std::deque<Entry> entries_;  // oldest first
};

}  // namespace trct
