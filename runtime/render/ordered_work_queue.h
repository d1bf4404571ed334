// Jobs done on worker threads, their results handed on in the order the jobs
// came: the PDF document draws its pages this way (each page drawn and
// compressed on any thread, written to the file in page order), and the
// split writer its contract files.
//
// Use: construct with the threads, how many jobs may be pending (submitted
// and not yet handed on: the memory bound), each thread's own state (a text
// shaper), the work and the hand-on; Submit each job; Finish at the end.
// Destroying the queue without Finish abandons what is left.
//
// The first error, of a job or of the hand-on, is final: no job starts and
// nothing more is handed on after it (a failed write is never followed by
// another), and Submit and Finish raise that error, the first one, however
// many threads were at work.
#pragma once

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace trct {

template <typename Job, typename Result, typename Worker>
class OrderedWorkQueue {
 public:
  using MakeWorker = std::function<std::unique_ptr<Worker>()>;
  // Runs on a worker thread, with that thread's own state.
  using Work = std::function<Result(Job&, Worker&)>;
  // Runs under the queue's lock, one result at a time, in submission order.
  using Deliver = std::function<void(Result&)>;

  OrderedWorkQueue(int threads, std::size_t pending, std::string threadName, MakeWorker makeWorker, Work work,
                   Deliver deliver)
      : pending_(pending < 1 ? 1 : pending),
        threadName_(std::move(threadName)),
        makeWorker_(std::move(makeWorker)),
        work_(std::move(work)),
        deliver_(std::move(deliver)) {
    for (int i = 0; i < (threads < 1 ? 1 : threads); ++i) threads_.emplace_back([this] { Run(); });
  }

  ~OrderedWorkQueue() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      abandoned_ = true;
    }
    jobReady_.notify_all();
    Join();
  }

  OrderedWorkQueue(const OrderedWorkQueue&) = delete;
  OrderedWorkQueue& operator=(const OrderedWorkQueue&) = delete;

  // Waits while the queue holds its bound of pending jobs.
  void Submit(Job job) {
    std::unique_lock<std::mutex> lock(mutex_);
    progress_.wait(lock, [this] { return error_ || submitted_ - delivered_ < pending_; });
    if (error_) std::rethrow_exception(error_);
    jobs_.emplace_back(submitted_++, std::move(job));
    lock.unlock();
    jobReady_.notify_one();
  }

  // Waits until every result is handed on, and ends the threads.
  void Finish() {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      closing_ = true;
      jobReady_.notify_all();
      progress_.wait(lock, [this] { return error_ || delivered_ == submitted_; });
    }
    jobReady_.notify_all();
    Join();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  void Join() {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

  void Run() {
    if (!threadName_.empty()) pthread_setname_np(pthread_self(), threadName_.c_str());  // tells them apart in a profile
    try {
      const std::unique_ptr<Worker> worker = makeWorker_();
      for (;;) {
        std::pair<std::size_t, Job> job;
        {
          std::unique_lock<std::mutex> lock(mutex_);
          jobReady_.wait(lock, [this] { return abandoned_ || error_ || closing_ || !jobs_.empty(); });
          if (abandoned_ || error_ || jobs_.empty()) return;
          job = std::move(jobs_.front());
          jobs_.pop_front();
        }
        Result result = work_(job.second, *worker);
        job.second = Job{};  // what the job held goes before the lock is taken
        const std::lock_guard<std::mutex> lock(mutex_);
        if (error_) return;  // another thread failed: nothing more is handed on
        done_.emplace(job.first, std::move(result));
        DeliverInOrder();
        progress_.notify_all();
        if (error_) return;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex_);
      Fail(std::current_exception());
    }
  }

  // Under the lock: hands on every result that is next in order. A hand-on
  // that fails is recorded before the lock is let go, so no other thread
  // hands on anything after it.
  void DeliverInOrder() {
    try {
      for (auto next = done_.find(delivered_); next != done_.end(); next = done_.find(delivered_)) {
        deliver_(next->second);
        done_.erase(next);
        ++delivered_;
      }
    } catch (...) {
      Fail(std::current_exception());
    }
  }

  // Under the lock.
  void Fail(std::exception_ptr error) {
    if (!error_) error_ = std::move(error);
    progress_.notify_all();
    jobReady_.notify_all();
  }

  const std::size_t pending_;
  const std::string threadName_;
  MakeWorker makeWorker_;
  Work work_;
  Deliver deliver_;

  std::mutex mutex_;
  std::condition_variable jobReady_;
  std::condition_variable progress_;
  std::deque<std::pair<std::size_t, Job>> jobs_;
  std::map<std::size_t, Result> done_;
  std::size_t submitted_ = 0;
  std::size_t delivered_ = 0;
  bool closing_ = false;
  bool abandoned_ = false;
  std::exception_ptr error_;
  std::vector<std::thread> threads_;  // last: started once everything above is set
};

}  // namespace trct
