// Files of one folder put in place by threads of their own, a batch at a
// time (see AtomicFile::CommitTogether), taken in the order they came. A
// batch starts once enough files wait, or at Finish: each sync asks the
// disk for a flush, and a thread woken for every file would sync files one
// or two at a time on few cores. The files that come while a batch is
// synced make up the next, so a slow disk makes bigger batches, not more
// flushes, and holds up the threads that make the files only once `bound`
// files wait.
//
// The first error is final: the thread that meets it puts nothing more in
// place, no batch starts after it, and Submit and Finish raise it.
// Destroying the publisher without Finish abandons the files not yet in
// place, and they are removed.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/rtl/atomic_file.h"

namespace trct {

class FilePublisher {
 public:
  // `threads` publish side by side, each a batch at a time: a sync that
  // waits on the disk does not hold up the next batch.
  FilePublisher(int threads, std::size_t bound, std::string threadName);
  ~FilePublisher();
  FilePublisher(const FilePublisher&) = delete;
  FilePublisher& operator=(const FilePublisher&) = delete;

  // A file of the folder and all its bytes; it is written when its batch
  // is, so a file waiting holds memory but no descriptor. Waits while
  // `bound` files wait.
  void Submit(std::string path, std::string bytes);
  // Waits until every file submitted is in place (or dropped after a stop
  // request), and ends the thread.
  void Finish();

 private:
  void Run();
  void Stop();

  const std::size_t bound_;
  const std::string threadName_;
  std::mutex mutex_;
  std::condition_variable fileReady_;
  std::condition_variable room_;
  struct File {
    std::string path;
    std::string bytes;
  };
  std::deque<File> waiting_;
  bool closing_ = false;    // Finish: no more files come
  bool abandoned_ = false;  // destroyed without Finish
  std::exception_ptr error_;
  std::size_t batch_;                 // the most files one thread takes at once
  std::size_t start_;                 // the files that must wait before a batch starts
  std::vector<std::thread> threads_;  // last: they run on everything above
};

}  // namespace trct
