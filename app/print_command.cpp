/*
 * Runs one print from checked options to an exit status. Option conflicts are rejected first, then
 * the definition, database and plug-in are loaded, and the print is offered to worker processes.
 * When they decline it, a PrintSession in this process does the work: parameters, output opened,
 * run, messages, finish. Both paths end alike, with a document meant for standard output sent from
 * a file only once the print has succeeded, and with timings and peak memory on standard error if
 * asked for. A stop request is looked at before results are used, so an interrupted run returns
 * the stop's own status.
 */
#include "app/print_command.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/job_split.h"
#include "app/parallel_print.h"
#include "app/plugin_library.h"
#include "app/print_parameters.h"
#include "app/run_inputs.h"
#include "app/standard_output_copy.h"
#include "app/usage_error.h"
#include "host/sysutils.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/host_shell.h"
#include "runtime/framework/print_session.h"
#include "runtime/framework/report_object.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/stop_request.h"

namespace trct {

namespace {

enum class OutputKind { None, Text, Pdf };

// With "-" the format decides, and an empty one means PDF; otherwise the extension does, without
// regard to case, so "folha.PDF" gives Pdf and "folha" raises a usage error. The format is checked
// before the empty path, so --format without --out is an error too and not a silent None.
OutputKind OutputKindOf(const std::string& path, const std::string& format) {
  if (path == "-") return format == "txt" ? OutputKind::Text : OutputKind::Pdf;
  if (!format.empty()) throw UsageError("--format: só com --out - (um arquivo tem o formato da sua extensão)");
  if (path.empty()) return OutputKind::None;
  const std::string ext = std::filesystem::path(path).extension().string();
  if (SameText(ext, ".txt")) return OutputKind::Text;
  if (SameText(ext, ".pdf")) return OutputKind::Pdf;
  throw UsageError("--out " + path + ": a saída deve ser um arquivo .txt ou .pdf, ou - para a saída padrão");
}

// A print that writes no document says so, and how to write one: a run
// without --out is kept for its trace, log and messages.
void SayNothingWasWritten() {
  std::fprintf(stderr,
               "trct: nenhum documento foi gravado; use --out ARQUIVO.pdf (ou .txt), --out - para a saída padrão "
               "ou --split PASTA\n");
}

// Where the trace goes: standard output, or a file replaced only when the
// run is over.
class TraceOutput {
 public:
  explicit TraceOutput(std::string path) : path_(std::move(path)) {}
  // Where the print writes the trace; null: no trace.
  std::ostream* Sink() {
    // For a file the trace gathers in memory, so nothing touches the path until Finish. The
    // pointer is into this object, which must therefore outlive whatever writes to it.
    if (path_ == "-") return &std::cout;
    return path_.empty() ? nullptr : &buffer_;
  }
  void Finish() {
    if (path_ == "-")
      std::cout.flush();
    else if (!path_.empty())
      WriteFileAtomically(path_, buffer_.str());
  }

 private:
  std::string path_;
  std::ostringstream buffer_;
};

void ShowMessages(const ReportObject& report) {
  const std::string text = report.Messages().Texto();
  if (!text.empty()) std::fprintf(stderr, "%s", text.c_str());
}

// Expects options.out to be a real path already: for "-" RunPrint has put the temporary copy's
// path there. With None neither pdf nor text is set, and a split may still be.
PageOutputOptions OutputOptions(const PrintOptions& options, OutputKind kind) {
  PageOutputOptions output;
  output.split = options.split;
  if (kind == OutputKind::Pdf) output.pdf = options.out;
  if (kind == OutputKind::Text) output.text = options.out;
  output.jobs = SplitJobs(options.jobs).drawingThreads;
  return output;
}

// The parts measured inside the run are taken off its total, and what is left is shown as the
// rest: a run of 10 s with 4 s of queries, 3 s placing and 1 s handing leaves 2 s. Drawing is not
// subtracted, because its threads work beside the run.
void ShowTimings(const PrintSession& session, double outputSeconds) {
  const PrintTimings& t = session.Timings();
  const PageEngine& engine = session.Report().Engine();
  std::fprintf(stderr,
               "trct: tempos: lista de contratos %.3f s, Imprimir %.3f s (consultas e seus conjuntos de dados %.3f s, "
               "modelo das páginas %.3f s, espera pelo desenho %.3f s, itens, log e o resto %.3f s), "
               "desenho do PDF %.3f s nas suas threads ao lado da execução, saída %.3f s (o resto da saída)\n",
               t.contractList, t.run, t.queries, engine.PlacingSeconds(), engine.HandingSeconds(),
               t.run - t.queries - engine.PlacingSeconds() - engine.HandingSeconds(), session.DrawingSeconds(),
               outputSeconds);
}

double Megabytes(long kbytes) { return static_cast<double>(kbytes) / 1024.0; }

// The peak memory of the print: with workers, this process's and theirs
// summed (a tool that watches one process sees only the largest), and
// beside it the peak of their proportional sizes summed, which counts the
// pages they share once (proportional_memory.h); 0 when unknown.
void ShowPeakMemory(long ownKbytes, long workersKbytes, int workers, long proportionalKbytes = 0) {
  if (workers == 0) {
    std::fprintf(stderr, "trct: memória de pico %.0f MB\n", Megabytes(ownKbytes));
    return;
  }
  std::fprintf(stderr,
               "trct: memória de pico somada %.0f MB (este processo %.0f MB, os %d processos de trabalho %.0f MB)",
               Megabytes(ownKbytes + workersKbytes), Megabytes(ownKbytes), workers, Megabytes(workersKbytes));
  if (proportionalKbytes > 0) {
    std::fprintf(stderr, "; soma das memórias proporcionais (PSS) no pico %.0f MB", Megabytes(proportionalKbytes));
  }
  std::fprintf(stderr, "\n");
}

// Linux gives ru_maxrss in kilobytes, the unit Megabytes expects.
long OwnPeakKbytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void ShowParallelTimings(const ParallelOutcome& p, double outputSeconds) {
  std::fprintf(stderr,
               "trct: tempos: lista de contratos %.3f s, Imprimir em %d processos de trabalho e o desenho das suas "
               "páginas %.3f s, desenho do PDF %.3f s nas suas threads, saída %.3f s (o resto da saída); "
               "%.0f MB de páginas esperaram em arquivo temporário\n",
               p.contractListSeconds, p.workers, p.workersSeconds, p.drawingSeconds, outputSeconds,
               Megabytes(static_cast<long>(p.spilledBytes / 1024)));
  // The spilled bytes above are turned into whole kilobytes first, since Megabytes takes
  // kilobytes: 3145728 bytes become 3072, shown as 3 MB.
  ShowPeakMemory(OwnPeakKbytes(), p.workersPeakKbytes, p.workers, p.proportionalPeakKbytes);
}

// A run stopped by a signal (see stop_request.h) says so and ends as the
// signal would have ended it.
int Interrupted(const PrintOptions& options) {
  std::fprintf(stderr, "trct: %s\n", StopMessage(!options.split.empty()).c_str());
  return StopExitStatus();
}

}  // namespace

int RunPrint(const PrintOptions& given) {
  const OutputKind output = OutputKindOf(given.out, given.format);
  if (!given.split.empty() && !given.out.empty()) throw UsageError("--split e --out: dê só uma delas");
  if (given.jobs < 1) throw UsageError("--jobs: no mínimo 1");
  if (given.out == "-" && given.trace == "-") throw UsageError("--out - e --trace -: só um pode ir à saída padrão");
  // A copy, because "-" is replaced by a file path below; the output kind was worked out from the
  // given path before that.
  PrintOptions options = given;
  std::unique_ptr<StandardOutputCopy> piped;
  if (given.out == "-") {
    piped = std::make_unique<StandardOutputCopy>(output == OutputKind::Text ? ".txt" : ".pdf");
    options.out = piped->Path();
  }
  if (output == OutputKind::Pdf || !options.split.empty()) RequirePdfFont();  // before the print, not after it
  const ReportDefinition definition = ReadDefinition(options.definition);
  const std::unique_ptr<Database> database = ConnectDatabase(options.database, options.dbTimeoutSeconds);
  const std::unique_ptr<PluginLibrary> plugin = LoadPlugin(options.plugin);
  const auto started = std::chrono::steady_clock::now();
  // An empty result means nothing has been printed, so control falls through to the single-process
  // print with the same options and the same open database.
  if (const std::optional<ParallelOutcome> parallel =
          PrintInWorkers(options, definition, *database, OutputOptions(options, output))) {
    // Both returns come before Send, so a stopped or failed print puts nothing on standard output.
    if (parallel->status == ParallelOutcome::Status::Interrupted) return Interrupted(options);
    if (parallel->status == ParallelOutcome::Status::Failed) return 1;
    if (piped) piped->Send();
    if (output == OutputKind::None && options.split.empty()) SayNothingWasWritten();
    if (options.timings) {
      // The output time is what remains of the wall clock since `started` once the list and the
      // workers are taken off: 12 s in all, 1 s for the list and 9 s for the workers leave 2 s.
      ShowParallelTimings(*parallel, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() -
                                         parallel->contractListSeconds - parallel->workersSeconds);
    }
    return 0;
  }
  TraceOutput trace(options.trace);

  // Declared after `trace`, so the session is destroyed first and its sink stays valid throughout.
  PrintSession session(definition, *database, plugin->PrintEntry(), CommandLineShell(), trace.Sink());
  if (options.timings) session.MeasureParts();
  ApplyParameters(session.Report(), options.params);
  session.OpenOutput(OutputOptions(options, output));
  BeginStoppableRun();
  const PrintOutcome outcome = session.Run();
  // Tested before outcome.ok, so a stopped run ends with the stop's status and not as an error,
  // and a trace file is left as it was.
  if (StopSignal() != 0) return Interrupted(options);
  // Comes before the error check so that a failed print still leaves its trace.
  trace.Finish();
  if (!outcome.ok) {
    std::fprintf(stderr, "trct: %s\n", outcome.error.c_str());
    return 1;
  }
  ShowMessages(session.Report());
  const auto beforeOutput = std::chrono::steady_clock::now();
  session.Finish();
  // A stop may also arrive while the output is being finished; checking again here keeps the
  // document from being sent.
  if (StopSignal() != 0) return Interrupted(options);
  if (piped) piped->Send();
  if (output == OutputKind::None && options.split.empty()) SayNothingWasWritten();
  if (options.timings) {
    ShowTimings(session, std::chrono::duration<double>(std::chrono::steady_clock::now() - beforeOutput).count());
    ShowPeakMemory(OwnPeakKbytes(), 0, 0);
  }
  return 0;
}

}  // namespace trct
