// The memory a print and its workers take from the machine, counted fairly:
// the sum of their proportional set sizes (Pss in /proc/<pid>/smaps_rollup).
// A page that n processes share (the code of the shared libraries, the font
// files) counts 1/n in each of them, so the sum counts it once; a page of one
// process's own (its heap, its stacks) counts whole. The summed peak RSS (ru_maxrss of
// each process) counts a shared page once per process, and each process at
// its own peak, so it overstates what the machine gave.
//
// Use: construct (sampling starts, on a thread of its own, every `interval`),
// Watch each worker once started, Forget it before waiting for it (once
// reaped its pid may name another process), Stop at the end of the print;
// then PeakKbytes is the largest sum seen. This process is always counted;
// a worker that has ended but is not yet reaped has no memory left and
// counts nothing. A peak shorter than the interval can fall between two
// samples, so the figure is the highest sum sampled, not a bound.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace trct {

// The kilobytes a /proc file gives on the line that starts with `field`
// ("Pss:" in smaps_rollup, "VmHWM:" in status); nullopt when the file
// cannot be read or has no such line.
std::optional<long> ProcFieldKbytes(const std::string& path, std::string_view field);

// This process's peak resident size in kilobytes since it began its
// program (VmHWM), 0 when unknown. Unlike getrusage's ru_maxrss, it leaves
// out the memory of the process it was started from: for a child started
// by vfork and exec, the kernel counts the parent's memory at the start
// too, which for a print's worker started late is the drawing's.
long HighWaterKbytes();

// The proportional set size of a process in kilobytes; nullopt when the
// system does not say (no such process, a kernel without smaps_rollup).
std::optional<long> ProportionalKbytes(pid_t pid);

class ProportionalMemoryPeak {
 public:
  static constexpr std::chrono::milliseconds kInterval{25};

  explicit ProportionalMemoryPeak(std::chrono::milliseconds interval = kInterval);
  ~ProportionalMemoryPeak();
  ProportionalMemoryPeak(const ProportionalMemoryPeak&) = delete;
  ProportionalMemoryPeak& operator=(const ProportionalMemoryPeak&) = delete;

  void Watch(pid_t pid);
  // Returns once no sample reads the process any more.
  void Forget(pid_t pid);
  // Takes a last sample and ends the sampling; later calls do nothing.
  void Stop();
  // The largest sum sampled, in kilobytes; 0 when this process's own could
  // not be read.
  long PeakKbytes() const;

 private:
  void Run(std::chrono::milliseconds interval);
  void Sample();  // under mutex_

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stop_ = false;
  std::vector<pid_t> watched_;
  long peakKbytes_ = 0;
  std::thread thread_;  // last: it uses everything above
};

}  // namespace trct
