/*
 * Runs one slice of a shared print in a child process and reports over a record stream.
 * WorkerArguments turns a WorkerTask into name and value pairs and ParseTask turns them back, so
 * the two must change together. RunTask prints inside a PrivateFolder: callbacks send messages,
 * progress and pages while the session runs, and after a successful run the message lists, the
 * saved files and a closing Done record follow in that order. A std::exception on the way becomes
 * an Error record and exit status 1.
 */
#include "app/print_worker.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/plugin_library.h"
#include "app/print_parameters.h"
#include "app/proportional_memory.h"
#include "app/run_inputs.h"
#include "app/worker_process.h"
#include "app/worker_records.h"
#include "runtime/engine/page_codec.h"
#include "runtime/framework/print_session.h"
#include "runtime/rtl/stop_request.h"

namespace trct {

namespace {

// Bounds the file bytes in one record: 1 << 20 is 1048576, so a file of 2.5 MiB goes out as three
// records.
constexpr size_t kFileChunk = 1 << 20;

// Takes the arguments two at a time, so a value that itself starts with dashes is still read as a
// value. Repeated --param values add up in order, while another name given twice keeps its last
// value. Text that is no number makes the std::sto* call throw, which RunPrintWorker reports.
WorkerTask ParseTask(const std::vector<std::string>& arguments) {
  WorkerTask task;
  for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    const std::string& value = arguments[i + 1];
    if (name == "--db")
      task.database = value;
    else if (name == "--db-timeout")
      task.dbTimeoutSeconds = std::stod(value);
    else if (name == "--definition")
      task.definition = value;
    else if (name == "--plugin")
      task.plugin = value;
    else if (name == "--param")
      task.params.push_back(value);
    else if (name == "--first")
      task.slice.first = std::stoul(value);
    else if (name == "--count")
      task.slice.count = std::stoul(value);
    else if (name == "--read")
      task.readToken = value;
    else if (name == "--parent")
      task.parent = static_cast<pid_t>(std::stol(value));
    else
      throw Exception("processo de trabalho: argumento desconhecido " + name);
  }
  return task;
}

// The worker's own temporary folder, its current directory while it lives.
class PrivateFolder {
 public:
  PrivateFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/trct-worker-XXXXXX";
    // mkdtemp writes the unique suffix over the X's in place, so on success the pattern has become
    // the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw Exception("processo de trabalho: sem pasta temporária em " + pattern);
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~PrivateFolder() {
    // The error_code forms keep a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still works in it.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

 private:
  std::string path_;
};

// Sends a file the plug-in saved, in chunks, under the name it was saved by.
void SendSavedFile(WorkerRecordWriter& out, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Exception("processo de trabalho: o arquivo gravado " + path + " não pôde ser lido");
  std::string bytes(kFileChunk, '\0');
  bool sent = false;
  while (in) {
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const auto n = static_cast<size_t>(in.gcount());
    // The first pass sends even zero bytes, so an empty file still reaches the parent as one empty
    // chunk. Later, an empty read means the size was a multiple of kFileChunk: 2097152 bytes give
    // two full records, and the third read finds nothing.
    if (n == 0 && sent) break;
    out.Send(WorkerRecordKind::SavedFile, EncodeSavedFileChunk({path, bytes.substr(0, n)}));
    sent = true;
  }
}

int RunTask(const WorkerTask& task, WorkerRecordWriter& out) {
  // Declared first so that it is destroyed last: the session, the plug-in and the database are
  // gone before the folder is removed.
  const PrivateFolder folder;
  const ReportDefinition definition = ReadDefinition(task.definition);
  const std::unique_ptr<Database> database = ConnectDatabase(task.database, task.dbTimeoutSeconds);
  database->JoinRead(task.readToken);
  const std::unique_ptr<PluginLibrary> plugin = LoadPlugin(task.plugin);

  std::vector<std::string> saved;
  HostShell shell;
  shell.showMessage = [&out](const std::string& text) { out.Send(WorkerRecordKind::MessageBox, text); };
  // Only the path is noted during the run; the contents are read and sent after it. A path opened
  // twice is sent twice.
  shell.openFile = [&saved](const std::string& path) { saved.push_back(path); };
  shell.progress = [&out](int position, int) {
    out.Send(WorkerRecordKind::Progress, EncodeCount(static_cast<uint64_t>(position)));
    out.Flush();
    // True once a stop signal has come, which is how the running session learns of it.
    return StopSignal() != 0;
  };
  PrintSession session(definition, *database, plugin->PrintEntry(), shell);
  ApplyParameters(session.Report(), task.params);
  session.SetContractSlice(task.slice);
  // Lives outside the callback so that its buffer can be reused from page to page; AppendPage adds
  // to it, hence the clear before each page.
  std::string encoded;
  session.StreamPagesTo([&out, &encoded](Page&& page) {
    encoded.clear();
    AppendPage(page, encoded);
    out.Send(WorkerRecordKind::Page, encoded);
  });
  const PrintOutcome outcome = session.Run();
  // Looked at before the outcome, so that a run cut short by a signal ends with the stop's own
  // status and is not reported as a wrong row count.
  if (StopSignal() != 0) return StopExitStatus();
  // Catches a contract list that does not match the one the slice was cut from: with a count of
  // 40, a run that yields 38 rows ends in an Error record, not in Done.
  if (outcome.ok && static_cast<std::size_t>(outcome.rows) != task.slice.count) {
    out.Send(WorkerRecordKind::Error, "a lista de contratos deste processo de trabalho tem " +
                                          std::to_string(outcome.rows) + " contratos, não os " +
                                          std::to_string(task.slice.count) + " esperados");
    out.Flush();
    return 1;
  }
  if (!outcome.ok) {
    out.Send(WorkerRecordKind::Error, outcome.error);
    out.Flush();
    return 1;
  }
  session.EndPages();
  const MessageListFrame& messages = session.Report().Messages();
  out.Send(WorkerRecordKind::Messages, EncodeMessages({messages.Titulos(), messages.Grupos()}));
  for (const std::string& path : saved) SendSavedFile(out, path);
  // Sent last, so it tells the parent that everything before it went out. The peak is read this
  // late to cover the printing and the file sending too; HighWaterKbytes is at least 0, so the
  // cast cannot wrap.
  out.Send(WorkerRecordKind::Done, EncodeCount(static_cast<uint64_t>(HighWaterKbytes())));
  out.Flush();
  return 0;
}

}  // namespace

// The leading kWorkerCommand has to be dropped before ParseTask, or the pairs shift by one.
// std::to_string gives the timeout six decimals: 60 travels as 60.000000 and std::stod reads it
// back as 60.
std::vector<std::string> WorkerArguments(const WorkerTask& task) {
  std::vector<std::string> arguments = {kWorkerCommand,
                                        "--db",
                                        task.database,
                                        "--db-timeout",
                                        std::to_string(task.dbTimeoutSeconds),
                                        "--definition",
                                        task.definition,
                                        "--plugin",
                                        task.plugin,
                                        "--first",
                                        std::to_string(task.slice.first),
                                        "--count",
                                        std::to_string(task.slice.count),
                                        "--read",
                                        task.readToken,
                                        "--parent",
                                        std::to_string(task.parent)};
  for (const std::string& param : task.params) {
    arguments.push_back("--param");
    arguments.push_back(param);
  }
  return arguments;
}

int RunPrintWorker(const std::vector<std::string>& arguments) {
  BeginStoppableRun();
  // With the signal ignored, a write to a parent that has gone fails with an error instead of
  // killing the process on the spot, which would leave the private folder behind.
  std::signal(SIGPIPE, SIG_IGN);
  // Built outside the try block so that the handler can still send its Error record through it.
  WorkerRecordWriter out(WorkerProcess::kRecordFd);
  try {
    const WorkerTask task = ParseTask(arguments);
    // The parent's end is the worker's end; a parent gone before this call is seen at once.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Has to follow prctl: checked the other way round, a parent that died between the two steps
    // would go unnoticed.
    if (getppid() != task.parent) return 1;
    return RunTask(task, out);
  } catch (const std::exception& e) {
    try {
      out.Send(WorkerRecordKind::Error, e.what());
      out.Flush();
    } catch (const std::exception&) {
      // The parent is gone: nobody to tell.
    }
    return 1;
  }
}

}  // namespace trct
