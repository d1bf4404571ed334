#include "app/serve_command.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/panel_page.h"
#include "app/panel_session.h"
#include "app/plugin_library.h"
#include "app/run_inputs.h"
#include "app/print_command.h"
#include "app/usage_error.h"
#include "host/data_model.h"
#include "host/sysutils.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/modules/module_registry.h"
#include "runtime/modules/statement_module.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/report/host_shell.h"
#include "runtime/report/report_object.h"

namespace trct {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json MessagesJson(const MessageListFrame& frame) {
  json groups = json::array();
  for (const auto& group : frame.Grupos()) {
    json lines = json::array();
    for (const auto& line : group.linhas) {
      lines.push_back({{"text", line.texto},
                       {"kind", line.tipo == TvelLinhaMensagem::Tipo::Aviso ? "warning" : "inconsistency"},
                       {"company", line.empresa},
                       {"contract", line.contrato}});
    }
    groups.push_back({{"heading", group.titulo}, {"kind", static_cast<int>(group.tipo)}, {"lines", lines}});
  }
  return groups;
}

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
  Reply(res, status, json{{"error", message}});
}

// The server's state: the panel session, the print worker and the last
// print's result. Panel requests and the print's start hold `sessionMutex_`;
// while a print runs, the panel is not edited (409), since the plug-in and
// the host's registries are used by one thread at a time.
class PanelServer {
 public:
  PanelServer(ReportDefinition definition, const PluginLibrary& plugin, fs::path outputDir)
      : definition_(std::move(definition)), plugin_(plugin), outputDir_(std::move(outputDir)) {
    Shell().showMessage = [this](const std::string& text) {
      std::lock_guard lock(resultMutex_);
      notices_.push_back(text);
    };
    Shell().openFile = [this](const std::string& path) {
      std::lock_guard lock(resultMutex_);
      logPath_ = path;
    };
    Shell().progress = [this](int position, int total) {
      position_ = position;
      total_ = total;
      return false;
    };
  }
  ~PanelServer() {
    if (worker_.joinable()) worker_.join();
    Shell() = CommandLineShell();
    std::lock_guard lock(sessionMutex_);
    session_.reset();
  }

  void Routes(httplib::Server& server) {
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(PanelPageHtml(), "text/html; charset=utf-8");
    });
    server.Get("/api/panel", [this](const httplib::Request&, httplib::Response& res) { Open(res); });
    server.Get("/api/state", [this](const httplib::Request&, httplib::Response& res) { State(res); });
    server.Post("/api/param", [this](const httplib::Request& req, httplib::Response& res) { Edit(req, res); });
    server.Post("/api/print", [this](const httplib::Request&, httplib::Response& res) { Print(res); });
    server.Get("/progress", [this](const httplib::Request&, httplib::Response& res) { Progress(res); });
    server.Get(R"(/output/(\d{1,9})\.(pdf|log))", [this](const httplib::Request& req, httplib::Response& res) {
      Output(req, res);
    });
  }

 private:
  // Opening the page starts a new session: a new instance, its first events.
  void Open(httplib::Response& res) {
    std::lock_guard lock(sessionMutex_);
    if (printing_) return Refuse(res, 409, "a print is running; the panel opens when it ends");
    try {
      session_.reset();
      session_ = std::make_unique<PanelSession>(definition_, *plugin_.ClassDll());
    } catch (const std::exception& e) {
      session_.reset();
      return Refuse(res, 500, std::string("the panel could not be opened: ") + e.what());
    }
    Reply(res, 200, session_->State());
  }

  void State(httplib::Response& res) {
    std::lock_guard lock(sessionMutex_);
    if (printing_) return Refuse(res, 409, "a print is running");
    try {
      Reply(res, 200, Session().State());
    } catch (const std::exception& e) {
      Refuse(res, 500, std::string("the panel could not be opened: ") + e.what());
    }
  }

  void Edit(const httplib::Request& req, httplib::Response& res) {
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string()) {
      return Refuse(res, 400, "the request must be a JSON object with the parameter's \"name\"");
    }
    const std::string name = body["name"].get<std::string>();
    std::lock_guard lock(sessionMutex_);
    if (printing_) return Refuse(res, 409, "a print is running; the panel cannot be edited until it ends");
    try {
      if (body.contains("item")) {
        if (!body["item"].is_number_integer() || !body.contains("ticked") || !body["ticked"].is_boolean()) {
          return Refuse(res, 400, "a check-list edit takes a whole \"item\" index and a Boolean \"ticked\"");
        }
        const auto index = body["item"].get<int64_t>();
        if (index < 0 || index > 1000) return Refuse(res, 400, "no item " + std::to_string(index));
        Session().SetItem(name, static_cast<int>(index), body["ticked"].get<bool>());
      } else if (body.contains("value")) {
        const json& v = body["value"];
        std::string value;
        if (v.is_string()) value = v.get<std::string>();
        else if (v.is_boolean()) value = v.get<bool>() ? "1" : "0";
        else if (v.is_number_integer()) value = std::to_string(v.get<int64_t>());
        else return Refuse(res, 400, "\"value\" must be a text, a whole number or a Boolean");
        Session().SetValue(name, value);
      } else {
        return Refuse(res, 400, "the request needs a \"value\", or an \"item\" and \"ticked\"");
      }
    } catch (const PanelError& e) {
      return Refuse(res, 400, e.what());
    } catch (const std::exception& e) {
      return Refuse(res, 500, e.what());
    }
    Reply(res, 200, Session().State());
  }

  void Print(httplib::Response& res) {
    std::lock_guard lock(sessionMutex_);
    if (printing_.exchange(true)) return Refuse(res, 409, "a print is already running");
    if (worker_.joinable()) worker_.join();
    std::vector<std::pair<std::string, std::string>> values;
    try {
      values = Session().Values();
    } catch (const std::exception& e) {
      printing_ = false;
      return Refuse(res, 500, std::string("the panel could not be opened: ") + e.what());
    }
    const int id = ++lastId_;
    {
      std::lock_guard resultLock(resultMutex_);
      result_ = json{{"id", id}, {"done", false}};
      notices_.clear();
      logPath_.clear();
    }
    position_ = 0;
    total_ = 0;
    worker_ = std::thread([this, values, id] { RunPrint(values, id); });
    Reply(res, 202, json{{"id", id}});
  }

  void Progress(httplib::Response& res) {
    json body = {{"running", printing_.load()}, {"position", position_.load()}, {"total", total_.load()}};
    {
      std::lock_guard lock(resultMutex_);
      body["result"] = result_;
    }
    Reply(res, 200, body);
  }

  void Output(const httplib::Request& req, httplib::Response& res) {
    const fs::path file = outputDir_ / (req.matches[1].str() + "." + req.matches[2].str());
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse(res, 404, "no such output: " + file.filename().string());
    std::ostringstream content;
    content << in.rdbuf();
    const bool pdf = req.matches[2] == "pdf";
    res.set_content(content.str(), pdf ? "application/pdf" : "text/plain; charset=windows-1252");
  }

  PanelSession& Session() {
    if (!session_) session_ = std::make_unique<PanelSession>(definition_, *plugin_.ClassDll());
    return *session_;
  }

  // The print on the worker thread, with a report object of its own.
  void RunPrint(const std::vector<std::pair<std::string, std::string>>& values, int id) {
    json result = {{"id", id}, {"done", true}, {"ok", false}};
    try {
      ReportObject report(definition_);
      for (const auto& [name, value] : values) report.Params().SetValues(name, value);
      if (TvelpqParamItem* active = report.Params().ParamUnCheck("pEmpresaAtiva")) {
        velDMDBXDataModel().ValoresGlobais.SetValues("gCodigoEmpresaAtiva", active->GetAsString());
      }
      struct Modules {
        Modules() { RegisterHostModules(); }
        ~Modules() { DestroyAllModules(); }
      } modules;
      report.OpenDataSet();
      result["rows"] = report.DataSet().RecordCount();
      plugin_.Imprimir(report.Handle());
      result["messages"] = MessagesJson(report.Messages());
      const std::string pdf = std::to_string(id) + ".pdf";
      WritePdfFile(report.TakePages(), (outputDir_ / pdf).string());
      result["pdf"] = "/output/" + pdf;
      std::string logPath;
      {
        std::lock_guard lock(resultMutex_);
        logPath = logPath_;
      }
      if (!logPath.empty() && fs::exists(logPath)) {
        const std::string log = std::to_string(id) + ".log";
        fs::copy_file(logPath, outputDir_ / log, fs::copy_options::overwrite_existing);
        result["log"] = "/output/" + log;
      }
      result["ok"] = true;
    } catch (const std::exception& e) {
      result["error"] = e.what();
    }
    {
      std::lock_guard lock(resultMutex_);
      result["notices"] = notices_;
      result_ = result;
    }
    printing_ = false;
  }

  ReportDefinition definition_;
  const PluginLibrary& plugin_;
  fs::path outputDir_;
  std::mutex sessionMutex_;
  std::unique_ptr<PanelSession> session_;
  std::atomic<bool> printing_{false};
  std::atomic<int> position_{0};
  std::atomic<int> total_{0};
  std::thread worker_;
  int lastId_ = 0;
  std::mutex resultMutex_;
  json result_ = json::object();
  std::vector<std::string> notices_;
  std::string logPath_;
};

// A folder of the server's own for the PDFs and calculation logs, removed
// when it stops. The server runs in it, so the logs the plug-in saves in the
// current folder land there.
class OutputFolder {
 public:
  OutputFolder() {
    std::string pattern = (fs::temp_directory_path() / "trct-serve-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw Exception("cannot create a temporary folder for the output");
    path_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~OutputFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  fs::path previous_;
};

}  // namespace

int RunServe(const ServeOptions& options) {
  if (options.port < 0 || options.port > 65535) throw UsageError("--port: a port is 0 to 65535");
  RequirePdfFont();
  const ReportDefinition definition = ReadDefinition(options.definition);
  const std::unique_ptr<Database> database = ConnectDatabase(options.database, kDefaultDbTimeoutSeconds);
  const std::unique_ptr<PluginLibrary> plugin = LoadPlugin(options.plugin);
  if (plugin->ClassDll() == nullptr) throw UsageError("the plug-in has no report class");

  // SIGINT and SIGTERM stop the server; they are blocked in every thread and
  // taken by one that waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  Shell() = CommandLineShell();
  SetDefaultDatabase(database.get());
  struct Cleanup {
    ~Cleanup() { SetDefaultDatabase(nullptr); }
  } cleanup;
  OutputFolder output;
  PanelServer panel(definition, *plugin, output.path());
  httplib::Server server;
  panel.Routes(server);

  const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                     : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
  if (port < 0) {
    std::fprintf(stderr, "trct: cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  // A stop request can come before the accept loop has started, when
  // stop() of the server does nothing (and a second stop() of a running
  // server trips its assertion): the waiter waits for the loop to run, then
  // stops it once.
  std::atomic<bool> stopping{false};
  std::atomic<bool> listening{true};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stopping = true;
    while (listening && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (listening) server.stop();
  });
  std::printf("trct: panel at http://127.0.0.1:%d/\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
  listening = false;
  if (!stopping) kill(getpid(), SIGTERM);  // wakes the waiter
  waiter.join();
  return 0;
}

}  // namespace trct
