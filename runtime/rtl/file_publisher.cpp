// The publishing threads (see file_publisher.h).
#include "runtime/rtl/file_publisher.h"

#include <pthread.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace trct {

FilePublisher::FilePublisher(int threads, std::size_t bound, std::string threadName)
    : bound_(bound < 1 ? 1 : bound), threadName_(std::move(threadName)) {
  const auto count = static_cast<std::size_t>(threads < 1 ? 1 : threads);
  batch_ = std::max<std::size_t>(1, bound_ / count);
  // Half a thread's share: a batch is under way while the next one gathers,
  // so the threads that make the files seldom wait on the bound.
  start_ = std::max<std::size_t>(1, batch_ / 2);
  for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
}

FilePublisher::~FilePublisher() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
  }
  Stop();
}

void FilePublisher::Submit(std::string path, std::string bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  room_.wait(lock, [this] { return error_ || waiting_.size() < bound_; });
  if (error_) std::rethrow_exception(error_);
  waiting_.push_back(File{std::move(path), std::move(bytes)});
  const bool enough = waiting_.size() >= start_;
  lock.unlock();
  if (enough) fileReady_.notify_one();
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
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void FilePublisher::Run() {
  if (!threadName_.empty()) pthread_setname_np(pthread_self(), threadName_.c_str());  // tells it apart in a profile
  std::vector<File> taken;
  std::vector<std::unique_ptr<AtomicFile>> batch;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    fileReady_.wait(lock, [this] { return abandoned_ || closing_ || waiting_.size() >= start_; });
    if (abandoned_ || error_ || waiting_.empty()) break;  // the files left are removed with the queue
    while (!waiting_.empty() && taken.size() < batch_) {
      taken.push_back(std::move(waiting_.front()));
      waiting_.pop_front();
    }
    lock.unlock();
    room_.notify_all();
    std::exception_ptr error;
    try {
      for (File& file : taken) {
        batch.push_back(std::make_unique<AtomicFile>(file.path, AtomicFile::Publication::OnItsOwn));
        batch.back()->WriteOwned(std::move(file.bytes));
      }
      AtomicFile::CommitTogether(batch);
    } catch (...) {
      error = std::current_exception();
    }
    taken.clear();
    batch.clear();  // a file not put in place is removed here, outside the lock
    lock.lock();
    if (error) {
      if (!error_) error_ = error;
      waiting_.clear();
      room_.notify_all();
      break;
    }
  }
}

}  // namespace trct
