// Stop requests (see stop_request.h). One atomic word holds the request's
// signal and whether publishing has begun, so that a signal and the first
// output's commit cannot both win.
#include "runtime/rtl/stop_request.h"

#include <signal.h>

#include <atomic>
#include <cstring>

namespace trct {

namespace {

// The low byte of `state` holds the signal number, and the bit above it tells that publishing has
// begun. At most one of the two is ever set, because both writers check for the other first.
constexpr int kSignalMask = 0xff;
constexpr int kPublishing = 0x100;

std::atomic<int> state{0};
std::atomic<int> lateSignal{0};
std::atomic<int> doneContracts{0};
std::atomic<int> totalContracts{0};

extern "C" void OnStopSignal(int signal) { RequestStop(signal); }

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "sinal";
  }
}

}  // namespace

// The words are cleared before the handlers are installed, so a signal that arrives right after
// sigaction is not wiped out.
void BeginStoppableRun() {
  state.store(0);
  lateSignal.store(0);
  doneContracts.store(0);
  totalContracts.store(0);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // A blocking system call that a signal interrupts is resumed where the system allows it, instead
  // of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void RequestStop(int signal) noexcept {
  int current = state.load();
  for (;;) {
    // A failed exchange reloads `current`, so both tests run again on the fresh value. With
    // `state` at 0x100, a SIGTERM (15) leaves it alone and puts 15 in `lateSignal`.
    if ((current & kSignalMask) != 0) return;
    if ((current & kPublishing) != 0) {
      int none = 0;
      // Strong, since there is no retry here; a later signal finds a nonzero value and changes
      // nothing.
      lateSignal.compare_exchange_strong(none, signal);
      return;
    }
    if (state.compare_exchange_weak(current, current | (signal & kSignalMask))) return;
  }
}

int StopSignal() noexcept { return state.load() & kSignalMask; }

int LateStopSignal() noexcept { return lateSignal.load(); }

bool BeginPublishing() noexcept {
  int current = state.load();
  for (;;) {
    if ((current & kSignalMask) != 0) return false;
    // Publishing has already begun, so the second and later outputs get the same answer as the
    // first.
    if ((current & kPublishing) != 0) return true;
    if (state.compare_exchange_weak(current, current | kPublishing)) return true;
  }
}

void NoteProgress(int done, int total) noexcept {
  doneContracts.store(done);
  totalContracts.store(total);
}

std::string StopMessage(bool filesKept) {
  return std::string("impressão interrompida (") + SignalName(StopSignal()) +
         "): " + std::to_string(doneContracts.load()) + " de " + std::to_string(totalContracts.load()) +
         " contratos; " + (filesKept ? "ficam só os arquivos concluídos antes" : "nada foi gravado");
}

// SIGINT is 2, so the status is 130.
int StopExitStatus() noexcept { return 128 + StopSignal(); }

}  // namespace trct
