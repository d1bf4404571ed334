// `trct serve` over HTTP: the program runs as a user would start it, on the
// demo database and a free port, and the tests talk to it with an HTTP
// client as the page does.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/report_fixture.h"
#include "tests/support/file_bytes.h"

extern char** environ;

namespace {

using nlohmann::json;

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";

using trct::support::ReadFile;

// The server as a child process; its first line on standard output names
// the port it listens on.
class ServeProcess {
 public:
  explicit ServeProcess(const std::string& database) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "serve-stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args = {kTrct, "serve", "--db", database, "--port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment, with the leak checker's options for a sanitizer build.
    std::vector<std::string> env = {"LSAN_OPTIONS=" TRCT_PANEL_LSAN_OPTIONS};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("LSAN_OPTIONS=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, kTrct.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start " + kTrct);
    }
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    const bool got = std::fgets(line, sizeof line, stream) != nullptr;
    std::fclose(stream);
    const std::string text = got ? line : "";
    const auto colon = text.rfind(':');
    if (text.rfind("trct: panel at http://127.0.0.1:", 0) != 0 || colon == std::string::npos) {
      throw std::runtime_error("trct serve did not start: " + text + ReadFile("serve-stderr.txt"));
    }
    port_ = std::stoi(text.substr(colon + 1));
  }
  ~ServeProcess() {
    if (pid_ > 0) Stop();
  }
  int port() const { return port_; }
  // Stops the server; its exit status.
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

class TrctServe : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string made = "'" + kTrct + "' demo-db demo.sqlite >/dev/null 2>&1";
    ASSERT_EQ(std::system(made.c_str()), 0);
    demoBytes_ = ReadFile("demo.sqlite");
    server_ = std::make_unique<ServeProcess>((dir_.path() / "demo.sqlite").string());
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(60, 0);
  }

  json Get(const std::string& path, int expected = 200) {
    auto res = client_->Get(path.c_str());
    EXPECT_TRUE(res) << path;
    if (!res) return json();
    EXPECT_EQ(res->status, expected) << path << ": " << res->body;
    return json::parse(res->body);
  }
  json Post(const std::string& path, const json& body, int expected = 200) {
    auto res = client_->Post(path.c_str(), body.dump(), "application/json");
    EXPECT_TRUE(res) << path;
    if (!res) return json();
    EXPECT_EQ(res->status, expected) << path << " " << body.dump() << ": " << res->body;
    return json::parse(res->body);
  }
  static const json& Editor(const json& state, const std::string& name) {
    for (const auto& e : state["editors"]) {
      if (e["name"] == name) return e;
    }
    throw std::runtime_error("no editor " + name);
  }
  // Starts a print and waits for its result.
  json PrintAndWait() {
    const json started = Post("/api/print", json::object(), 202);
    for (int i = 0; i < 600; ++i) {
      const json progress = Get("/progress");
      if (!progress["running"].get<bool>() && progress["result"].value("id", 0) == started["id"].get<int>() &&
          progress["result"].value("done", false)) {
        return progress["result"];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the print did not end";
    return json();
  }

  trct::testing::TempDir dir_;
  std::string demoBytes_;
  std::unique_ptr<ServeProcess> server_;
  std::unique_ptr<httplib::Client> client_;
};

const char* const kReportSelection[] = {"pRelatorios", "pCopiasHomologacao", "pCopiasQuitacao",
                                        "pListarLiquidoHomolog", "pListarLiquidoQuit", "pLocal",
                                        "pData", "pInfoCaixa"};

TEST_F(TrctServe, ThePageIsThePanelOfTheDefinition) {
  auto res = client_->Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("<form id=\"panel\""), std::string::npos);
  EXPECT_NE(res->body.find("/api/panel"), std::string::npos);
}

TEST_F(TrctServe, OpeningThePanelRunsTheFirstEventsInDefinitionOrder) {
  const json state = Get("/api/panel");
  ASSERT_TRUE(state.contains("firstEvents"));
  ASSERT_EQ(state["firstEvents"].size(), state["editors"].size());
  for (size_t i = 0; i < state["editors"].size(); ++i) {
    EXPECT_EQ(state["firstEvents"][i], state["editors"][i]["name"]);
  }
  EXPECT_EQ(state["firstEvents"].front(), "pEmpresaAtiva");
  EXPECT_TRUE(Editor(state, "pListarZerados")["enabled"].get<bool>());
  EXPECT_FALSE(Editor(state, "pSepararEv64_66_67")["enabled"].get<bool>()) << "the official form is the default";
  EXPECT_TRUE(Editor(state, "pComLote")["hidden"].get<bool>());
  const json& reports = Editor(state, "pRelatorios");
  EXPECT_EQ(reports["kind"], "checklist");
  ASSERT_EQ(reports["items"].size(), 3u);
  EXPECT_EQ(reports["items"][0]["label"], "Automático");
  const json& exibir = Editor(state, "pExibir");
  EXPECT_EQ(exibir["kind"], "combo");
  EXPECT_EQ(exibir["value"], "4");
  EXPECT_EQ(exibir["items"][1]["value"], "2");
}

TEST_F(TrctServe, TickingTheBlankFormDisablesOmittingZeros) {
  Get("/api/panel");
  json state = Post("/api/param", {{"name", "pListarEmBranco"}, {"value", "1"}});
  EXPECT_FALSE(Editor(state, "pListarZerados")["enabled"].get<bool>());
  EXPECT_EQ(Editor(state, "pListarEmBranco")["value"], "1");
  state = Post("/api/param", {{"name", "pListarEmBranco"}, {"value", "0"}});
  EXPECT_TRUE(Editor(state, "pListarZerados")["enabled"].get<bool>());
}

TEST_F(TrctServe, ShowingAllItemsDisablesTheReportSelection) {
  Get("/api/panel");
  json state = Post("/api/param", {{"name", "pRelatorios"}, {"item", 1}, {"ticked", true}});
  EXPECT_EQ(Editor(state, "pRelatorios")["value"], "2");
  EXPECT_TRUE(Editor(state, "pRelatorios")["items"][1]["checked"].get<bool>());
  state = Post("/api/param", {{"name", "pExibir"}, {"value", "2"}});
  for (const char* name : kReportSelection) EXPECT_FALSE(Editor(state, name)["enabled"].get<bool>()) << name;
  EXPECT_EQ(Editor(state, "pRelatorios")["value"], "");
  EXPECT_TRUE(Editor(state, "pSepararEv64_66_67")["enabled"].get<bool>());
  // A disabled editor takes no writes.
  const json refused = Post("/api/param", {{"name", "pLocal"}, {"value", "Campinas"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("desabilitado"), std::string::npos);
  state = Post("/api/param", {{"name", "pExibir"}, {"value", 4}});
  for (const char* name : kReportSelection) EXPECT_TRUE(Editor(state, name)["enabled"].get<bool>()) << name;
}

TEST_F(TrctServe, TheAutomaticChoiceLocksBothTerms) {
  Get("/api/panel");
  const json state = Post("/api/param", {{"name", "pRelatorios"}, {"item", 0}, {"ticked", true}});
  const json& reports = Editor(state, "pRelatorios");
  EXPECT_EQ(reports["value"], "1");
  EXPECT_FALSE(reports["items"][1]["enabled"].get<bool>());
  EXPECT_FALSE(reports["items"][2]["enabled"].get<bool>());
  EXPECT_EQ(Editor(state, "pCopiasHomologacao")["value"], "4");
  Post("/api/param", {{"name", "pRelatorios"}, {"item", 2}, {"ticked", true}}, 400);
}

TEST_F(TrctServe, ABatchCodeLocksTheSelectionAndSetsTheBatchFlag) {
  Get("/api/panel");
  json state = Post("/api/param", {{"name", "pLote"}, {"value", "L7"}});
  EXPECT_EQ(Editor(state, "pComLote")["value"], "1");
  EXPECT_FALSE(Editor(state, "pCodigoEmpresa")["enabled"].get<bool>());
  EXPECT_TRUE(Editor(state, "pCopias")["enabled"].get<bool>());
  state = Post("/api/param", {{"name", "pLote"}, {"value", "  "}});
  EXPECT_EQ(Editor(state, "pComLote")["value"], "0");
  EXPECT_TRUE(Editor(state, "pCodigoEmpresa")["enabled"].get<bool>());
}

TEST_F(TrctServe, BadEditsAreRefusedAndChangeNothing) {
  const json before = Get("/api/panel");
  json refused = Post("/api/param", {{"name", "pNaoExiste"}, {"value", "1"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("parâmetro desconhecido \"pNaoExiste\""), std::string::npos);
  Post("/api/param", {{"name", std::string(300, 'p')}, {"value", "1"}}, 400);
  Post("/api/param", {{"name", "R0"}, {"value", "1"}}, 400);
  refused = Post("/api/param", {{"name", "pComLote"}, {"value", "1"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("não tem editor"), std::string::npos);
  refused = Post("/api/param", {{"name", "pExibir"}, {"value", "9"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("\"Exibir\" (pExibir) aceita uma das escolhas 1, 2, 3, 4 ou 5"),
            std::string::npos);
  Post("/api/param", {{"name", "pCopias"}, {"value", "dois"}}, 400);
  Post("/api/param", {{"name", "pListarEmBranco"}, {"value", "talvez"}}, 400);
  Post("/api/param", {{"name", "pRelatorios"}, {"item", 7}, {"ticked", true}}, 400);
  refused = Post("/api/param", {{"name", "pCodigoEmpresa"}, {"value", "1;DROP TABLE EVENTO"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("1;DROP TABLE EVENTO"), std::string::npos);
  auto res = client_->Post("/api/param", "{not json", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(Get("/api/state")["editors"], before["editors"]);
  EXPECT_EQ(ReadFile("demo.sqlite"), demoBytes_);
}

TEST_F(TrctServe, PrintingGivesThePdfAndTheDemosMessages) {
  Get("/api/panel");
  Post("/api/param", {{"name", "pGerarLog"}, {"value", "1"}});
  const json result = PrintAndWait();
  ASSERT_TRUE(result.value("ok", false)) << result.dump();
  EXPECT_GE(result["rows"].get<int>(), 8);
  auto pdf = client_->Get(result["pdf"].get<std::string>().c_str());
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->status, 200);
  EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
  EXPECT_EQ(pdf->body.substr(0, 4), "%PDF");

  bool missingData = false;
  bool pendingVacations = false;
  for (const auto& group : result["messages"]) {
    for (const auto& line : group["lines"]) {
      if (line["contract"] == 105 && line["company"] == 1) missingData = true;
      if (line["contract"] == 203 && group["kind"] == 2) pendingVacations = true;
    }
  }
  EXPECT_TRUE(missingData) << result["messages"].dump();
  EXPECT_TRUE(pendingVacations) << result["messages"].dump();

  ASSERT_TRUE(result.contains("log"));
  auto log = client_->Get(result["log"].get<std::string>().c_str());
  ASSERT_TRUE(log);
  EXPECT_EQ(log->status, 200);
  EXPECT_NE(log->body.find("Contrato"), std::string::npos);
  EXPECT_EQ(ReadFile("demo.sqlite"), demoBytes_);
}

TEST_F(TrctServe, APrintUsesThePanelsValues) {
  Get("/api/panel");
  Post("/api/param", {{"name", "pCodigoFuncContr"}, {"value", "101"}});
  const json one = PrintAndWait();
  ASSERT_TRUE(one.value("ok", false)) << one.dump();
  EXPECT_EQ(one["rows"], 1);
  EXPECT_FALSE(one.contains("log"));
  EXPECT_EQ(one["messages"].size(), 0u) << one["messages"].dump();
}

TEST_F(TrctServe, ASecondPrintWhileOneRunsIsRefused) {
  Get("/api/panel");
  Post("/api/param", {{"name", "pCopias"}, {"value", "20"}});
  Post("/api/print", json::object(), 202);
  auto second = client_->Post("/api/print", "{}", "application/json");
  ASSERT_TRUE(second);
  // The first may have ended already on a fast machine; then the second runs.
  if (second->status == 409) {
    EXPECT_NE(second->body.find("already running"), std::string::npos);
  } else {
    EXPECT_EQ(second->status, 202) << second->body;
  }
  for (int i = 0; i < 600 && Get("/progress")["running"].get<bool>(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(Get("/progress")["result"].value("ok", false));
}

TEST_F(TrctServe, AnOutputThatIsNotThereIsNotFound) {
  auto res = client_->Get("/output/99.pdf");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  res = client_->Get("/output/..%2Fdemo.sqlite");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

TEST_F(TrctServe, TheServerStopsOnSigterm) { EXPECT_EQ(server_->Stop(), 0); }

}  // namespace
