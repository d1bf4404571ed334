// Files of one folder put in place by a thread of their own, in the order
// they come, a batch at a time: the files that come while one batch is
// synced make up the next (see AtomicFile::CommitTogether). The disk is
// asked for one flush per batch however many files a second the print
// makes, and a slow disk holds up the threads that make the files only once
// `bound` files wait.
//
// The first error is final: nothing more is put in place, and Submit and
// Finish raise it. Destroying the publisher without Finish abandons the
// files not yet in place, and they are removed.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/rtl/atomic_file.h"

namespace trct {

class FilePublisher {
 public:
  FilePublisher(std::size_t bound, std::string threadName);
  ~FilePublisher();
  FilePublisher(const FilePublisher&) = delete;
  FilePublisher& operator=(const FilePublisher&) = delete;

  // `file` is an OnItsOwn file of the folder, written in full. Waits while
  // `bound` files wait.
  void Submit(std::unique_ptr<AtomicFile> file);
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
  std::deque<std::unique_ptr<AtomicFile>> waiting_;
  bool closing_ = false;    // Finish: no more files come
  bool abandoned_ = false;  // destroyed without Finish
  std::exception_ptr error_;
  std::thread thread_;  // last: it runs on everything above
};

}  // namespace trct
