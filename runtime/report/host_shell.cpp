// The command-line host shell.
//
// There is no window to show a message box in: the message goes to standard
// error. A saved file is handed to xdg-open when a desktop session is there
// (DISPLAY or WAYLAND_DISPLAY), without a shell and without waiting for it;
// otherwise the user is told where the file is. The progress bar is drawn
// only when standard error is a terminal; Ctrl-C asks the run to stop at the
// end of the form being printed.
#include "runtime/report/host_shell.h"

#include <unistd.h>

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "host/dialogs.h"
#include "runtime/trace/trace.h"

extern char** environ;

namespace trct {

namespace {

std::atomic<bool> stopRequested{false};

extern "C" void OnInterrupt(int) { stopRequested.store(true); }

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

void DrawProgress(int position, int total) {
  if (isatty(STDERR_FILENO) == 0 || total <= 0) return;
  const int width = 40;
  const int done = static_cast<int>(static_cast<long long>(position) * width / total);
  std::fprintf(stderr, "\r[%.*s%*s] %d/%d", done, "########################################",
               width - done, "", position, total);
  if (position >= total) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

HostShell CommandLineShell() {
  std::signal(SIGINT, OnInterrupt);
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
    return stopRequested.load();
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
  try {
    trct::Shell().openFile(caminho);
  } catch (...) {
    // Opening is a courtesy: the file is saved either way.
  }
}
