// The command-line host shell.
//
// There is no window to show a message box in: the message goes to standard
// error. A saved file is handed to xdg-open when a desktop session is there
// (DISPLAY or WAYLAND_DISPLAY), without a shell and without waiting for it;
// otherwise the user is told where the file is. The progress line (bar,
// contracts done, rate, time left) is drawn only when standard error is a
// terminal; a stop request (Ctrl-C, see stop_request.h) makes the run stop
// at the end of the form being printed, and then no file is opened: none
// was saved.
#include "runtime/framework/host_shell.h"

#include <unistd.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/dialogs.h"
#include "runtime/rtl/stop_request.h"
#include "runtime/trace/trace.h"

extern char** environ;

namespace trct {

namespace {

bool HasDesktopSession() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Starts the desktop opener detached; true when it could be started.
bool StartOpener(const std::string& path) {
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // xdg-open hands the file over and returns quickly; reap it so no zombie stays.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The progress line on a terminal: the bar, contracts done of the total,
// the rate since the run started and the time left at that rate. Redrawn
// at most five times a second, and once more at the end.
class ProgressLine {
 public:
  void Draw(int position, int total) {
    if (!terminal_ || total <= 0) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    if (position <= 1 || position < last_) start_ = now;
    last_ = position;
    const bool done = position >= total;
    if (!done && now - drawn_ < std::chrono::milliseconds(200)) return;
    drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? position / seconds : 0;
    const int width = 30;
    const int filled = static_cast<int>(static_cast<long long>(std::min(position, total)) * width / total);
    std::fprintf(stderr, "\r[%.*s%*s] %d/%d", filled, "##############################", width - filled, "", position,
                 total);
    if (rate > 0) {
      std::fprintf(stderr, ", %.0f/s, %s %.0f s   ", rate, done ? "em" : "faltam",
                   done ? seconds : (total - position) / rate);
    }
    if (done) std::fputc('\n', stderr);
    std::fflush(stderr);
  }

 private:
  // Asked once: the line is drawn twice a contract.
  const bool terminal_ = isatty(STDERR_FILENO) != 0;
  std::chrono::steady_clock::time_point start_{};
  std::chrono::steady_clock::time_point drawn_{};
  int last_ = 0;
};

void DrawProgress(int position, int total) {
  static ProgressLine line;
  line.Draw(position, total);
}

}  // namespace

HostShell CommandLineShell() {
  HostShell shell;
  shell.showMessage = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
  shell.openFile = [](const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    const std::string shown = ec ? path : full.string();
    if (!HasDesktopSession() || !StartOpener(path)) {
      std::fprintf(stderr, "Arquivo gravado: %s\n", shown.c_str());
    }
  };
  shell.progress = [](int position, int total) {
    DrawProgress(position, total);
    NoteProgress(position, total);
    return StopSignal() != 0;
  };
  return shell;
}

HostShell& Shell() {
  static HostShell shell = [] {
    HostShell s;
    s.showMessage = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    s.openFile = [](const std::string& path) { std::fprintf(stderr, "Arquivo gravado: %s\n", path.c_str()); };
    s.progress = [](int, int) { return false; };
    return s;
  }();
  return shell;
}

}  // namespace trct

void ShowMessage(const std::string& texto) {
  trct::Trace("message_box", {{"text", texto}});
  trct::Shell().showMessage(texto);
}

void AbrirArquivo(const std::string& caminho) {
  trct::Trace("open", {{"path", caminho}});
  if (trct::StopSignal() != 0) return;
  try {
    trct::Shell().openFile(caminho);
  } catch (...) {
    // Opening is a courtesy: the file is saved either way.
  }
}
