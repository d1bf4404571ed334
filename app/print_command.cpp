#include "app/print_command.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/plugin_library.h"
#include "app/run_inputs.h"
#include "app/usage_error.h"
#include "host/data_model.h"
#include "host/sysutils.h"
#include "host/velutildb.h"
#include "runtime/data/database.h"
#include "runtime/data/timed_database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "runtime/payroll/interval_notation.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/pdf_split_writer.h"
#include "runtime/render/text_renderer.h"
#include "runtime/report/host_shell.h"
#include "runtime/report/report_object.h"
#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/stop_request.h"
#include "runtime/trace/trace.h"

namespace trct {

namespace {

enum class OutputKind { None, Text, Pdf };

OutputKind OutputKindOf(const std::string& path) {
  if (path.empty()) return OutputKind::None;
  const std::string ext = std::filesystem::path(path).extension().string();
  if (SameText(ext, ".txt")) return OutputKind::Text;
  if (SameText(ext, ".pdf")) return OutputKind::Pdf;
  throw UsageError("--out " + path + ": the output must be a .txt or a .pdf file");
}

std::string KnownParameterNames(const ReportDefinition& definition) {
  std::string names;
  for (const auto& p : definition.parameters) names += (names.empty() ? "" : ", ") + p.name;
  return names;
}

// A Boolean parameter takes 1 or 0; true and false are accepted too.
std::string BooleanText(const std::string& name, const std::string& value) {
  if (value == "1" || SameText(value, "true")) return "1";
  if (value == "0" || SameText(value, "false")) return "0";
  throw UsageError("--param " + name + ": a Boolean parameter takes 1 or 0, not \"" + value + "\"");
}

// A selection parameter (one the contract list is filtered by) takes the
// interval notation; anything else is a usage error, like any bad value.
void RequireSelection(const ReportDefinition& definition, const std::string& name, const std::string& value) {
  if (!definition.dataset || Trim(value).empty()) return;
  for (const auto& filter : definition.dataset->filters) {
    if (!SameText(filter.parameter, name)) continue;
    try {
      ParseIntervalNotation(Trim(value));
    } catch (const Exception& e) {
      throw UsageError("--param " + name + ": " + e.what());
    }
  }
}

void ApplyParameters(ReportObject& report, const std::vector<std::string>& assignments) {
  const ReportDefinition& definition = report.Definition();
  for (const auto& assignment : assignments) {
    const auto eq = assignment.find('=');
    if (eq == std::string::npos) throw UsageError("--param " + assignment + ": expected NAME=VALUE");
    const std::string name = assignment.substr(0, eq);
    std::string value = assignment.substr(eq + 1);
    const ParameterDef* found = nullptr;
    for (const auto& p : definition.parameters) {
      if (SameText(p.name, name)) found = &p;
    }
    if (found == nullptr) {
      throw UsageError("--param " + name + ": unknown parameter; known: " + KnownParameterNames(definition));
    }
    if (found->type == ParameterType::Boolean) value = BooleanText(name, value);
    if (found->type == ParameterType::Integer) {
      const std::string problem = IntegerValueProblem(*found, value);
      if (!problem.empty()) throw UsageError("--param " + found->name + ": " + problem);
    }
    RequireSelection(definition, found->name, value);
    report.Params().SetValues(found->name, value);
  }
}

// Where the trace goes: standard output, or a file replaced only when the
// run is over.
class TraceOutput {
 public:
  explicit TraceOutput(std::string path) : path_(std::move(path)) {
    if (path_ == "-") SetTraceSink(&std::cout);
    else if (!path_.empty()) SetTraceSink(&buffer_);
  }
  ~TraceOutput() { SetTraceSink(nullptr); }
  void Finish() {
    SetTraceSink(nullptr);
    if (path_ == "-") std::cout.flush();
    else if (!path_.empty()) WriteFileAtomically(path_, buffer_.str());
  }

 private:
  std::string path_;
  std::ostringstream buffer_;
};

void PublishActiveCompany(ReportObject& report) {
  if (TvelpqParamItem* active = report.Params().ParamUnCheck("pEmpresaAtiva")) {
    velDMDBXDataModel().ValoresGlobais.SetValues("gCodigoEmpresaAtiva", active->GetAsString());
  }
}

void ShowMessages(const ReportObject& report) {
  const std::string text = report.Messages().Texto();
  if (!text.empty()) std::fprintf(stderr, "%s", text.c_str());
}

// Calls the plug-in; true when it returned normally.
bool CallPlugin(const PluginLibrary& plugin, ReportObject& report) {
  const TvelrwBaseDllClass* cls = plugin.ClassDll();
  Trace("start", {{"version", cls != nullptr ? cls->Versao() : std::string()},
                  {"rows", report.DataSet().RecordCount()}});
  try {
    plugin.Imprimir(report.Handle());
  } catch (const std::exception& e) {
    Trace("error", {{"message", e.what()}});
    std::fprintf(stderr, "trct: %s\n", e.what());
    return false;
  }
  Trace("end");
  return true;
}

// Where the pages go while the run prints them: one PDF, one PDF per
// contract in a folder, a text file, or nowhere (a print for its trace,
// log or messages only keeps no pages). Nothing is put in place before
// Finish, which only a run that ended normally calls.
class PageOutput {
 public:
  PageOutput(const PrintOptions& options, OutputKind kind, const PageDef& page) {
    if (!options.split.empty()) split_ = std::make_unique<PdfSplitWriter>(options.split, page, options.jobs);
    else if (kind == OutputKind::Pdf) pdf_ = std::make_unique<PdfFileWriter>(options.out, page, options.jobs);
    else if (kind == OutputKind::Text) text_ = std::make_unique<TextFileWriter>(options.out, page);
  }
  void AddPage(Page&& page) {
    if (split_) split_->AddPage(std::move(page));
    else if (pdf_) pdf_->AddPage(std::move(page));
    else if (text_) text_->AddPage(page);
  }
  void Finish() {
    if (split_) split_->Finish();
    if (pdf_) pdf_->Commit();
    if (text_) text_->Commit();
  }
  double DrawingSeconds() const {
    if (split_) return split_->DrawingSeconds();
    return pdf_ ? pdf_->DrawingSeconds() : 0;
  }

 private:
  std::unique_ptr<PdfSplitWriter> split_;
  std::unique_ptr<PdfFileWriter> pdf_;
  std::unique_ptr<TextFileWriter> text_;
};

// An output that cannot be created fails here, before the print runs.
std::unique_ptr<PageOutput> OpenPageOutput(const PrintOptions& options, OutputKind kind, ReportObject& report) {
  auto output = std::make_unique<PageOutput>(options, kind, report.Definition().page);
  report.StreamPages([out = output.get()](Page&& page) { out->AddPage(std::move(page)); });
  return output;
}

// A run stopped by a signal (see stop_request.h) says so and ends as the
// signal would have ended it.
int Interrupted(const PrintOptions& options) {
  std::fprintf(stderr, "trct: %s\n", StopMessage(!options.split.empty()).c_str());
  return StopExitStatus();
}

}  // namespace

int RunPrint(const PrintOptions& options) {
  const OutputKind output = OutputKindOf(options.out);
  if (!options.split.empty() && !options.out.empty()) throw UsageError("--split and --out: give one of them");
  if (options.jobs < 1) throw UsageError("--jobs: at least 1");
  if (output == OutputKind::Pdf || !options.split.empty()) RequirePdfFont();  // before the print, not after it
  ReportObject report(ReadDefinition(options.definition));
  ApplyParameters(report, options.params);
  const std::unique_ptr<Database> database = ConnectDatabase(options.database, options.dbTimeoutSeconds);
  const std::unique_ptr<PluginLibrary> plugin = LoadPlugin(options.plugin);

  Shell() = CommandLineShell();
  BeginStoppableRun();
  TimedDatabase timed(*database);
  SetDefaultDatabase(&timed);
  TraceOutput trace(options.trace);
  struct Cleanup {
    ~Cleanup() {
      DestroyAllModules();
      SetDefaultDatabase(nullptr);
    }
  } cleanup;

  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  RegisterHostModules();
  PublishActiveCompany(report);
  const std::unique_ptr<PageOutput> pages = OpenPageOutput(options, output, report);
  // The contract list and every query of the run read one snapshot of the
  // database (the plug-in holds a read of its own inside this one).
  const TLeituraSQL read;
  report.OpenDataSet();
  const double listQueries = timed.Seconds();
  const auto loaded = Clock::now();
  const bool printed = CallPlugin(*plugin, report);
  const auto runEnd = Clock::now();
  if (StopSignal() != 0) return Interrupted(options);
  trace.Finish();
  if (!printed) return 1;
  ShowMessages(report);
  const auto beforeOutput = Clock::now();
  report.FinishPages();
  pages->Finish();
  if (StopSignal() != 0) return Interrupted(options);
  if (options.timings) {
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const double run = seconds(runEnd - loaded);
    const double queries = timed.Seconds() - listQueries;
    const PageEngine& engine = report.Engine();
    std::fprintf(stderr,
                 "trct: timings: contract list %.3f s, Imprimir %.3f s (queries and their datasets %.3f s, "
                 "page model %.3f s, waiting for the drawing %.3f s, line items, log and the rest %.3f s), "
                 "PDF drawing %.3f s on its threads beside the run, output %.3f s (the rest of the output)\n",
                 seconds(loaded - started), run, queries, engine.PlacingSeconds(), engine.HandingSeconds(),
                 run - queries - engine.PlacingSeconds() - engine.HandingSeconds(), pages->DrawingSeconds(),
                 seconds(Clock::now() - beforeOutput));
  }
  return 0;
}

}  // namespace trct
