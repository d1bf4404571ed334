// The hidden worker mode of `trct print`: one part of a print shared among
// processes (see parallel_print.h). The worker opens its own connection to
// the database, joins the read of the print that started it (so it reads
// the same state), runs the plug-in over its rows of the contract list and
// sends its pages, progress, messages and saved files back as records
// (worker_records.h) on WorkerProcess::kRecordFd.
//
// The worker runs in a private temporary folder, so the files the plug-in
// saves under relative names (its calculation log) land there; it sends
// them to the parent and removes the folder. It ends when the parent dies,
// and stops after the form being printed on SIGINT, SIGTERM or SIGHUP.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "runtime/data/row_slice_database.h"

namespace trct {

// The first argument that starts a worker; not a command of the command line.
inline constexpr const char* kWorkerCommand = "print-worker";

struct WorkerTask {
  std::string database;  // an absolute path or a URI
  double dbTimeoutSeconds = 0;
  std::string definition;  // an absolute path; empty: the built-in definition
  std::string plugin;      // an absolute path; empty: the one beside the program
  std::vector<std::string> params;
  RowSlice slice;
  std::string readToken;  // the parent's Database::SharedReadToken
  pid_t parent = 0;
};

// The arguments that start a worker for `task` (kWorkerCommand first).
std::vector<std::string> WorkerArguments(const WorkerTask& task);

// Runs a worker with the arguments after kWorkerCommand; the exit status.
int RunPrintWorker(const std::vector<std::string>& arguments);

}  // namespace trct
