/*
 * Runs one print of a report inside the host's global state and reports how it went. OpenOutput,
 * called before Run, makes the report stream its pages to the output. Run installs the session's
 * shell, database, trace and active company, opens the contract list, hands the report to the
 * plug-in and fills the outcome and timings. Finish is a separate step, so the caller can look at
 * the outcome before any file is completed.
 */
#include "runtime/framework/print_session.h"

#include <chrono>
#include <exception>
#include <ostream>

#include "host/data_model.h"
#include "host/velutildb.h"
#include "runtime/framework/contract_keys.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "runtime/trace/trace.h"

namespace trct {

namespace {

constexpr const char* kActiveCompany = "gCodigoEmpresaAtiva";

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Everything a print sets in the host, for the length of one run; the
// destructor puts back what was there before, in the reverse order.
class PrintSession::HostInstallation {
 public:
  // The initializers save the old globals before the body overwrites them.
  explicit HostInstallation(PrintSession& session)
      : previousShell_(Shell()),
        previousDatabase_(DefaultDatabaseIfSet()),
        previousTrace_(TraceSink()),
        previousCompany_(velDMDBXDataModel().ValoresGlobais.Values(kActiveCompany)) {
    HostShell shell = session.shell_;
    // The session's own stop request comes on top of the shell's (Ctrl-C).
    shell.progress = [&session, inner = session.shell_.progress](int position, int total) {
      // The shell is asked first, so its progress display is still called after the session itself
      // was cancelled. A shell without a progress function counts as no stop.
      const bool shellStop = inner && inner(position, total);
      return shellStop || session.cancel_.load();
    };
    Shell() = std::move(shell);
    // The timed wrapper goes in, not the bare database, since Run takes its query times from it.
    SetDefaultDatabase(&session.timed_);
    SetTraceSink(session.trace_);
    RegisterHostModules();
    // A report without this parameter gives null here and keeps the company already active.
    if (TvelpqParamItem* active = session.report_.Params().ParamUnCheck("pEmpresaAtiva")) {
      velDMDBXDataModel().ValoresGlobais.SetValues(kActiveCompany, active->GetAsString());
    }
  }
  // The modules are destroyed while the run's trace sink, database and shell are still installed.
  ~HostInstallation() {
    velDMDBXDataModel().ValoresGlobais.SetValues(kActiveCompany, previousCompany_);
    DestroyAllModules();
    SetTraceSink(previousTrace_);
    SetDefaultDatabase(previousDatabase_);
    Shell() = std::move(previousShell_);
  }
  HostInstallation(const HostInstallation&) = delete;
  HostInstallation& operator=(const HostInstallation&) = delete;

 private:
  HostShell previousShell_;
  Database* previousDatabase_;
  std::ostream* previousTrace_;
  std::string previousCompany_;
};

PrintSession::PrintSession(const ReportDefinition& definition, Database& database, PrintPlugin plugin, HostShell shell,
                           std::ostream* trace)
    : database_(database),
      timed_(database_),
      report_(definition),
      plugin_(std::move(plugin)),
      shell_(std::move(shell)),
      trace_(trace) {}

PrintSession::~PrintSession() = default;

void PrintSession::OpenOutput(const PageOutputOptions& options) {
  output_ = std::make_unique<PageOutput>(options, report_.Definition().page);
  // The callback holds a plain pointer, so output_ must stay alive as long as the report can
  // deliver pages.
  report_.StreamPages([out = output_.get()](Page&& page) { out->AddPage(std::move(page)); });
}

PrintOutcome PrintSession::Run() {
  PrintOutcome outcome;
  // Declared before the read below and so destroyed after it: the read ends with the run's
  // database still installed.
  const HostInstallation host(*this);
  const auto started = std::chrono::steady_clock::now();
  // The contract list and every query of the run read one snapshot of the
  // database (the plug-in holds a read of its own inside this one).
  const TLeituraSQL read;
  report_.OpenDataSet(slice_);
  if (timed_.ReadsAhead()) timed_.ReadAhead(ContractKeys(report_.DataSet()));
  outcome.rows = report_.DataSet().RecordCount();
  timings_.contractList = SecondsSince(started);
  // Taken off the total later: 2 s here and 5 s at the end give 3 s of queries for the run.
  const double listQueries = timed_.Seconds();
  const auto loaded = std::chrono::steady_clock::now();
  Trace("start", {{"version", plugin_.version}, {"rows", outcome.rows}});
  try {
    plugin_.imprimir(report_.Handle());
    Trace("end");
    outcome.ok = true;
  } catch (const std::exception& e) {
    Trace("error", {{"message", e.what()}});
    outcome.error = e.what();
  }
  outcome.cancelled = cancel_.load();
  timings_.run = SecondsSince(loaded);
  timings_.queries = timed_.Seconds() - listQueries;
  if (trace_ != nullptr) trace_->flush();
  return outcome;
}

void PrintSession::EndPages() { report_.FinishPages(); }

void PrintSession::Finish(const std::string& title) {
  // Comes first so that any page still delivered reaches the output before it is completed, and
  // happens even without an output.
  EndPages();
  if (!output_) return;
  if (!title.empty()) output_->SetTitle(title);
  output_->Finish();
}

}  // namespace trct
