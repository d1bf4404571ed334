// One print of a report definition over a payroll database through the
// report plug-in, for every front end (the command line and the panel).
//
// The session installs together everything a print sets in the host (the
// shell, the default database, the trace sink, the named modules, the
// active company of the data model) and removes it together when the run
// ends, whatever way it ends. The contract list and every query of the
// plug-in read one snapshot of the database. Pages go to the chosen output
// as they are finished; the session keeps none.
//
// Cancel (from any thread) stops the run after the form being printed, as
// Ctrl-C does on the command line: the plug-in sees its progress call
// answer "stop".
//
// Use: construct, set parameters through Report(), OpenOutput (an output
// that cannot be created fails before the print), Run, then Finish to put
// the output in place. One session runs at a time in a process: the host's
// registries are process-wide.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "runtime/data/database.h"
#include "runtime/data/timed_database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/host_shell.h"
#include "runtime/framework/page_output.h"
#include "runtime/framework/report_object.h"

namespace trct {

// The plug-in's side of a print: its version (for the trace) and its
// print entry, called with the report's handle.
struct PrintPlugin {
  std::string version;
  std::function<void(int32_t handle)> imprimir;
};

// What the run did.
struct PrintOutcome {
  bool ok = false;         // the plug-in returned normally
  bool cancelled = false;  // the run was asked to stop before its end
  std::string error;       // the plug-in's error when !ok
  int rows = 0;            // contracts selected
};

// How long the parts of the run took, for `--timings`.
struct PrintTimings {
  double contractList = 0;  // the contract list, read before the plug-in runs
  double run = 0;           // the plug-in's Imprimir
  double queries = 0;       // the plug-in's queries and their datasets, with MeasureParts
};

class PrintSession {
 public:
  // `shell`: how the run talks to the user while it prints; `trace`: where
  // the trace goes (null: nowhere).
  PrintSession(const ReportDefinition& definition, Database& database, PrintPlugin plugin, HostShell shell,
               std::ostream* trace = nullptr);
  ~PrintSession();
  PrintSession(const PrintSession&) = delete;
  PrintSession& operator=(const PrintSession&) = delete;

  ReportObject& Report() { return report_; }
  const ReportObject& Report() const { return report_; }

  // Where the pages go; without it the print keeps no pages.
  void OpenOutput(const PageOutputOptions& options);
  // Hands each finished page to `sink` instead of an output.
  void StreamPagesTo(PageSink sink) { report_.StreamPages(std::move(sink)); }
  // Times the queries and the page model too (see PrintTimings and
  // PageEngine::PlacingSeconds), before Run.
  void MeasureParts() {
    timed_.Measure();
    report_.Engine().MeasureTimes();
  }
  // Runs the plug-in over these rows of the contract list only.
  void SetContractSlice(RowSlice slice) { slice_ = slice; }
  // The print, with the report's parameters as they are now.
  PrintOutcome Run();
  // Hands on the last pages and puts the output in place; `title`: the
  // PDF's document title (empty: the default one).
  void Finish(const std::string& title = {});

  void Cancel() { cancel_.store(true); }
  bool CancelRequested() const { return cancel_.load(); }

  // The output's figures (zero without an output).
  int Pages() const { return output_ ? output_->Pages() : 0; }
  // Hands the pages the engine still holds (the last contract's) to the
  // output; Finish does it too.
  void EndPages();
  // The documents the pages named ("<company>-<contract>"), after EndPages.
  std::set<std::string> Documents() const { return output_ ? output_->Documents() : std::set<std::string>(); }
  double DrawingSeconds() const { return output_ ? output_->DrawingSeconds() : 0; }
  const PrintTimings& Timings() const { return timings_; }

 private:
  class HostInstallation;

  Database& database_;
  TimedDatabase timed_;  // what the report's datasets read through: it outlives them
  ReportObject report_;
  PrintPlugin plugin_;
  HostShell shell_;
  std::ostream* trace_;
  std::unique_ptr<PageOutput> output_;
  std::atomic<bool> cancel_{false};
  PrintTimings timings_;
  std::optional<RowSlice> slice_;
};

}  // namespace trct
