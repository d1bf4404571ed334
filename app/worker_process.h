// A print worker: this same program run again in its worker mode
// (/proc/self/exe, started with posix_spawn, so a parent that already runs
// threads is never forked), its standard input empty, its standard error
// the parent's, and its records (worker_records.h) coming back on a pipe
// that the worker writes as file descriptor kRecordFd.
//
// Use: Start, read Fd() until it ends, then Wait for the status and the
// worker's peak memory; Terminate asks it to stop (SIGTERM). A worker not
// waited for is terminated and waited for by the destructor.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace trct {

class WorkerProcess {
 public:
  static constexpr int kRecordFd = 3;

  // Starts the program with these arguments (after the program's name);
  // raises Exception with the system's reason when it cannot.
  explicit WorkerProcess(const std::vector<std::string>& arguments);
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The read end of the records' pipe (non-blocking); -1 once closed.
  int Fd() const { return fd_; }
  void CloseFd();
  void Terminate();

  struct Ending {
    int status = 0;       // as waitpid gives it
    long peakKbytes = 0;  // the worker's ru_maxrss
  };
  // Waits for the worker's end once; later calls give the same.
  Ending Wait();
  // How it ended, in words: "terminou com o código 3", "foi terminado pelo sinal 9 (Killed)".
  static std::string Describe(int status);

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool waited_ = false;
  Ending ending_;
};

}  // namespace trct
