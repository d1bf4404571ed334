// The publishing thread (see file_publisher.h).
#include "runtime/rtl/file_publisher.h"

#include <pthread.h>

#include <utility>
#include <vector>

namespace trct {

FilePublisher::FilePublisher(std::size_t bound, std::string threadName)
    : bound_(bound < 1 ? 1 : bound), threadName_(std::move(threadName)), thread_([this] { Run(); }) {}

FilePublisher::~FilePublisher() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
  }
  Stop();
}

void FilePublisher::Submit(std::unique_ptr<AtomicFile> file) {
  std::unique_lock<std::mutex> lock(mutex_);
  room_.wait(lock, [this] { return error_ || waiting_.size() < bound_; });
  if (error_) std::rethrow_exception(error_);
  waiting_.push_back(std::move(file));
  lock.unlock();
  fileReady_.notify_one();
}

void FilePublisher::Finish() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  Stop();
  const std::lock_guard<std::mutex> lock(mutex_);
  if (error_) std::rethrow_exception(error_);
}

void FilePublisher::Stop() {
  fileReady_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FilePublisher::Run() {
  if (!threadName_.empty()) pthread_setname_np(pthread_self(), threadName_.c_str());  // tells it apart in a profile
  std::vector<std::unique_ptr<AtomicFile>> batch;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    fileReady_.wait(lock, [this] { return abandoned_ || closing_ || !waiting_.empty(); });
    if (abandoned_ || waiting_.empty()) break;  // the files left are removed with the queue
    for (auto& file : waiting_) batch.push_back(std::move(file));
    waiting_.clear();
    lock.unlock();
    room_.notify_all();
    std::exception_ptr error;
    try {
      AtomicFile::CommitTogether(batch);
    } catch (...) {
      error = std::current_exception();
    }
    batch.clear();  // a file not put in place is removed here, outside the lock
    lock.lock();
    if (error) {
      error_ = error;
      waiting_.clear();
      room_.notify_all();
      break;
    }
  }
}

}  // namespace trct
