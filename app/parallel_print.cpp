#include "app/parallel_print.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/job_split.h"
#include "app/print_parameters.h"
#include "app/print_worker.h"
#include "app/proportional_memory.h"
#include "app/record_spool.h"
#include "app/worker_process.h"
#include "app/worker_records.h"
#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_uri.h"
#include "runtime/engine/page_codec.h"
#include "runtime/framework/host_shell.h"
#include "runtime/framework/message_list_frame.h"
#include "runtime/framework/message_merge.h"
#include "runtime/framework/report_object.h"
#include "runtime/rtl/atomic_file.h"
#include "runtime/rtl/decimal_integer.h"
#include "runtime/rtl/stop_request.h"

namespace trct {

namespace {

using Clock = std::chrono::steady_clock;

// Per worker, before its pages go to the file: the workers outrun the
// drawing, so most pages wait in the file whatever this is (1 MB held
// 12 MB more at 15 workers, and drew no faster).
constexpr std::size_t kSpoolMemory = 256 << 10;
constexpr auto kStopCheck = std::chrono::milliseconds(100);

// The contracts a slice holds at most: kContractsPerSlice, or
// TRCT_CONTRACTS_PER_SLICE (a whole number from 1 on) where it is set, for
// tests and tuning; any other value is an error named.
int ContractsPerSlice() {
  const char* given = std::getenv("TRCT_CONTRACTS_PER_SLICE");
  if (given == nullptr || *given == '\0') return kContractsPerSlice;
  const std::optional<int64_t> value = ParseDecimalInteger(given);
  if (!value || *value < 1 || *value > 1000000000) {
    throw Exception(std::string("TRCT_CONTRACTS_PER_SLICE: o valor ") + given +
                    " não é um número inteiro de 1 a 1000000000");
  }
  return static_cast<int>(*value);
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The contract list read as the print's own read of the database, which
// lasts as long as this object: the workers read the same state meanwhile.
class ListRead {
 public:
  ListRead(Database& database, ReportObject& list) : database_(database), previous_(DefaultDatabaseIfSet()) {
    SetDefaultDatabase(&database_);
    database_.BeginRead();
    list.OpenDataSet();
  }
  ~ListRead() {
    database_.EndRead();
    SetDefaultDatabase(previous_);
  }
  ListRead(const ListRead&) = delete;
  ListRead& operator=(const ListRead&) = delete;

 private:
  Database& database_;
  Database* previous_;
};

// One worker's part of the list, and how the messages name it.
struct Slice {
  RowSlice rows;                            // in the whole list
  std::string firstContract, lastContract;  // "<company>-<contract>"
  // The worker's own selection, when the part can be selected on its own:
  // only its companies and contracts, so that the run-wide queries of the
  // plug-in read only the rows of its contracts; then `narrowed` are the
  // part's rows in the list that selection gives.
  std::vector<std::string> selection;
  RowSlice narrowed;

  std::string Named() const {
    return "contratos " + std::to_string(rows.first + 1) + " a " + std::to_string(rows.first + rows.count) +
           " da lista, de " + firstContract + " a " + lastContract;
  }
};

// A row of the list: its company and contract.
struct ListRow {
  int64_t company = 0, contract = 0;
};

std::optional<std::vector<ListRow>> ListRows(TvelClientDataSet& list) {
  const TField* company = list.FindField("CODIGOEMPRESA");
  const TField* contract = list.FindField("CODIGOFUNCCONTR");
  if (company == nullptr || contract == nullptr) return std::nullopt;
  std::vector<ListRow> rows;
  for (list.First(); !list.Eof(); list.Next()) {
    if (company->IsNull() || contract->IsNull()) return std::nullopt;
    rows.push_back({company->AsInteger(), contract->AsInteger()});
  }
  return rows;
}

std::string Named(const ListRow& row) { return std::to_string(row.company) + "-" + std::to_string(row.contract); }

// A closed range of contract numbers.
struct ContractRange {
  int64_t low = 0, high = 0;
  bool Holds(int64_t contract) const { return low <= contract && contract <= high; }
};

// The ranges in the selections' interval notation ("1001-1667;1003-1400").
std::string IntervalText(const std::vector<ContractRange>& ranges) {
  std::string text;
  for (const ContractRange& range : ranges) {
    if (!text.empty()) text += ';';
    text += std::to_string(range.low);
    if (range.high > range.low) {
      text += '-';
      text += std::to_string(range.high);
    }
  }
  return text;
}

// True when the selection can be narrowed to a part's companies and
// contracts: the definition selects by them, and no calculation group
// stands for the companies.
bool SelectsByCompanyAndContract(ReportObject& list) {
  TvelpqParamItem* companies = list.Params().ParamUnCheck("pCodigoEmpresa");
  TvelpqParamItem* contracts = list.Params().ParamUnCheck("pCodigoFuncContr");
  TvelpqParamItem* group = list.Params().ParamUnCheck("pCodigoGrupoProc");
  if (companies == nullptr || contracts == nullptr) return false;
  return group == nullptr || group->GetAsString().empty() || group->GetAsString() == "0";
}

// The part's own selection: its companies, and for each the range of its
// contracts in the part (a few ranges keep the run-wide queries' filter
// short; the rows of other contracts in them are few). That selection's
// list keeps the whole list's order, so the part is a run in it, after the
// earlier rows the selection also takes.
void Narrow(Slice& slice, const std::vector<ListRow>& rows) {
  std::vector<int64_t> companies;
  std::vector<ContractRange> ranges;
  for (std::size_t r = slice.rows.first; r < slice.rows.first + slice.rows.count; ++r) {
    if (companies.empty() || companies.back() != rows[r].company) {
      companies.push_back(rows[r].company);
      ranges.push_back({rows[r].contract, rows[r].contract});
    }
    ranges.back().low = std::min(ranges.back().low, rows[r].contract);
    ranges.back().high = std::max(ranges.back().high, rows[r].contract);
  }
  std::string companyText;
  for (const int64_t company : companies) {
    if (!companyText.empty()) companyText += ';';
    companyText += std::to_string(company);
  }
  auto selected = [&](const ListRow& row) {
    return std::find(companies.begin(), companies.end(), row.company) != companies.end() &&
           std::any_of(ranges.begin(), ranges.end(),
                       [&](const ContractRange& range) { return range.Holds(row.contract); });
  };
  std::size_t before = 0;
  for (std::size_t r = 0; r < slice.rows.first; ++r) {
    if (selected(rows[r])) ++before;
  }
  slice.selection = {"pCodigoEmpresa=" + companyText, "pCodigoFuncContr=" + IntervalText(ranges)};
  slice.narrowed = {before, slice.rows.count};
}

// `workers` contiguous slices of nearly equal length, in the list's order.
std::vector<Slice> CutList(ReportObject& list, int workers) {
  const std::optional<std::vector<ListRow>> rows = ListRows(list.DataSet());
  const std::size_t total = static_cast<std::size_t>(list.DataSet().RecordCount());
  const bool narrow = rows && SelectsByCompanyAndContract(list);
  std::vector<Slice> slices(static_cast<std::size_t>(workers));
  for (std::size_t k = 0; k < slices.size(); ++k) {
    Slice& slice = slices[k];
    slice.rows.first = total * k / slices.size();
    slice.rows.count = total * (k + 1) / slices.size() - slice.rows.first;
    slice.narrowed = slice.rows;
    if (rows) {
      slice.firstContract = Named((*rows)[slice.rows.first]);
      slice.lastContract = Named((*rows)[slice.rows.first + slice.rows.count - 1]);
    }
    if (narrow) Narrow(slice, *rows);
  }
  return slices;
}

// Paths the workers are given: absolute, since they run in folders of their own.
std::string Absolute(const std::string& path) {
  if (path.empty() || postgres::IsPostgresUri(path)) return path;
  return std::filesystem::absolute(path).string();
}

// The workers of a print, one slot per slice, filled as the slices start:
// a few at a time, so that the pages waiting for the print are a few
// slices' worth however long the list. The collector's thread reads the
// slots under the lock; the print's thread fills them.
struct WorkerSlots {
  explicit WorkerSlots(std::size_t count)
      : workers(count), spools(count), wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wake < 0)
      throw Exception(std::string("não foi possível esperar pelos processos de trabalho: ") + strerror(errno));
  }
  ~WorkerSlots() { close(wake); }
  WorkerSlots(const WorkerSlots&) = delete;
  WorkerSlots& operator=(const WorkerSlots&) = delete;

  // Puts slice k's worker and spool in their slot, and wakes the collector
  // to read the new worker too.
  void Fill(std::size_t k, std::unique_ptr<WorkerProcess> worker, std::shared_ptr<RecordSpool> spool) {
    {
      const std::lock_guard<std::mutex> lock(mutex);
      spools[k] = std::move(spool);
      workers[k] = std::move(worker);
      started = std::max(started, k + 1);
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);  // a full counter wakes it as well
  }

  std::mutex mutex;
  std::vector<std::unique_ptr<WorkerProcess>> workers;  // a slot is filled once, before its slice is taken
  std::vector<std::shared_ptr<RecordSpool>> spools;     // the collector's, dropped at its stream's end
  std::size_t started = 0;                              // slots [0, started) were filled
  int wake;                                             // an eventfd: a slot was filled
};

// Moves what the workers write into their spools, on a thread of its own,
// until every slot was filled and every stream has ended, or until Stop.
class Collector {
 public:
  explicit Collector(WorkerSlots& slots) : slots_(slots), thread_([this] { Run(); }) {}
  ~Collector() {
    stop_.store(true);
    thread_.join();
  }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Raises what went wrong on the collector's thread, if anything did.
  void Check() const {
    if (failed_.load()) std::rethrow_exception(error_);
  }

 private:
  void Run() {
    try {
      std::vector<char> buffer(256 * 1024);
      while (!stop_.load() && ReadAvailable(buffer)) {
      }
    } catch (...) {
      error_ = std::current_exception();
      failed_.store(true);
      const std::lock_guard<std::mutex> lock(slots_.mutex);
      for (const auto& spool : slots_.spools) {
        if (spool) spool->End();
      }
    }
  }

  // A worker whose stream is open, and the spool it goes to.
  struct Stream {
    std::size_t slot;
    WorkerProcess* worker;
    std::shared_ptr<RecordSpool> spool;
  };

  // The open streams; none once every slot was filled and every stream ended.
  std::vector<Stream> OpenStreams(bool& done) const {
    std::vector<Stream> open;
    const std::lock_guard<std::mutex> lock(slots_.mutex);
    for (std::size_t k = 0; k < slots_.started; ++k) {
      if (slots_.workers[k]->Fd() >= 0) open.push_back({k, slots_.workers[k].get(), slots_.spools[k]});
    }
    done = open.empty() && slots_.started == slots_.workers.size();
    return open;
  }

  // One poll over the open pipes and the wake-up; false once all have ended.
  bool ReadAvailable(std::vector<char>& buffer) {
    bool done = false;
    const std::vector<Stream> open = OpenStreams(done);
    if (done) return false;
    std::vector<pollfd> fds;
    for (const Stream& stream : open) fds.push_back({stream.worker->Fd(), POLLIN, 0});
    fds.push_back({slots_.wake, POLLIN, 0});
    if (poll(fds.data(), fds.size(), static_cast<int>(kStopCheck.count())) < 0) return errno == EINTR;
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
      if (n > 0) {
        open[i].spool->Append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        open[i].worker->CloseFd();
        open[i].spool->End();
        const std::lock_guard<std::mutex> lock(slots_.mutex);
        slots_.spools[open[i].slot].reset();  // the print holds it until it has taken the slice
      }
    }
    if (fds.back().revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t taken = read(slots_.wake, &count, sizeof count);
    }
    return true;
  }

  WorkerSlots& slots_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> failed_{false};
  std::exception_ptr error_;
  std::thread thread_;
};

// The files the plug-in saved in the workers, each joined from their parts
// in the workers' order and put in place when the print is over.
class SavedFiles {
 public:
  void Add(const SavedFileChunk& chunk) {
    for (auto& [path, file] : files_) {
      if (path == chunk.path) return file->Write(chunk.bytes);
    }
    files_.emplace_back(chunk.path, std::make_unique<AtomicFile>(chunk.path));
    files_.back().second->Write(chunk.bytes);
  }
  // Puts them in place and hands each to the shell, as the plug-in did.
  void Finish(const HostShell& shell) {
    for (auto& [path, file] : files_) file->Commit();
    for (auto& [path, file] : files_) {
      if (StopSignal() == 0) shell.openFile(path);
    }
  }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<AtomicFile>>> files_;
};

// A slice that failed: the print stops with this message.
struct SliceFailure {
  std::string message;
};

// The print in workers, from the list read to the output put in place.
class WorkerPrint {
 public:
  // At most `atOnce` workers run at a time: slice k + atOnce starts once
  // slice k is taken.
  WorkerPrint(const PrintOptions& options, std::vector<Slice> slices, std::size_t atOnce, std::string readToken,
              ProportionalMemoryPeak& memory)
      : options_(options),
        slices_(std::move(slices)),
        atOnce_(std::clamp<std::size_t>(atOnce, 1, slices_.size())),
        readToken_(std::move(readToken)),
        memory_(memory),
        slots_(slices_.size()),
        spools_(slices_.size()),
        peaks_(slices_.size()) {}

  ParallelOutcome::Status Run(PageOutput& output, ParallelOutcome& outcome) {
    const auto started = Clock::now();
    NoteProgress(0, Total());
    ParallelOutcome::Status status = ParallelOutcome::Status::Printed;
    try {
      for (std::size_t k = 0; k < atOnce_; ++k) StartWorker(k);
      const Collector collector(slots_);
      for (std::size_t k = 0; k < slices_.size() && status == ParallelOutcome::Status::Printed; ++k) {
        status = TakeSlice(k, output, collector);
        if (status == ParallelOutcome::Status::Printed) EndSlice(k);
      }
    } catch (const SliceFailure& failure) {
      std::fprintf(stderr, "trct: %s\n", failure.message.c_str());
      status = ParallelOutcome::Status::Failed;
    }
    if (status != ParallelOutcome::Status::Printed) {
      for (std::size_t k = 0; k < slots_.started; ++k) slots_.workers[k]->Terminate();
    }
    EndWorkers(outcome);
    outcome.workersSeconds = SecondsSince(started);
    if (status != ParallelOutcome::Status::Printed) return status;
    saved_.Finish(shell_);
    ShowMessages();
    return ParallelOutcome::Status::Printed;
  }

 private:
  void StartWorker(std::size_t k) {
    const Slice& slice = slices_[k];
    WorkerTask task;
    task.database = Absolute(options_.database);
    task.dbTimeoutSeconds = options_.dbTimeoutSeconds;
    task.definition = Absolute(options_.definition);
    task.plugin = Absolute(options_.plugin);
    task.params = options_.params;
    task.params.insert(task.params.end(), slice.selection.begin(), slice.selection.end());
    task.slice = slice.narrowed;
    task.readToken = readToken_;
    task.parent = getpid();
    auto worker = std::make_unique<WorkerProcess>(WorkerArguments(task));
    memory_.Watch(worker->Pid());
    spools_[k] = std::make_shared<RecordSpool>(kSpoolMemory);
    slots_.Fill(k, std::move(worker), spools_[k]);
  }

  // Slice k taken: its worker is waited for, its spool (and the temporary
  // file its pages waited in) let go, and the next slice's worker started.
  void EndSlice(std::size_t k) {
    Reap(k);
    spilled_ += spools_[k]->SpilledBytes();
    spools_[k].reset();
    if (k + atOnce_ < slices_.size()) StartWorker(k + atOnce_);
  }

  void EndWorkers(ParallelOutcome& outcome) {
    for (std::size_t k = 0; k < slots_.started; ++k) {
      slots_.workers[k]->CloseFd();
      Reap(k);
      if (spools_[k]) spilled_ += spools_[k]->SpilledBytes();
    }
    outcome.spilledBytes = spilled_;
    outcome.workers = static_cast<int>(atOnce_);
    outcome.workersPeakKbytes = PeakAtOnce();
  }

  // The workers' peaks summed as if the largest ran together: no more than
  // atOnce_ run at a time, so this bounds what they held at once.
  long PeakAtOnce() const {
    std::vector<long> peaks = peaks_;
    const auto counted = std::min(peaks.size(), atOnce_);
    std::partial_sort(peaks.begin(), peaks.begin() + static_cast<std::ptrdiff_t>(counted), peaks.end(),
                      std::greater<>());
    long sum = 0;
    for (std::size_t i = 0; i < counted; ++i) sum += peaks[i];
    return sum;
  }

  // Waits for worker k's end, no longer sampling its memory; its peak is
  // the one it sent with its end, else the kernel's.
  WorkerProcess::Ending Reap(std::size_t k) {
    memory_.Forget(slots_.workers[k]->Pid());
    const WorkerProcess::Ending ending = slots_.workers[k]->Wait();
    if (peaks_[k] == 0) peaks_[k] = ending.peakKbytes;
    return ending;
  }

  // Takes slice k's records, in order, until its end.
  ParallelOutcome::Status TakeSlice(std::size_t k, PageOutput& output, const Collector& collector) {
    const std::shared_ptr<RecordSpool> spool = spools_[k];
    std::string buffer;
    for (;;) {
      if (StopSignal() != 0) return ParallelOutcome::Status::Interrupted;
      collector.Check();
      const RecordSpool::Taken taken = spool->Take(buffer, kStopCheck);
      std::size_t at = 0;
      while (std::optional<WorkerRecord> record = NextWorkerRecord(buffer, at)) {
        if (Handle(k, *record, output)) return ParallelOutcome::Status::Printed;
        if (StopSignal() != 0) return ParallelOutcome::Status::Interrupted;
      }
      buffer.erase(0, at);
      if (taken == RecordSpool::Taken::Ended) {
        // A collector that failed ends every spool: its error is the print's,
        // and the worker may still be writing to a pipe no one reads.
        collector.Check();
        const int status = Reap(k).status;
        throw SliceFailure{"o processo de trabalho dos " + slices_[k].Named() + " " + WorkerProcess::Describe(status) +
                           " antes do fim; nada foi gravado"};
      }
    }
  }

  // Uses one record of slice k; true at the slice's end.
  bool Handle(std::size_t k, const WorkerRecord& record, PageOutput& output) {
    switch (record.kind) {
      case WorkerRecordKind::Page:
        output.AddPage(DecodePage(record.payload));
        return false;
      case WorkerRecordKind::Progress:
        if (shell_.progress) shell_.progress(done_ + static_cast<int>(DecodeCount(record.payload)), Total());
        return false;
      case WorkerRecordKind::MessageBox:
        shell_.showMessage(record.payload);
        return false;
      case WorkerRecordKind::Messages:
        TakeMessages(DecodeMessages(record.payload));
        return false;
      case WorkerRecordKind::SavedFile:
        saved_.Add(DecodeSavedFileChunk(record.payload));
        return false;
      case WorkerRecordKind::Error:
        throw SliceFailure{record.payload + " (nos " + slices_[k].Named() + ")"};
      case WorkerRecordKind::Done:
        done_ += static_cast<int>(slices_[k].rows.count);
        peaks_[k] = static_cast<long>(DecodeCount(record.payload));
        return true;
    }
    throw SliceFailure{"registro desconhecido do processo de trabalho dos " + slices_[k].Named()};
  }

  int Total() const { return static_cast<int>(slices_.back().rows.first + slices_.back().rows.count); }

  void TakeMessages(const WorkerMessages& messages) {
    if (titles_.empty()) titles_ = messages.titles;
    MergeMessageGroups(groups_, messages.groups);
  }

  void ShowMessages() const {
    MessageListFrame frame;
    frame.Configurar(titles_);
    frame.Mostrar(groups_);
    const std::string text = frame.Texto();
    if (!text.empty()) std::fprintf(stderr, "%s", text.c_str());
  }

  const PrintOptions& options_;
  std::vector<Slice> slices_;
  std::size_t atOnce_;
  std::string readToken_;
  ProportionalMemoryPeak& memory_;
  WorkerSlots slots_;  // before the collector that reads them, after what the workers' ends use
  // Each slice's spool, as this thread takes it: the same as the slot's,
  // kept until the slice is taken.
  std::vector<std::shared_ptr<RecordSpool>> spools_;
  HostShell shell_ = CommandLineShell();
  std::vector<long> peaks_;  // by slice, of the workers waited for; 0: not known yet
  std::size_t spilled_ = 0;
  int done_ = 0;  // contracts of the slices already taken
  SavedFiles saved_;
  std::vector<std::string> titles_;
  std::vector<TvelGrupoMensagem> groups_;
};

}  // namespace

std::optional<ParallelOutcome> PrintInWorkers(const PrintOptions& options, const ReportDefinition& definition,
                                              Database& database, const PageOutputOptions& output) {
  const JobSplit split = SplitJobs(options.jobs);
  if (split.workers < 2 || !options.trace.empty()) return std::nullopt;
  const auto started = Clock::now();
  ReportObject list(definition);
  ApplyParameters(list, options.params);
  const ListRead read(database, list);
  const std::optional<std::string> token = database.SharedReadToken();
  const int rows = list.DataSet().RecordCount();
  if (!token || rows < 2) return std::nullopt;
  ParallelOutcome outcome;
  std::vector<Slice> slices = CutList(list, SliceCount(split.workers, rows, ContractsPerSlice()));
  outcome.contractListSeconds = SecondsSince(started);

  ProportionalMemoryPeak memory;
  PageOutput pages(output, definition.page);
  BeginStoppableRun();
  WorkerPrint print(options, std::move(slices), static_cast<std::size_t>(split.workers), *token, memory);
  outcome.status = print.Run(pages, outcome);
  if (outcome.status == ParallelOutcome::Status::Printed) {
    pages.Finish();
    if (StopSignal() != 0) outcome.status = ParallelOutcome::Status::Interrupted;
  }
  memory.Stop();
  outcome.proportionalPeakKbytes = memory.PeakKbytes();
  outcome.drawingSeconds = pages.DrawingSeconds();
  return outcome;
}

}  // namespace trct
