// `trct print --jobs N` over worker processes (as many at a time as
// job_split.h gives N: half of them): the contract list cut into that many
// contiguous slices, or into slices of kContractsPerSlice contracts where
// it is longer, the plug-in run over each in a worker process of its own
// (print_worker.h; the host's state is process-wide, so workers are
// processes, not threads), a slice's worker started once the slice that
// many before it is taken, and everything they send taken back in the
// list's order: the pages drawn here into the one output (the same bytes
// as one process gives), the progress summed, the message boxes shown,
// the message lists merged by heading, the saved files (the calculation
// log) joined in contract order.
//
// Workers read the state of the database this print reads: the print holds
// its read until they are done, and they join it (Database::JoinRead). A
// database that cannot share its read (SQLite in WAL mode), a print with a
// trace, a --jobs that gives fewer than two workers, or a list of fewer
// than two contracts runs in one process: then
// PrintInWorkers returns nullopt and has printed nothing.
//
// A worker's error, or a worker that dies, fails the print naming the
// contracts of its slice; a stop request (Ctrl-C) stops the workers. Either
// way nothing is put in place. The pages of the slices not yet drawn wait
// in memory up to a limit per worker and beyond it in an unnamed
// temporary file, one per slice, let go once the slice is drawn.
#pragma once

#include <optional>
#include <string>

#include "app/print_command.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/page_output.h"

namespace trct {

struct ParallelOutcome {
  enum class Status { Printed, Failed, Interrupted };
  Status status = Status::Printed;
  double contractListSeconds = 0;   // the list, read here
  double workersSeconds = 0;        // from the start of the workers to the last one's end
  double drawingSeconds = 0;        // the drawing threads' time
  int workers = 0;                  // at a time
  long workersPeakKbytes = 0;       // the workers' own peaks (else ru_maxrss), the largest `workers` of them summed
  long proportionalPeakKbytes = 0;  // the peak of this process's and the live workers' Pss, summed; 0: unknown
  std::size_t spilledBytes = 0;     // pages that waited in the temporary file
};

std::optional<ParallelOutcome> PrintInWorkers(const PrintOptions& options, const ReportDefinition& definition,
                                              Database& database, const PageOutputOptions& output);

}  // namespace trct
