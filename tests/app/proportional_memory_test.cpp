// The summed proportional memory of a print and its workers: a worker's own
// pages count in the sum while it is watched and not once it is forgotten,
// and a process that is gone counts nothing.
#include "app/proportional_memory.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace {

constexpr long kChildKbytes = 48 * 1024;

// A child that has written kChildKbytes of its own memory and waits to be
// killed; its pid once it has.
pid_t ChildHoldingMemory() {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    const auto size = static_cast<std::size_t>(kChildKbytes) * 1024;
    char* memory = static_cast<char*>(std::malloc(size));
    if (memory == nullptr) _exit(1);
    std::memset(memory, 'r', size);
    // Sending a byte of it keeps the memory in use.
    if (write(ready[1], memory + size - 1, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  const bool started = pid > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return started ? pid : -1;
}

void Reap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

TEST(ProportionalMemory, AWatchedWorkersOwnPagesCountAndAForgottenOnesDoNot) {
  const pid_t child = ChildHoldingMemory();
  ASSERT_GT(child, 0);
  const std::optional<long> childKbytes = trct::ProportionalKbytes(child);
  ASSERT_TRUE(childKbytes.has_value());
  EXPECT_GE(*childKbytes, kChildKbytes);

  trct::ProportionalMemoryPeak watched;
  watched.Watch(child);
  watched.Stop();  // its last sample sees the child
  trct::ProportionalMemoryPeak forgotten;
  forgotten.Watch(child);
  forgotten.Forget(child);
  forgotten.Stop();
  Reap(child);

  const std::optional<long> own = trct::ProportionalKbytes(getpid());
  ASSERT_TRUE(own.has_value());
  EXPECT_GT(*own, 0);
  EXPECT_GE(watched.PeakKbytes(), forgotten.PeakKbytes() + kChildKbytes * 9 / 10);
  EXPECT_GT(forgotten.PeakKbytes(), 0);
  EXPECT_FALSE(trct::ProportionalKbytes(child).has_value()) << "a reaped process has no memory to read";
}

}  // namespace
