// The bytes a worker has sent and the print has not yet used, in order:
// up to a limit in memory, and past it in an unlinked temporary file, so a
// print that takes one worker's pages while the others run ahead holds only
// a bounded amount of them in memory. The memory is one buffer of exactly
// the limit, taken once and reused: it never grows past it. One thread
// appends, another takes.
//
// Use: Append as the bytes come, End when the worker's stream has ended;
// Take waits for bytes (or the end, or the timeout) and moves them out.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace trct {

class RecordSpool {
 public:
  explicit RecordSpool(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}
  ~RecordSpool();
  RecordSpool(const RecordSpool&) = delete;
  RecordSpool& operator=(const RecordSpool&) = delete;

  void Append(const char* bytes, std::size_t size);
  void End();
  // Appends to `into` what is there (from the file, at most kTakeLimit at
  // a time); waits up to `wait` when nothing is.
  enum class Taken { Bytes, Nothing, Ended };
  Taken Take(std::string& into, std::chrono::milliseconds wait);
  static constexpr std::size_t kTakeLimit = 256 << 10;
  // The room the memory buffer holds, taken or not: at most the limit.
  std::size_t MemoryRoom() const;
  // Bytes written to the file in all, for the figures.
  std::size_t SpilledBytes() const;

 private:
  void Spill(const char* bytes, std::size_t size);

  const std::size_t memoryLimit_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  int file_ = -1;             // the spill file, once memory is full
  std::size_t fileRead_ = 0;  // the file's bytes [fileRead_, fileWritten_) are not yet taken
  std::size_t fileWritten_ = 0;
  std::size_t spilled_ = 0;  // bytes ever written to the file
  std::string memory_;       // the bytes after the file's, not yet taken
  bool ended_ = false;
};

}  // namespace trct
