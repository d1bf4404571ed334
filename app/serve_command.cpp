#include "app/serve_command.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include <httplib.h>

#include "app/panel_guard.h"
#include "app/panel_server.h"
#include "app/plugin_library.h"
#include "app/random_token.h"
#include "app/run_inputs.h"
#include "app/usage_error.h"
#include "host/sysutils.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/host_shell.h"
#include "runtime/render/pdf_renderer.h"

namespace trct {

namespace {

namespace fs = std::filesystem;

// Limits of the HTTP side: a panel's requests are small JSON bodies, and a
// client that sends nothing for a few seconds is let go. The library's
// timeout is per read, so a client that trickles its headers holds a
// thread: the pool is large enough that a few dozen of them leave the
// clerks' requests a thread.
constexpr std::size_t kMaxBody = 64 * 1024;
constexpr int kThreads = 64;
constexpr time_t kReadTimeoutSeconds = 5;
constexpr time_t kWriteTimeoutSeconds = 30;
constexpr time_t kKeepAliveSeconds = 5;
constexpr std::size_t kKeepAliveRequests = 100;

// A folder of the server's own for the PDFs and calculation logs, private
// to the user and removed when it stops. The server runs in it, so the
// logs the plug-in saves in the current folder land there.
class OutputFolder {
 public:
  OutputFolder() {
    std::string pattern = (fs::temp_directory_path() / "trct-serve-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw Exception("não foi possível criar a pasta temporária do painel");
    path_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(path_);
  }
  ~OutputFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  fs::path previous_;
};

struct Address {
  std::string host;
  int port = 0;
};

Address ListenAddress(const ServeOptions& options) {
  if (options.listen.empty()) {
    if (options.port < 0 || options.port > 65535) throw UsageError("--port: a port is 0 to 65535");
    return {"127.0.0.1", options.port};
  }
  const auto colon = options.listen.rfind(':');
  Address address;
  try {
    std::size_t used = 0;
    const std::string port = colon == std::string::npos ? std::string() : options.listen.substr(colon + 1);
    address.port = std::stoi(port, &used);
    if (used != port.size()) address.port = -1;
  } catch (const std::exception&) {
    address.port = -1;
  }
  if (colon == std::string::npos || colon == 0 || address.port < 0 || address.port > 65535) {
    throw UsageError("--listen " + options.listen + ": expected ADDR:PORT (e.g. 0.0.0.0:8765)");
  }
  address.host = options.listen.substr(0, colon);
  if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']') {
    address.host = address.host.substr(1, address.host.size() - 2);
  }
  return address;
}

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "::1"; }

// The Host values that name this server.
std::vector<std::string> OurHosts(const Address& address, int port, const std::string& publicHost) {
  const std::string p = ":" + std::to_string(port);
  std::vector<std::string> hosts;
  if (IsLoopback(address.host))
    hosts = {"127.0.0.1" + p, "localhost" + p, "[::1]" + p};
  else
    hosts = {(address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host) + p};
  if (!publicHost.empty()) hosts.push_back(publicHost);
  return hosts;
}

void Configure(httplib::Server& server) {
  server.set_payload_max_length(kMaxBody);
  server.set_read_timeout(kReadTimeoutSeconds, 0);
  server.set_write_timeout(kWriteTimeoutSeconds, 0);
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
}

}  // namespace

int RunServe(const ServeOptions& options) {
  const Address address = ListenAddress(options);
  // Each print runs on a new thread beside the HTTP pool; with an arena per
  // thread, what one print freed would sit in an arena the next print's
  // thread does not use, and the server would grow print after print.
  mallopt(M_ARENA_MAX, 2);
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
  PanelServer panel(definition, *database, *plugin, output.path(), database->Describe());
  httplib::Server server;
  Configure(server);
  panel.Routes(server);

  const int port = address.port == 0 ? server.bind_to_any_port(address.host)
                                     : (server.bind_to_port(address.host, address.port) ? address.port : -1);
  if (port < 0) {
    std::fprintf(stderr, "trct: cannot listen on %s:%d\n", address.host.c_str(), address.port);
    return 1;
  }
  const std::string secret = RandomToken();
  const PanelGuard guard(secret, OurHosts(address, port, options.publicHost));
  server.set_pre_routing_handler([&guard](const httplib::Request& req, httplib::Response& res) {
    return guard.Stops(req, res) ? httplib::Server::HandlerResponse::Handled
                                 : httplib::Server::HandlerResponse::Unhandled;
  });

  // A stop request can come before the accept loop has started, when
  // stop() of the server does nothing (and a second stop() of a running
  // server trips its assertion): the waiter waits for the loop to run, then
  // stops it once. A running print is asked to stop first.
  std::atomic<bool> stopping{false};
  std::atomic<bool> listening{true};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    stopping = true;
    panel.CancelAndWait();
    while (listening && !server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (listening) server.stop();
  });
  const std::string shownHost = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
  std::printf("trct: painel em http://%s:%d/?chave=%s\n", shownHost.c_str(), port, secret.c_str());
  std::fflush(stdout);
  std::fprintf(stderr, "trct: painel sobre %s\n", database->Describe().c_str());
  server.listen_after_bind();
  listening = false;
  if (!stopping) kill(getpid(), SIGTERM);  // wakes the waiter
  waiter.join();
  panel.CancelAndWait();
  return 0;
}

}  // namespace trct
