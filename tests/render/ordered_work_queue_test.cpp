// The ordered work queue under the PDF and split writers: results handed on
// in submission order whatever thread finishes first, and the first error
// final.
#include "runtime/render/ordered_work_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Counter {
  int jobs = 0;  // done by this thread
};
using Queue = trct::OrderedWorkQueue<int, int, Counter>;

// Later jobs finish first: job n sleeps (8 - n % 8) ms.
int SlowFirst(int& job, Counter& counter) {
  ++counter.jobs;
  std::this_thread::sleep_for(std::chrono::milliseconds(8 - job % 8));
  return job * 10;
}

TEST(OrderedWorkQueue, HandsOnResultsInSubmissionOrder) {
  std::vector<int> handed;
  Queue queue(
      4, 6, "test", [] { return std::make_unique<Counter>(); }, SlowFirst,
      [&handed](int& result) { handed.push_back(result); });
  for (int job = 0; job < 40; ++job) queue.Submit(job);
  queue.Finish();
  ASSERT_EQ(handed.size(), 40u);
  for (int job = 0; job < 40; ++job) EXPECT_EQ(handed[static_cast<size_t>(job)], job * 10);
}

struct FailureCase {
  const char* name;
  bool inTheWork;  // else in the hand-on
};

class OrderedWorkQueueFailure : public ::testing::TestWithParam<FailureCase> {};

// Job 5 fails: nothing after job 4 is handed on (a failing job may even end
// before job 4 does, which is then not handed on either), every later call
// raises that error, and the queue ends without waiting for the rest.
TEST_P(OrderedWorkQueueFailure, TheFirstErrorIsFinal) {
  std::vector<int> handed;
  const bool inTheWork = GetParam().inTheWork;
  Queue queue(
      4, 4, "test", [] { return std::make_unique<Counter>(); },
      [inTheWork](int& job, Counter& counter) {
        if (inTheWork && job == 5) throw std::runtime_error("job 5");
        return SlowFirst(job, counter);
      },
      [&handed, inTheWork](int& result) {
        if (!inTheWork && result >= 50) throw std::runtime_error("hand-on " + std::to_string(result / 10));
        handed.push_back(result);
      });
  std::string error;
  try {
    for (int job = 0; job < 1000; ++job) queue.Submit(job);
    queue.Finish();
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  const std::vector<int> upToFour = {0, 10, 20, 30, 40};
  if (inTheWork) {
    ASSERT_LE(handed.size(), upToFour.size());
    EXPECT_TRUE(std::equal(handed.begin(), handed.end(), upToFour.begin())) << "in order, none after job 4";
  } else {
    EXPECT_EQ(handed, upToFour) << "handed on in order up to the failing one";
  }
  EXPECT_EQ(error, inTheWork ? "job 5" : "hand-on 5") << "the first error, not a later one";
  EXPECT_THROW(queue.Finish(), std::runtime_error) << "raised again";
}

INSTANTIATE_TEST_SUITE_P(Where, OrderedWorkQueueFailure,
                         ::testing::Values(FailureCase{"InTheWork", true}, FailureCase{"InTheHandOn", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Destroyed without Finish, the queue ends at once: the job at work, if any,
// is the last; those waiting behind it are never started.
TEST(OrderedWorkQueue, DestroyedWithoutFinishAbandonsTheRest) {
  int started = 0;
  {
    Queue queue(
        1, 8, "test", [] { return std::make_unique<Counter>(); },
        [&started](int& job, Counter&) {
          ++started;
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          return job;
        },
        [](int&) {});
    for (int job = 0; job < 8; ++job) queue.Submit(job);
  }
  EXPECT_LE(started, 2) << "jobs behind the one at work are abandoned";
}

}  // namespace
