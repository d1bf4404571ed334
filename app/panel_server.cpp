/*
 * Answers the panel's HTTP calls and runs one print at a time on a worker thread. Print copies the
 * tab's values and starts RunPrint, which drives the print session through PrintInto, registers
 * the files and stores the result in the tab, where Progress reads it. Tabs, outputs and the
 * running print are shared under mutex_; what the shell's callbacks report is under
 * progressMutex_. Code that needs both takes mutex_ first. printing_ is set by Print and cleared
 * as RunPrint's last step, and Open, Edit and Print refuse while it is set.
 */
#include "app/panel_server.h"

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "app/panel_guard.h"
#include "app/panel_page.h"
#include "app/panel_print_result.h"
#include "app/random_token.h"
#include "host/sysutils.h"

// Declared at global scope because POSIX leaves this to the program; inside the namespace it would
// name another variable.
extern char** environ;

namespace trct {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kPreviewPages = 2;
constexpr const char* kBusy = "Uma impressão está em andamento; o painel pode ser editado quando ela terminar.";

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
  res.set_header("Cache-Control", "no-store");
}

// `field` names the parameter at fault; it is left out of the body when the refusal concerns no
// parameter.
void Refuse(httplib::Response& res, int status, const std::string& message, const std::string& field = {}) {
  json body = {{"error", message}};
  if (!field.empty()) body["field"] = field;
  Reply(res, status, body);
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // The reentrant form, since the log line is written from the worker thread while server threads
  // are running.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Runs a program without a shell and waits for it; true when it exited 0.
bool RunProgram(std::vector<std::string> args) {
  // The pointers lead into the strings of `args`, which is taken by value and outlives the spawn.
  // The list must end in a null pointer.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  // Waiting also reaps the child, which would otherwise stay as a zombie. A program killed by a
  // signal counts as failed, like one with a non-zero exit code.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The database and the plug-in are kept by reference and must outlive the server object; the
// definition, the directory and the label are its own.
PanelServer::PanelServer(ReportDefinition definition, Database& database, const PluginLibrary& plugin,
                         fs::path outputDir, std::string databaseLabel)
    : definition_(std::move(definition)),
      database_(database),
      plugin_(plugin),
      outputDir_(std::move(outputDir)),
      databaseLabel_(std::move(databaseLabel)) {}

// The worker uses this object's members, so it is joined before any of them goes; destroying a
// std::thread that is still joinable would also end the process.
PanelServer::~PanelServer() {
  CancelAndWait();
  std::lock_guard lock(mutex_);
  tabs_.clear();
}

// Sets the flag as well as calling the session, because a print that has just started may not have
// registered its session yet; PrintInto looks at the flag when it does. With no print running the
// flag does no harm, as Print replaces running_ as a whole.
void PanelServer::CancelAndWait() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    running_.cancel = true;
    if (running_.session != nullptr) running_.session->Cancel();
    // Moved out under the lock but joined after it is released: RunPrint needs mutex_ to finish,
    // so joining with it held would deadlock. A second call finds an empty thread and returns at
    // once.
    worker = std::move(worker_);
  }
  if (worker.joinable()) worker.join();
}

// The handlers capture `this`, so the HTTP server must stop calling them before this object is
// destroyed.
void PanelServer::Routes(httplib::Server& server) {
  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(PanelPageHtml(), "text/html; charset=utf-8");
    res.set_header("Cache-Control", "no-store");
    // No other site frames the panel, and no address leaves it as a referrer.
    res.set_header("Content-Security-Policy", "frame-ancestors 'none'");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "no-referrer");
  });
  server.Post("/api/panel", [this](const httplib::Request& req, httplib::Response& res) { Open(req, res); });
  server.Get("/api/state", [this](const httplib::Request& req, httplib::Response& res) { State(req, res); });
  server.Post("/api/param", [this](const httplib::Request& req, httplib::Response& res) { Edit(req, res); });
  server.Post("/api/print", [this](const httplib::Request& req, httplib::Response& res) { Print(req, res); });
  server.Post("/api/cancel", [this](const httplib::Request& req, httplib::Response& res) { Cancel(req, res); });
  server.Get("/api/progress", [this](const httplib::Request& req, httplib::Response& res) { Progress(req, res); });
  // The group captures the token that Output looks up. Its 32 characters are also the length that
  // RemoveOutputs cuts from a URL, so the two must change together with the token's format.
  server.Get(R"(/output/([0-9a-f]{32})/[^/]+)",
             [this](const httplib::Request& req, httplib::Response& res) { Output(req, res); });
}

// ---- tabs

PanelServer::Tab* PanelServer::FindTab(const httplib::Request& req, httplib::Response& res) {
  // A missing header reads as an empty id, which matches no tab and gets the same 410. The pointer
  // returned is good while the caller holds mutex_, since another request may close the tab after
  // that.
  const auto found = tabs_.find(req.get_header_value(kSessionHeader));
  if (found == tabs_.end()) {
    Reply(res, 410,
          {{"error",
            "A sessão deste painel foi encerrada (o servidor atende poucas abas de cada vez e "
            "fecha a mais antiga sem uso). Recarregue a página para abrir uma nova."},
           {"ended", true}});
    return nullptr;
  }
  // Every call that finds its tab renews this time, Progress and refused edits included, so a page
  // that keeps polling does not count as idle.
  found->second.used = Clock::now();
  return &found->second;
}

json PanelServer::StateOf(Tab& tab) {
  json state = tab.panel->State();
  state["database"] = databaseLabel_;
  return state;
}

// Called with mutex_ held. The files go before the tab, whose `prints` is the record of which ones
// it owns.
void PanelServer::CloseTab(const std::string& id) {
  const auto found = tabs_.find(id);
  if (found == tabs_.end()) return;
  for (const auto& print : found->second.prints) RemoveOutputs(print);
  tabs_.erase(found);
}

void PanelServer::CloseOldestIdleTab() {
  auto oldest = tabs_.end();
  for (auto it = tabs_.begin(); it != tabs_.end(); ++it) {
    // The printing tab is passed over however old it is, because RunPrint will look for it to
    // store the result.
    if (printing_ && it->first == running_.tab) continue;
    if (oldest == tabs_.end() || it->second.used < oldest->second.used) oldest = it;
  }
  if (oldest != tabs_.end()) CloseTab(oldest->first);
}

void PanelServer::Open(const httplib::Request&, httplib::Response& res) {
  std::lock_guard lock(mutex_);
  // Building a PanelSession uses the plug-in, which the running print is using, so even a new tab
  // has to wait.
  if (printing_) return Refuse(res, 409, kBusy);
  if (tabs_.size() >= kMaxTabs) CloseOldestIdleTab();
  if (tabs_.size() >= kMaxTabs) return Refuse(res, 503, "O painel está aberto em abas demais; feche alguma.");
  const std::string id = RandomToken();
  Tab tab;
  try {
    // The tab enters the map after its panel is built, so a failure here leaves no half-made tab
    // behind.
    tab.panel = std::make_unique<PanelSession>(definition_, *plugin_.ClassDll());
  } catch (const std::exception& e) {
    return Refuse(res, 500, std::string("Não foi possível abrir o painel: ") + e.what());
  }
  tab.used = Clock::now();
  Tab& stored = tabs_.emplace(id, std::move(tab)).first->second;
  json state = StateOf(stored);
  state["session"] = id;
  Reply(res, 200, state);
}

void PanelServer::State(const httplib::Request& req, httplib::Response& res) {
  std::lock_guard lock(mutex_);
  Tab* tab = FindTab(req, res);
  if (tab == nullptr) return;
  Reply(res, 200, StateOf(*tab));
}

void PanelServer::Edit(const httplib::Request& req, httplib::Response& res) {
  // Parsed with exceptions off: malformed text gives a discarded value, which is not an object and
  // so gets the 400 below. This needs no shared state and is done before taking the lock.
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
    return Refuse(res, 400, "O pedido deve ser um objeto JSON com o nome (\"name\") do parâmetro.");
  }
  const std::string name = body["name"].get<std::string>();
  std::lock_guard lock(mutex_);
  Tab* tab = FindTab(req, res);
  if (tab == nullptr) return;
  if (printing_) return Refuse(res, 409, kBusy, name);
  try {
    if (body.contains("item")) {
      if (!body["item"].is_number_integer() || !body.contains("ticked") || !body["ticked"].is_boolean()) {
        return Refuse(res, 400, "Um item de lista leva o índice (\"item\") e a marca (\"ticked\").", name);
      }
      const auto index = body["item"].get<int64_t>();
      // Checked while still 64 bits wide, so the cast to int below cannot change the index.
      if (index < 0 || index > 1000) return Refuse(res, 400, "Não há o item " + std::to_string(index) + ".", name);
      tab->panel->SetItem(name, static_cast<int>(index), body["ticked"].get<bool>());
    } else if (body.contains("value")) {
      // The panel takes text, so JSON values are converted: true becomes "1", false "0" and 12
      // "12". A fraction such as 1.5, a null, a list or an object is refused.
      const json& v = body["value"];
      std::string value;
      if (v.is_string())
        value = v.get<std::string>();
      else if (v.is_boolean())
        value = v.get<bool>() ? "1" : "0";
      else if (v.is_number_integer())
        value = std::to_string(v.get<int64_t>());
      else
        return Refuse(res, 400, "O valor (\"value\") deve ser um texto, um número inteiro ou um Booleano.", name);
      tab->panel->SetValue(name, value);
    } else {
      return Refuse(res, 400, "O pedido precisa de um valor (\"value\"), ou de \"item\" e \"ticked\".", name);
    }
  } catch (const PanelError& e) {
    return Refuse(res, 400, e.what(), e.field);
  } catch (const std::exception& e) {
    return Refuse(res, 500, e.what(), name);
  }
  Reply(res, 200, StateOf(*tab));
}

// ---- prints

json PanelServer::ShownValues(const Values& values) const {
  // Follows the order of `values` and leaves out parameters whose editor is Hidden, as well as
  // names the definition does not have.
  json shown = json::array();
  for (const auto& [name, value] : values) {
    for (const auto& p : definition_.parameters) {
      if (p.name == name && p.editor != EditorKind::Hidden) {
        shown.push_back({{"name", name}, {"label", p.label}, {"value", value}});
      }
    }
  }
  return shown;
}

void PanelServer::Print(const httplib::Request& req, httplib::Response& res) {
  std::lock_guard lock(mutex_);
  Tab* tab = FindTab(req, res);
  if (tab == nullptr) return;
  if (printing_) return Refuse(res, 409, "Outra impressão está em andamento; tente de novo quando ela terminar.");
  // The previous worker has ended its work but was never joined, and assigning to a joinable
  // std::thread would end the process. Joining with mutex_ held cannot deadlock here: printing_ is
  // false, so RunPrint has already been through its last locked section.
  if (worker_.joinable()) worker_.join();
  Values values;
  try {
    values = tab->panel->Values();
  } catch (const std::exception& e) {
    return Refuse(res, 500, std::string("Não foi possível ler o painel: ") + e.what());
  }
  const int id = ++lastPrint_;
  const std::string tabId = req.get_header_value(kSessionHeader);
  printing_ = true;
  running_ = Running{tabId, id, Clock::now(), nullptr, false};
  // Replaces the result of the tab's previous print, so Progress does not show the old one as if
  // it were this one's.
  tab->result = json{{"id", id}, {"done", false}};
  {
    // Reset before the worker starts; otherwise the first polls could show the last print's
    // position, and its notices and log path would be taken for this one's.
    std::lock_guard progress(progressMutex_);
    position_ = 0;
    total_ = 0;
    notices_.clear();
    logPath_.clear();
  }
  std::string client = req.remote_addr;
  const std::string forwarded = req.get_header_value("X-Forwarded-For");
  if (!forwarded.empty()) client += " (" + forwarded + ")";
  // Everything is captured by copy, as the request and these locals are gone long before the print
  // ends. The client text is used for the log line alone.
  worker_ = std::thread([this, tabId, id, values, client] { RunPrint(tabId, id, values, client); });
  Reply(res, 202, {{"id", id}, {"values", ShownValues(values)}});
}

void PanelServer::Cancel(const httplib::Request& req, httplib::Response& res) {
  std::lock_guard lock(mutex_);
  Tab* tab = FindTab(req, res);
  if (tab == nullptr) return;
  // Any tab may ask, but the print is stopped just for the tab that started it.
  const bool ours = printing_ && running_.tab == req.get_header_value(kSessionHeader);
  if (!ours) return Refuse(res, 409, "Esta aba não tem impressão em andamento.");
  running_.cancel = true;
  if (running_.session != nullptr) running_.session->Cancel();
  Reply(res, 202, {{"id", running_.id}});
}

void PanelServer::Progress(const httplib::Request& req, httplib::Response& res) {
  std::lock_guard lock(mutex_);
  Tab* tab = FindTab(req, res);
  if (tab == nullptr) return;
  const bool ours = printing_ && running_.tab == req.get_header_value(kSessionHeader);
  json body = {{"running", ours}, {"result", tab->result}};
  if (ours) {
    // Copied out under the second lock, which is held briefly so that the print's progress
    // callback is not kept waiting while the answer is built.
    int position = 0;
    int total = 0;
    {
      std::lock_guard progress(progressMutex_);
      position = position_;
      total = total_;
    }
    const double elapsed = Seconds(Clock::now() - running_.started);
    body["position"] = position;
    body["total"] = total;
    body["elapsed"] = elapsed;
    // The time left at the rate so far, as the command line's progress line.
    if (position > 0 && total > position) body["remaining"] = elapsed / position * (total - position);
  }
  Reply(res, 200, body);
}

void PanelServer::Output(const httplib::Request& req, httplib::Response& res) {
  OutputFile file;
  {
    std::lock_guard lock(mutex_);
    // The token in the path is enough to find the file. No session header is read, since a plain
    // link or an image in the page cannot send one.
    const auto found = outputs_.find(req.matches[1].str());
    if (found == outputs_.end()) return Refuse(res, 404, "Arquivo não encontrado (ou já removido).");
    // The entry is copied so that the file is read without the lock. If the tab's outputs are
    // removed in between, opening fails and the answer is the same 404.
    file = found->second;
  }
  std::ifstream in(file.path, std::ios::binary);
  if (!in) return Refuse(res, 404, "Arquivo não encontrado (ou já removido).");
  std::ostringstream content;
  content << in.rdbuf();
  res.set_content(content.str(), file.type);
  res.set_header("Content-Disposition", "inline; filename=\"" + file.name + "\"");
  res.set_header("Cache-Control", "private, no-store");
  res.set_header("X-Content-Type-Options", "nosniff");
}

// Called with mutex_ held. The URL is built first, because `name` is moved from on the next line;
// it looks like /output/TOKEN/trct-1-101-106.pdf.
std::string PanelServer::AddOutput(fs::path path, std::string type, std::string name) {
  const std::string token = RandomToken();
  const std::string url = "/output/" + token + "/" + name;
  outputs_[token] = OutputFile{std::move(path), std::move(type), std::move(name)};
  return url;
}

void PanelServer::RemoveOutputs(const std::vector<std::string>& urls) {
  for (const auto& url : urls) {
    // "/output/" is 8 characters long and the token the next 32. A file that cannot be deleted is
    // ignored, and its entry is dropped all the same.
    const std::string token = url.substr(8, 32);  // after "/output/"
    const auto found = outputs_.find(token);
    if (found == outputs_.end()) continue;
    std::error_code ignored;
    fs::remove(found->second.path, ignored);
    outputs_.erase(found);
  }
}

// The first pages as PNG images, drawn by poppler's pdftoppm; none when it
// is not installed or fails (the link to the PDF is there either way).
std::vector<fs::path> PanelServer::Previews(const fs::path& pdf) const {
  // The prefix holds the PDF's random stem, so the directory scan below finds this print's images
  // and not another's. pdftoppm adds the page number and ".png" to it.
  const std::string prefix = (outputDir_ / (pdf.stem().string() + "-p")).string();
  RunProgram({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", std::to_string(kPreviewPages), pdf.string(), prefix});
  std::vector<fs::path> images;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(outputDir_, ec)) {
    const std::string name = entry.path().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".png") images.push_back(entry.path());
  }
  // A directory is listed in no set order; sorting the names puts the pages in order, as pdftoppm
  // pads the numbers to equal width.
  std::sort(images.begin(), images.end());
  return images;
}

// The print proper; the result for the page. The files it leaves are named
// in `outputs` (with mutex_ held while they are registered).
json PanelServer::PrintInto(PrintSession& session, const fs::path& pdf, std::vector<std::string>& outputs) {
  json result = {{"ok", false}};
  session.OpenOutput(PageOutputOptions{pdf.string(), {}, {}, 1});
  {
    // Registering the session and reading the flag under one lock leaves no gap: a cancel comes
    // either before, and is seen here, or after, and reaches the session itself.
    std::lock_guard lock(mutex_);
    running_.session = &session;
    if (running_.cancel) session.Cancel();  // asked before the run had started
  }
  // Clears the pointer on every way out, exceptions included, so that Cancel never calls a session
  // that is gone. It takes mutex_, so the lock declared further down must come after it: locals
  // are destroyed in reverse order, and that lock is released before this destructor asks for it.
  struct Unlist {
    PanelServer& server;
    ~Unlist() {
      std::lock_guard lock(server.mutex_);
      server.running_.session = nullptr;
    }
  } unlist{*this};
  // Runs with no lock held: the shell's callbacks take progressMutex_, and Cancel and Progress
  // need mutex_ meanwhile.
  const PrintOutcome outcome = session.Run();
  result["rows"] = outcome.rows;
  std::string logPath;
  {
    std::lock_guard progress(progressMutex_);
    logPath = logPath_;
  }
  // The path the shell was given may be relative, so it is fixed against the current directory. It
  // stays empty when the run opened no file.
  const fs::path log = logPath.empty() ? fs::path() : fs::absolute(logPath);
  const auto dropLog = [&log] {
    std::error_code ignored;
    if (!log.empty()) fs::remove(log, ignored);
  };
  if (!outcome.ok) {
    dropLog();
    result["error"] = outcome.error;
    return result;
  }
  if (outcome.cancelled) {
    dropLog();
    result["cancelled"] = true;
    return result;
  }
  session.EndPages();
  // Read before Finish, which is given the title made from these names.
  const std::set<std::string> documents = session.Documents();
  session.Finish(DocumentTitle(documents));
  const json messages = GroupedMessages(session.Report().Messages());
  const int printed = static_cast<int>(documents.size());
  result["ok"] = true;
  result["printed"] = printed;
  result["pages"] = session.Pages();
  // The rows of the run count as selected and the distinct documents as printed, so 6 rows and 5
  // documents report 1 retained.
  result["summary"] = PrintSummary(outcome.rows, printed);
  result["messages"] = messages;
  result["withMessages"] = ContractsWithMessages(messages);
  result["title"] = DocumentTitle(documents);
  // Done before taking mutex_, so that other requests are answered while pdftoppm runs.
  const std::vector<fs::path> images = Previews(pdf);
  std::lock_guard lock(mutex_);
  result["pdf"] = AddOutput(pdf, "application/pdf", DownloadName(documents));
  // Listed as soon as it is registered, so that RunPrint still knows of the file if something
  // later throws.
  outputs.push_back(result["pdf"]);
  json previews = json::array();
  for (std::size_t i = 0; i < images.size(); ++i) {
    previews.push_back(AddOutput(images[i], "image/png", "pagina-" + std::to_string(i + 1) + ".png"));
    outputs.push_back(previews.back());
  }
  result["previews"] = previews;
  std::error_code ec;
  if (!log.empty() && fs::exists(log, ec)) {
    const fs::path kept = outputDir_ / (RandomToken() + ".log");
    // Moves the log to a random name among the outputs, out of reach of the next run. It gets a
    // link only if the move worked; a print without one is still a success.
    fs::rename(log, kept, ec);
    if (!ec) {
      result["log"] = AddOutput(kept, "text/plain; charset=windows-1252", "log-do-calculo.txt");
      outputs.push_back(result["log"]);
    }
  }
  return result;
}

// The body of the worker thread. Whatever happens in the print, it ends with a result marked done
// and printing_ cleared.
void PanelServer::RunPrint(const std::string& tabId, int id, const Values& values, const std::string& client) {
  const auto started = Clock::now();
  json result;
  std::vector<std::string> outputs;
  const fs::path pdf = outputDir_ / (RandomToken() + ".pdf");
  HostShell shell;
  shell.showMessage = [this](const std::string& text) {
    std::lock_guard lock(progressMutex_);
    notices_.push_back(text);
  };
  shell.openFile = [this](const std::string& path) {
    std::lock_guard lock(progressMutex_);
    logPath_ = path;
  };
  // Called during the run; it records the position for Progress. A cancel does not pass through
  // here but through the session's Cancel.
  shell.progress = [this](int position, int total) {
    std::lock_guard lock(progressMutex_);
    position_ = position;
    total_ = total;
    return false;
  };
  // An exception leaving a thread's function would end the whole server, so it becomes a failed
  // result. The session lives inside the block and is gone before the result is completed.
  try {
    PrintSession session(definition_, database_, plugin_.PrintEntry(), shell);
    for (const auto& [name, value] : values) session.Report().Params().SetValues(name, value);
    result = PrintInto(session, pdf, outputs);
  } catch (const std::exception& e) {
    result = {{"ok", false}, {"error", e.what()}};
  }
  result["id"] = id;
  result["done"] = true;
  result["seconds"] = Seconds(Clock::now() - started);
  result["values"] = ShownValues(values);
  {
    // Released before mutex_ is taken below; holding it until then would reverse the lock order of
    // Print and Progress and could deadlock.
    std::lock_guard progress(progressMutex_);
    result["notices"] = notices_;
  }
  LogPrint(client, values, result);
  // A print's working set is freed when it ends; the server lives on, so
  // it gives that memory back instead of keeping it until the next print.
  malloc_trim(0);
  std::lock_guard lock(mutex_);
  // Looked up again by id, as no pointer to the tab is kept across the run. Without a tab to own
  // them, the files are removed at once.
  const auto tab = tabs_.find(tabId);
  if (tab == tabs_.end()) {
    RemoveOutputs(outputs);
  } else {
    tab->second.result = result;
    if (!outputs.empty()) tab->second.prints.push_back(outputs);
    // A fourth print with files drops those of the first. Prints that left none, cancelled ones
    // for instance, are not in the list and push nothing out.
    while (tab->second.prints.size() > kKeptPrints) {
      RemoveOutputs(tab->second.prints.front());
      tab->second.prints.pop_front();
    }
  }
  // Cleared in the same locked section that stores the result, so a poll sees either a running
  // print or its final result. Print counts on nothing after this needing the lock.
  printing_ = false;
}

void PanelServer::LogPrint(const std::string& client, const Values& values, const json& result) const {
  std::string params;
  for (const auto& [name, value] : values) {
    // Parameters without a value are left out, which keeps the line to what was filled in.
    if (!value.empty()) params += (params.empty() ? "" : " ") + name + "=" + value;
  }
  std::string outcome;
  // Read with defaults, because the keys depend on how the print ended: a failed one has no
  // summary or pages, and one that threw has no rows either.
  if (result.value("ok", false)) {
    outcome = result.value("summary", std::string()) + ", " + std::to_string(result.value("pages", 0)) +
              " página(s): concluída";
  } else if (result.value("cancelled", false)) {
    outcome = std::to_string(result.value("rows", 0)) + " contrato(s) selecionado(s): cancelada, nada gravado";
  } else {
    outcome = "falhou: " + result.value("error", std::string());
  }
  std::fprintf(stderr, "trct: %s impressão %d por %s [%s]: %s (%.1f s)\n", Now().c_str(), result.value("id", 0),
               client.c_str(), params.c_str(), outcome.c_str(), result.value("seconds", 0.0));
}

}  // namespace trct
