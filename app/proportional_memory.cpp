/*
 * Reads memory figures from /proc and keeps the highest sum of them over time. ProcFieldKbytes
 * parses one field, and the per-process figures build on it. ProportionalMemoryPeak samples on its
 * own thread; mutex_ guards the watch list, the stop flag and the peak, and is held during a
 * sample.
 */
#include "app/proportional_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace trct {

namespace {

// The whole of a small /proc file; empty when it cannot be read.
std::string ReadProcFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

}  // namespace

std::optional<long> ProcFieldKbytes(const std::string& path, std::string_view field) {
  const std::string text = ReadProcFile(path);
  // The field at a line's start: "Pss:" is not "Pss_Anon:", which follows it.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    // On a line such as "Pss:   1234 kB", strtol skips the blanks, reads 1234 and stops at the
    // unit.
    if (text.compare(at, field.size(), field) == 0) return std::strtol(text.c_str() + at + field.size(), nullptr, 10);
    at = end + 1;
  }
  return std::nullopt;
}

long HighWaterKbytes() { return std::max(0L, ProcFieldKbytes("/proc/self/status", "VmHWM:").value_or(0)); }

std::optional<long> ProportionalKbytes(pid_t pid) {
  return ProcFieldKbytes("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
}

ProportionalMemoryPeak::ProportionalMemoryPeak(std::chrono::milliseconds interval)
    : thread_([this, interval] { Run(interval); }) {}

ProportionalMemoryPeak::~ProportionalMemoryPeak() { Stop(); }

void ProportionalMemoryPeak::Watch(pid_t pid) {
  const std::lock_guard lock(mutex_);
  watched_.push_back(pid);
}

void ProportionalMemoryPeak::Forget(pid_t pid) {
  // Sample runs with mutex_ held, so taking it here waits out a sample in progress.
  const std::lock_guard lock(mutex_);
  watched_.erase(std::remove(watched_.begin(), watched_.end(), pid), watched_.end());
}

void ProportionalMemoryPeak::Stop() {
  {
    const std::lock_guard lock(mutex_);
    // Lets the destructor follow an explicit Stop without joining the thread twice.
    if (stop_) return;
    stop_ = true;
  }
  stopping_.notify_all();
  // Joined with mutex_ released, since Run needs it to take its last sample and finish.
  thread_.join();
}

long ProportionalMemoryPeak::PeakKbytes() const {
  const std::lock_guard lock(mutex_);
  return peakKbytes_;
}

void ProportionalMemoryPeak::Run(std::chrono::milliseconds interval) {
  std::unique_lock lock(mutex_);
  for (;;) {
    Sample();
    // The wait releases mutex_, which lets Watch and Forget in between samples; a plain timeout
    // returns false and leads to the next sample.
    if (stopping_.wait_for(lock, interval, [this] { return stop_; })) break;
  }
  Sample();
}

void ProportionalMemoryPeak::Sample() {
  const std::optional<long> own = ProportionalKbytes(getpid());
  if (!own) return;
  long sum = *own;
  // An unreadable worker adds 0: 5000 of our own, 3000 and one unreadable make 8000.
  for (const pid_t pid : watched_) sum += ProportionalKbytes(pid).value_or(0);
  peakKbytes_ = std::max(peakKbytes_, sum);
}

}  // namespace trct
