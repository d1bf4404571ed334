// The user's request to stop a print: SIGINT (Ctrl-C), SIGTERM or SIGHUP.
//
// A request makes the run stop after the form being printed and keeps the
// previous outputs as they were: from then on AtomicFile puts nothing in
// place. The outputs of a run are put in place at its end, one after the
// other; once the first of them is (BeginPublishing returned true) a request
// comes too late to keep them all as they were, so it no longer stops the
// run: the rest follow and the run ends normally. Every output is then the
// new one, never a mixture of old and new.
#pragma once

#include <string>

namespace trct {

// Clears any earlier request and makes SIGINT, SIGTERM and SIGHUP requests
// from now on (the handlers only record the signal; they are async-signal-safe).
void BeginStoppableRun();

// Records a request as the signal handlers do; the first one counts.
void RequestStop(int signal) noexcept;

// The signal that stopped the run, 0 when none did.
int StopSignal() noexcept;
// A signal that came once the outputs were being put in place, 0 when none.
int LateStopSignal() noexcept;

// True when an output of the run may be put in place, which makes later
// requests late; false when the run was stopped.
bool BeginPublishing() noexcept;

// Where the run was when it stopped, for the message: contracts done of the total.
void NoteProgress(int done, int total) noexcept;
// "impressão interrompida (SIGINT): 3 de 10 contratos; nada foi gravado";
// with `filesKept`, the files already finished before the request stay.
std::string StopMessage(bool filesKept);
// The shell's convention for a process ended by a signal: 128 + its number.
int StopExitStatus() noexcept;

}  // namespace trct
