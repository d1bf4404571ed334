/*
 * Runs the current executable again as a child process and hands it the write end of a pipe. The
 * constructor keeps the child's process id and a non-blocking read end. Wait reaps the child once
 * and records that, after which Terminate sends no more signals.
 */
#include "app/worker_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/exception.h"

extern char** environ;

namespace trct {

namespace {

[[noreturn]] void Fail(const std::string& what, int error) {
  throw Exception("não foi possível iniciar um processo de trabalho da impressão (" + what + "): " + strerror(error));
}

}  // namespace

WorkerProcess::WorkerProcess(const std::vector<std::string>& arguments) {
  int pipeFds[2];
  // Close-on-exec keeps both ends out of other programs started meanwhile; a stray copy of the
  // write end would hide the end of the stream.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) Fail("pipe", errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // dup2 clears close-on-exec on the copy: the worker keeps only kRecordFd.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], kRecordFd);
  std::string program = "/proc/self/exe";
  std::vector<char*> argv = {program.data()};
  // argv needs writable strings; all copies exist before pointers into them are taken, so none
  // moves.
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The worker starts with the default dispositions, whatever this process has set.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  // A blocked signal stays blocked across exec, and SIGTERM would then not stop the worker.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held its own write end, reading would not reach end of file after the worker
  // exits.
  close(pipeFds[1]);
  // posix_spawn returns the error number. A throwing constructor runs no destructor, hence the
  // close here.
  if (rc != 0) {
    close(pipeFds[0]);
    Fail("posix_spawn", rc);
  }
  fd_ = pipeFds[0];
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

WorkerProcess::~WorkerProcess() {
  // Closed first, so a worker blocked on a full pipe is released before Wait.
  CloseFd();
  if (!waited_) {
    Terminate();
    Wait();
  }
}

void WorkerProcess::CloseFd() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void WorkerProcess::Terminate() {
  // Once reaped, the process id may belong to another process.
  if (!waited_ && pid_ > 0) kill(pid_, SIGTERM);
}

WorkerProcess::Ending WorkerProcess::Wait() {
  if (waited_) return ending_;
  rusage usage{};
  while (wait4(pid_, &ending_.status, 0, &usage) < 0 && errno == EINTR) {
  }
  waited_ = true;
  ending_.peakKbytes = usage.ru_maxrss;
  return ending_;
}

std::string WorkerProcess::Describe(int status) {
  if (WIFSIGNALED(status)) {
    return "foi terminado pelo sinal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  }
  return "terminou com o código " + std::to_string(WEXITSTATUS(status));
}

}  // namespace trct
