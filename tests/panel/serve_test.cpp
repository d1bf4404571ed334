// `trct serve` over HTTP: the program runs as a user would start it, on the
// demo database and a free port, and the tests talk to it with an HTTP
// client as the page does.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"

// POSIX leaves it to the program to declare this variable; the constructor below copies the
// environment from it.
extern char** environ;

namespace {

using nlohmann::json;

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";

using trct::support::ReadFile;

// The server as a child process; its first line on standard output names
// the port it listens on and carries the secret. Its temporary folder goes
// under `tmp` of the test's folder, where the tests can look for it.
class ServeProcess {
 public:
  // Starts the server and returns only once it has announced itself, so port() and secret() are
  // valid as soon as the object exists. Any failure on the way throws.
  explicit ServeProcess(const std::string& database) {
    // The folder has to exist before the child starts, because TMPDIR points to it.
    std::filesystem::create_directories("tmp");
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the writing end of the pipe, and its copy of the reading
    // end is closed. Standard error goes to a file, which the tests search after a print has been
    // cancelled.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "serve-stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Port 0 leaves the choice of a free port to the system, so the real number is known only from
    // the line the server prints.
    std::vector<std::string> args = {kTrct, "serve", "--db", database, "--port", "0"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must neither change nor go away before
    // posix_spawn returns. The null pointer ends the list, as the call requires.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The environment, with the leak checker's options for a sanitizer build.
    std::vector<std::string> env = {"LSAN_OPTIONS=" TRCT_PANEL_LSAN_OPTIONS,
                                    "TMPDIR=" + std::filesystem::absolute("tmp").string()};
    // Inherited values of the two variables set above are skipped; with a name listed twice it
    // would be uncertain which one the child sees.
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("LSAN_OPTIONS=", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0) env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // posix_spawn returns the error number itself, and 0 on success, so the result is what has to
    // be tested and not errno.
    const int spawned = posix_spawn(&pid_, kTrct.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its writing end. Otherwise a child that ends without printing would
    // leave the pipe open and fgets would wait for ever instead of seeing the end of the stream.
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start " + kTrct);
    }
    FILE* stream = fdopen(out[0], "r");
    char line[256] = {};
    // Blocks until the server has written its first line, which doubles as the wait for its start.
    const bool got = std::fgets(line, sizeof line, stream) != nullptr;
    // Closes the descriptor out[0] as well, since fdopen handed it over to the stream.
    std::fclose(stream);
    const std::string text = got ? line : "";
    const std::string prefix = "trct: painel em http://127.0.0.1:";
    const auto key = text.find("/?chave=");
    // Anything but the expected line is taken as a failed start, and the server's standard error
    // goes into the exception to show why.
    if (text.rfind(prefix, 0) != 0 || key == std::string::npos) {
      throw std::runtime_error("trct serve did not start: " + text + ReadFile("serve-stderr.txt"));
    }
    // stoi stops at the first character that is not a digit, here the slash after the port.
    port_ = std::stoi(text.substr(prefix.size()));
    // 8 is the length of "/?chave=", so what remains is the secret and the line end, which the
    // loop below removes.
    secret_ = text.substr(key + 8);
    while (!secret_.empty() && (secret_.back() == '\n' || secret_.back() == '\r')) secret_.pop_back();
  }
  ~ServeProcess() {
    // A test may have stopped the server already; Stop leaves pid_ at -1 and nothing is signalled
    // twice.
    if (pid_ > 0) Stop();
  }
  int port() const { return port_; }
  const std::string& secret() const { return secret_; }
  pid_t pid() const { return pid_; }
  // Stops the server; its exit status.
  int Stop() {
    if (pid_ <= 0) return -1;
    // SIGTERM asks for an orderly end, and waitpid then blocks until the process is gone. On
    // return its files and its standard error are therefore final.
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once waited for, the number may be given to another process, so it must not be used again.
    pid_ = -1;
    // A server killed by a signal has no exit status and gives -1, as does a second call. A test
    // that expects 0 thus also proves an orderly exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string secret_;
};

// A browser tab of the panel: the cookie the page's address sets, and the
// session header of the tab's own panel session.
class Tab {
 public:
  // The cookie is set at once from the known secret, without loading the page. The session comes
  // only with Open, which a test must call before it edits or prints.
  Tab(int port, const std::string& secret) : client_("127.0.0.1", port), cookie_("trct_chave=" + secret) {
    client_.set_read_timeout(60, 0);
  }

  // Opens the tab's panel session (what the page does first).
  json Open() {
    // session_ is still empty the first time, so this request carries "nova" in the session
    // header; the requests after it carry the identifier returned here.
    const json state = Post("/api/panel", json::object());
    session_ = state.value("session", std::string());
    return state;
  }
  // Checks the status without ending the test. With no answer at all it returns a null value, and
  // a body that is not JSON gives a discarded value instead of an exception.
  json Get(const std::string& path, int expected = 200) {
    auto res = client_.Get(path.c_str(), Headers());
    EXPECT_TRUE(res) << path;
    if (!res) return json();
    EXPECT_EQ(res->status, expected) << path << ": " << res->body;
    return json::parse(res->body, nullptr, false);
  }
  json Post(const std::string& path, const json& body, int expected = 200) {
    auto res = client_.Post(path.c_str(), Headers(), body.dump(), "application/json");
    EXPECT_TRUE(res) << path;
    if (!res) return json();
    EXPECT_EQ(res->status, expected) << path << " " << body.dump() << ": " << res->body;
    return json::parse(res->body, nullptr, false);
  }
  // For answers that are not JSON, such as the PDF, or whose status the test judges itself.
  // Nothing is checked here, so the caller has to test the result before using it.
  httplib::Result Raw(const std::string& path) { return client_.Get(path.c_str(), Headers()); }
  httplib::Result RawPost(const std::string& path, const std::string& body, const std::string& type) {
    return client_.Post(path.c_str(), Headers(), body, type.c_str());
  }
  // Starts a print and waits for its result.
  json PrintAndWait() {
    // 202 means only that the print was accepted; it runs on in the server, and the identifier is
    // what WaitFor looks for.
    const json started = Post("/api/print", json::object(), 202);
    return WaitFor(started["id"].get<int>());
  }
  json WaitFor(int id) {
    // 1200 rounds of 50 ms, so at least a minute before it gives up.
    for (int i = 0; i < 1200; ++i) {
      const json progress = Get("/api/progress");
      // The identifier is compared because the result on show may still be that of an earlier
      // print of the same tab.
      if (!progress["running"].get<bool>() && progress["result"].value("id", 0) == id &&
          progress["result"].value("done", false)) {
        return progress["result"];
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // FAIL cannot be used in a function that returns a value, so the failure is recorded and a
    // null value returned.
    ADD_FAILURE() << "the print did not end";
    return json();
  }
  // Waits until the running print has printed a contract or more.
  void WaitForProgress() {
    for (int i = 0; i < 1200; ++i) {
      const json progress = Get("/api/progress");
      if (progress.value("position", 0) > 0) return;
      // A print that is over at position 0 would never move on, so waiting is pointless. The
      // assertion leaves only this helper; the test that called it goes on.
      ASSERT_TRUE(progress["running"].get<bool>()) << "the print ended before it could be interrupted";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "the print did not start";
  }

 private:
  // Built anew for each request, so that the session stored by Open takes effect from the next one
  // on.
  httplib::Headers Headers() const {
    return {{"Cookie", cookie_}, {"X-Trct-Session", session_.empty() ? "nova" : session_}};
  }

  httplib::Client client_;
  std::string cookie_;
  std::string session_;
};

class TrctServe : public ::testing::Test {
 protected:
  // The empty braces give the int parameter the value 0, which stands for the demo database.
  void SetUp() override { Start({}); }

  // Starts the server on the demo database, or on a synthetic one of that
  // many contracts.
  void Start(int contracts) {
    // Some tests call Start again after SetUp. The former server is stopped and waited for here,
    // before its database is removed and replaced.
    server_.reset();
    // The command goes through a shell, hence the quotes around the path of the program.
    std::string made = "'" + kTrct + "' demo-db demo.sqlite";
    if (contracts > 0) made += " --contracts " + std::to_string(contracts);
    made += " >/dev/null 2>&1";
    std::filesystem::remove("demo.sqlite");
    ASSERT_EQ(std::system(made.c_str()), 0);
    // The bytes before the server starts; tests compare them later to show that edits and prints
    // leave the database as it was.
    demoBytes_ = ReadFile("demo.sqlite");
    server_ = std::make_unique<ServeProcess>((dir_.path() / "demo.sqlite").string());
    // The tab is new but has no session yet, so each test chooses when to open it.
    tab_ = NewTab();
  }
  std::unique_ptr<Tab> NewTab() const { return std::make_unique<Tab>(server_->port(), server_->secret()); }

  json Get(const std::string& path, int expected = 200) { return tab_->Get(path, expected); }
  json Post(const std::string& path, const json& body, int expected = 200) { return tab_->Post(path, body, expected); }
  json PrintAndWait() { return tab_->PrintAndWait(); }
  // Returns a reference into state, so state must outlive it. A temporary will do only within one
  // expression, as in Editor(Get("/api/state"), "pCopias")["value"]. An unknown name throws and so
  // fails the test.
  static const json& Editor(const json& state, const std::string& name) {
    for (const auto& e : state["editors"]) {
      if (e["name"] == name) return e;
    }
    throw std::runtime_error("no editor " + name);
  }
  // The files in the server's temporary folder (none when it is gone).
  static std::vector<std::string> ServerFiles() {
    std::vector<std::string> files;
    // Goes down two levels: the server's own folder under tmp, then the files in it. Only the file
    // names are returned.
    for (const auto& folder : std::filesystem::directory_iterator("tmp")) {
      for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
        files.push_back(file.path().filename().string());
      }
    }
    return files;
  }
  // Anything at all under tmp counts as the server's folder, since the tests put nothing else
  // there.
  static bool ServerFolderExists() {
    return std::filesystem::directory_iterator("tmp") != std::filesystem::directory_iterator();
  }

  // Members are destroyed in reverse order: the tab first, then the server, which is stopped, and
  // the folder object last. Declaring dir_ later would take the folder from under a running
  // server.
  trct::testing::TempDir dir_;
  std::string demoBytes_;
  std::unique_ptr<ServeProcess> server_;
  std::unique_ptr<Tab> tab_;
};

// The editors that are switched off together when pExibir is 2 and on again when it is 4.
const char* const kReportSelection[] = {
    "pRelatorios", "pCopiasHomologacao", "pCopiasQuitacao", "pListarLiquidoHomolog", "pListarLiquidoQuit", "pLocal",
    "pData",       "pInfoCaixa"};

TEST_F(TrctServe, ThePageIsThePanelOfTheDefinition) {
  auto res = tab_->Raw("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_NE(res->body.find("<fieldset id=\"panel\""), std::string::npos);
  EXPECT_NE(res->body.find("/api/panel"), std::string::npos);
}

// Each editor must have run its first event, at the same position in both lists, so a missing,
// doubled or displaced event fails.
TEST_F(TrctServe, OpeningThePanelRunsTheFirstEventsInDefinitionOrder) {
  const json state = tab_->Open();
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

// Tried in both directions, since an editor that is switched off must come back when the tick is
// removed.
TEST_F(TrctServe, TickingTheBlankFormDisablesOmittingZeros) {
  tab_->Open();
  json state = Post("/api/param", {{"name", "pListarEmBranco"}, {"value", "1"}});
  EXPECT_FALSE(Editor(state, "pListarZerados")["enabled"].get<bool>());
  EXPECT_EQ(Editor(state, "pListarEmBranco")["value"], "1");
  state = Post("/api/param", {{"name", "pListarEmBranco"}, {"value", "0"}});
  EXPECT_TRUE(Editor(state, "pListarZerados")["enabled"].get<bool>());
}

TEST_F(TrctServe, ShowingAllItemsDisablesTheReportSelection) {
  tab_->Open();
  // Items are counted from 0 while the values start at 1, so ticking item 1 gives the value "2".
  json state = Post("/api/param", {{"name", "pRelatorios"}, {"item", 1}, {"ticked", true}});
  EXPECT_EQ(Editor(state, "pRelatorios")["value"], "2");
  EXPECT_TRUE(Editor(state, "pRelatorios")["items"][1]["checked"].get<bool>());
  state = Post("/api/param", {{"name", "pExibir"}, {"value", "2"}});
  for (const char* name : kReportSelection) EXPECT_FALSE(Editor(state, name)["enabled"].get<bool>()) << name;
  // Disabling the list also empties it; the tick made above does not survive behind a disabled
  // editor.
  EXPECT_EQ(Editor(state, "pRelatorios")["value"], "");
  EXPECT_TRUE(Editor(state, "pSepararEv64_66_67")["enabled"].get<bool>());
  // A disabled editor takes no writes.
  const json refused = Post("/api/param", {{"name", "pLocal"}, {"value", "Campinas"}}, 400);
  EXPECT_EQ(refused["error"], "O campo \"Local\" está desabilitado.");
  EXPECT_EQ(refused["field"], "pLocal");
  // Here the value is sent as a number, above as a string; both forms are accepted.
  state = Post("/api/param", {{"name", "pExibir"}, {"value", 4}});
  for (const char* name : kReportSelection) EXPECT_TRUE(Editor(state, name)["enabled"].get<bool>()) << name;
}

TEST_F(TrctServe, TheAutomaticChoiceLocksBothTerms) {
  tab_->Open();
  // Item 0 is the automatic choice, stored as "1". It locks the two items that follow, and a tick
  // sent for one of them all the same is refused with 400.
  const json state = Post("/api/param", {{"name", "pRelatorios"}, {"item", 0}, {"ticked", true}});
  const json& reports = Editor(state, "pRelatorios");
  EXPECT_EQ(reports["value"], "1");
  EXPECT_FALSE(reports["items"][1]["enabled"].get<bool>());
  EXPECT_FALSE(reports["items"][2]["enabled"].get<bool>());
  EXPECT_EQ(Editor(state, "pCopiasHomologacao")["value"], "4");
  Post("/api/param", {{"name", "pRelatorios"}, {"item", 2}, {"ticked", true}}, 400);
}

TEST_F(TrctServe, ABatchCodeLocksTheSelectionAndSetsTheBatchFlag) {
  tab_->Open();
  json state = Post("/api/param", {{"name", "pLote"}, {"value", "L7"}});
  EXPECT_EQ(Editor(state, "pComLote")["value"], "1");
  EXPECT_FALSE(Editor(state, "pCodigoEmpresa")["enabled"].get<bool>());
  EXPECT_TRUE(Editor(state, "pCopias")["enabled"].get<bool>());
  // A code of blanks alone counts as no batch, so the flag falls back to 0 and the selection is
  // open again.
  state = Post("/api/param", {{"name", "pLote"}, {"value", "  "}});
  EXPECT_EQ(Editor(state, "pComLote")["value"], "0");
  EXPECT_TRUE(Editor(state, "pCodigoEmpresa")["enabled"].get<bool>());
}

TEST_F(TrctServe, BadEditsAreRefusedAndChangeNothing) {
  // The editors as they were at the start; after all the refused edits they are compared as a
  // whole, so that even a change made before an error was noticed would show.
  const json before = tab_->Open();
  json refused = Post("/api/param", {{"name", "pNaoExiste"}, {"value", "1"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("não tem o parâmetro \"pNaoExiste\""), std::string::npos);
  Post("/api/param", {{"name", std::string(300, 'p')}, {"value", "1"}}, 400);
  Post("/api/param", {{"name", "R0"}, {"value", "1"}}, 400);
  // This parameter exists, but it is hidden and has no field on the panel, so the error differs
  // from that for an unknown name.
  refused = Post("/api/param", {{"name", "pComLote"}, {"value", "1"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("não tem campo"), std::string::npos);
  refused = Post("/api/param", {{"name", "pExibir"}, {"value", "9"}}, 400);
  EXPECT_EQ(refused["field"], "pExibir");
  EXPECT_NE(refused["error"].get<std::string>().find("\"Exibir\" (pExibir) aceita uma das escolhas 1, 2, 3, 4 ou 5"),
            std::string::npos);
  refused = Post("/api/param", {{"name", "pCopias"}, {"value", "dois"}}, 400);
  EXPECT_EQ(refused["field"], "pCopias");
  Post("/api/param", {{"name", "pListarEmBranco"}, {"value", "talvez"}}, 400);
  Post("/api/param", {{"name", "pRelatorios"}, {"item", 7}, {"ticked", true}}, 400);
  refused = Post("/api/param", {{"name", "pCodigoEmpresa"}, {"value", "1;DROP TABLE EVENTO"}}, 400);
  EXPECT_NE(refused["error"].get<std::string>().find("1;DROP TABLE EVENTO"), std::string::npos);
  // Sent raw because Post would turn the text into a JSON string, which is valid and would not
  // reach the parser's error.
  auto res = tab_->RawPost("/api/param", "{not json", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 400);
  EXPECT_EQ(Get("/api/state")["editors"], before["editors"]);
  EXPECT_EQ(ReadFile("demo.sqlite"), demoBytes_);
}

TEST_F(TrctServe, PrintingGivesThePdfAndTheDemosMessages) {
  tab_->Open();
  // With the log ticked the result has a "log" entry; the test after this one leaves it off and
  // expects none.
  Post("/api/param", {{"name", "pGerarLog"}, {"value", "1"}});
  const json result = PrintAndWait();
  ASSERT_TRUE(result.value("ok", false)) << result.dump();
  EXPECT_GE(result["rows"].get<int>(), 8);
  auto pdf = tab_->Raw(result["pdf"].get<std::string>());
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->status, 200);
  EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
  EXPECT_EQ(pdf->body.substr(0, 4), "%PDF");

  bool missingData = false;
  // The two flags look for one known contract each, whatever the order of the groups and lines.
  bool pendingVacations = false;
  for (const auto& group : result["messages"]) {
    for (const auto& line : group["lines"]) {
      if (line["contract"] == 105 && line["company"] == 1) missingData = true;
      if (line["contract"] == 203 && group["kind"] == 2) pendingVacations = true;
    }
  }
  EXPECT_TRUE(missingData) << result["messages"].dump();
  EXPECT_TRUE(pendingVacations) << result["messages"].dump();
  // Each contract once, however many copies repeated its message.
  for (const auto& group : result["messages"]) {
    std::set<std::string> seen;
    for (const auto& line : group["lines"]) {
      EXPECT_TRUE(seen.insert(line["company"].dump() + "-" + line["contract"].dump() + line["text"].dump()).second)
          << group.dump();
      // The panel's default is two copies, so each message arises twice and must be listed once
      // with that count.
      EXPECT_EQ(line["copies"], 2) << line.dump();
    }
  }
  // The ten printed contracts are also the number in the PDF's title, while the file name gives
  // only the first and the last of them.
  EXPECT_EQ(result["summary"], "12 contrato(s) selecionado(s), 10 impresso(s), 2 retido(s)");
  EXPECT_EQ(pdf->get_header_value("Content-Disposition"), "inline; filename=\"trct-1-101-2-207.pdf\"");
  EXPECT_EQ(result["title"], "TRCT — empresas 1 a 2, 10 contratos");
  // The title is written as UTF-16 in hexadecimal: FEFF is the byte order mark, then 0054 0052
  // 0043 0054 spell TRCT. Only this beginning is searched for.
  EXPECT_NE(pdf->body.find("/Title <FEFF0054005200430054"), std::string::npos) << "the title is TRCT...";
  ASSERT_EQ(result["previews"].size(), 2u);
  auto preview = tab_->Raw(result["previews"][0].get<std::string>());
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->get_header_value("Content-Type"), "image/png");
  // The first byte of a PNG file is not a letter, so the comparison starts at the second.
  EXPECT_EQ(preview->body.substr(1, 3), "PNG");

  ASSERT_TRUE(result.contains("log"));
  auto log = tab_->Raw(result["log"].get<std::string>());
  ASSERT_TRUE(log);
  EXPECT_EQ(log->status, 200);
  EXPECT_NE(log->body.find("Contrato"), std::string::npos);
  EXPECT_EQ(ReadFile("demo.sqlite"), demoBytes_);
}

TEST_F(TrctServe, APrintUsesThePanelsValues) {
  tab_->Open();
  // The other values stay at their defaults, so a single row in the result shows that this edit
  // reached the print.
  Post("/api/param", {{"name", "pCodigoFuncContr"}, {"value", "101"}});
  const json one = PrintAndWait();
  ASSERT_TRUE(one.value("ok", false)) << one.dump();
  EXPECT_EQ(one["rows"], 1);
  EXPECT_EQ(one["title"], "TRCT — empresa 1, contrato 101");
  EXPECT_NE(one["pdf"].get<std::string>().find("/trct-1-101.pdf"), std::string::npos) << one["pdf"];
  EXPECT_FALSE(one.contains("log"));
  EXPECT_EQ(one["messages"].size(), 0u) << one["messages"].dump();
}

TEST_F(TrctServe, ASecondPrintWhileOneRunsIsRefused) {
  tab_->Open();
  // Twenty copies make the first print last longer, so that the second request is likely to meet
  // it while it runs.
  Post("/api/param", {{"name", "pCopias"}, {"value", "20"}});
  Post("/api/print", json::object(), 202);
  auto second = tab_->RawPost("/api/print", "{}", "application/json");
  ASSERT_TRUE(second);
  // The first may have ended already on a fast machine; then the second runs.
  if (second->status == 409) {
    EXPECT_NE(second->body.find("Outra impressão está em andamento"), std::string::npos);
  } else {
    EXPECT_EQ(second->status, 202) << second->body;
  }
  // Waits for up to 600 rounds of 100 ms. Whichever print ran last, its result must be a success,
  // so a refused request does not disturb the one in progress.
  for (int i = 0; i < 600 && Get("/api/progress")["running"].get<bool>(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(Get("/api/progress")["result"].value("ok", false));
}

TEST_F(TrctServe, AnOutputThatIsNotThereIsNotFound) {
  auto res = tab_->Raw("/output/99.pdf");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  // Well formed but never issued; the request after it has an encoded slash, which would lead out
  // of the folder to the database if it were followed.
  res = tab_->Raw("/output/0123456789abcdef0123456789abcdef/trct.pdf");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
  res = tab_->Raw("/output/..%2Fdemo.sqlite");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 404);
}

TEST_F(TrctServe, TheServerStopsOnSigterm) {
  // The exit status 0 shows that the server handled the signal itself, and Stop has already
  // waited, so the folder must be gone by now.
  EXPECT_EQ(server_->Stop(), 0);
  EXPECT_FALSE(ServerFolderExists());
}

// ---- requests that are not the clerk's

// A request another page in the clerk's browser could make, and how the
// server answers it; none changes anything.
struct ForeignRequest {
  const char* what;
  const char* method;
  const char* path;
  httplib::Headers headers;  // on top of (or instead of) the page's
  bool withCookie;
  bool withSession;
  const char* type;
  std::string body;
  int status;
};

// Lets GoogleTest show the case by its description instead of the bytes of the struct.
void PrintTo(const ForeignRequest& request, std::ostream* out) { *out << request.what; }

class ForeignRequests : public TrctServe, public ::testing::WithParamInterface<ForeignRequest> {};

TEST_P(ForeignRequests, AreRefusedAndChangeNothing) {
  const ForeignRequest& r = GetParam();
  // The fixture's own tab opens a real session, so that a case can present a valid one and be
  // refused for its one defect alone.
  const json before = tab_->Open();
  // A bare client, so that the request carries only the headers of the case and not those a Tab
  // adds.
  httplib::Client client("127.0.0.1", server_->port());
  httplib::Headers headers = r.headers;
  if (r.withCookie) headers.emplace("Cookie", "trct_chave=" + server_->secret());
  if (r.withSession) headers.emplace("X-Trct-Session", before["session"].get<std::string>());
  // An empty body in the table stands for a valid edit, pCopias to 7. If the request got through,
  // the comparison of the editors below would show it.
  const std::string body = r.body.empty() ? json{{"name", "pCopias"}, {"value", "7"}}.dump() : r.body;
  auto res = std::string(r.method) == "GET" ? client.Get(r.path, headers) : client.Post(r.path, headers, body, r.type);
  ASSERT_TRUE(res) << r.what;
  EXPECT_EQ(res->status, r.status) << r.what << ": " << res->body;
  // A fragment of the panel's state as JSON; finding it would mean that the refusal gave the state
  // away.
  EXPECT_EQ(res->body.find("pCopias\",\"type"), std::string::npos) << r.what << ": the state leaked";
  const json after = Get("/api/state");
  EXPECT_EQ(after["editors"], before["editors"]) << r.what;
  // An empty object is what the progress shows for a tab that has not printed.
  EXPECT_EQ(Get("/api/progress")["result"], json::object()) << r.what << ": a print started";
}

// 204800 characters, sent as the oversized body. It must stay above the table below, which copies
// it while the program's static objects are set up in order of declaration.
const std::string kHuge(200 * 1024, 'x');

// Each row departs from an acceptable request in one respect, and the status tells which check
// answered: 403 for a wrong host, origin, secret or session, 415 for the content type, 404 for the
// method, 413 for the size. In the row with a wrong secret the cookie comes from the headers, so
// withCookie is false.
INSTANTIATE_TEST_SUITE_P(
    Panel, ForeignRequests,
    ::testing::Values(
        ForeignRequest{"a foreign Host", "GET", "/api/state", {{"Host", "rebind.example:80"}}, true, true, "", "", 403},
        ForeignRequest{"a foreign Host on an edit",
                       "POST",
                       "/api/param",
                       {{"Host", "rebind.example"}},
                       true,
                       true,
                       "application/json",
                       "",
                       403},
        ForeignRequest{"a foreign Origin",
                       "POST",
                       "/api/param",
                       {{"Origin", "http://evil.example"}},
                       true,
                       true,
                       "application/json",
                       "",
                       403},
        ForeignRequest{"a text/plain post", "POST", "/api/param", {}, true, true, "text/plain", "", 415},
        ForeignRequest{"a text/plain print", "POST", "/api/print", {}, true, true, "text/plain", "{}", 415},
        ForeignRequest{"a form post",
                       "POST",
                       "/api/param",
                       {},
                       true,
                       true,
                       "application/x-www-form-urlencoded",
                       "name=pCopias&value=7",
                       415},
        ForeignRequest{"no secret", "POST", "/api/param", {}, false, true, "application/json", "", 403},
        ForeignRequest{"a wrong secret",
                       "POST",
                       "/api/param",
                       {{"Cookie", "trct_chave=0000"}},
                       false,
                       true,
                       "application/json",
                       "",
                       403},
        ForeignRequest{"no secret on a read", "GET", "/api/state", {}, false, true, "", "", 403},
        ForeignRequest{"no session header", "POST", "/api/param", {}, true, false, "application/json", "", 403},
        ForeignRequest{"a GET that would reset", "GET", "/api/panel", {}, true, true, "", "", 404},
        ForeignRequest{"a GET that would print", "GET", "/api/print", {}, true, true, "", "", 404},
        ForeignRequest{"an oversized body", "POST", "/api/param", {}, true, true, "application/json", kHuge, 413}),
    [](const ::testing::TestParamInfo<ForeignRequest>& request) {
      // Names of parameterised tests may hold only letters, digits and underscores, so "a
      // text/plain post" becomes a_text_plain_post. Two descriptions that differ only in other
      // characters would collide.
      std::string name;
      for (const char c : std::string(request.param.what))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(TrctServe, ThePageNeedsTheSecretAndTurnsItIntoAStrictCookie) {
  httplib::Client client("127.0.0.1", server_->port());
  auto res = client.Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
  EXPECT_EQ(res->body.find("/api/panel"), std::string::npos);
  // A secret of plausible length but the wrong value gets the same 403 as none at all.
  res = client.Get("/?chave=" + std::string(32, '0'));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
  res = client.Get("/?chave=" + server_->secret());
  ASSERT_TRUE(res);
  // The client does not follow redirects unless told to, so the 303 and its headers can be
  // examined. Being sent on to "/" takes the secret out of the address shown in the browser.
  EXPECT_EQ(res->status, 303);
  EXPECT_EQ(res->get_header_value("Location"), "/");
  // The header is compared whole, so leaving out one of the cookie's attributes fails the test.
  EXPECT_EQ(res->get_header_value("Set-Cookie"),
            "trct_chave=" + server_->secret() + "; HttpOnly; SameSite=Strict; Path=/");
  res = client.Get(
      "/", {{"Host", "localhost:" + std::to_string(server_->port())}, {"Cookie", "trct_chave=" + server_->secret()}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << "localhost names the server too";
  EXPECT_EQ(res->get_header_value("X-Frame-Options"), "DENY") << "no other site frames the panel";
}

TEST_F(TrctServe, OutputsNeedTheSecretAndHaveRandomNames) {
  tab_->Open();
  Post("/api/param", {{"name", "pCodigoFuncContr"}, {"value", "101"}});
  const std::string first = PrintAndWait()["pdf"];
  const std::string second = PrintAndWait()["pdf"];
  // The first 40 characters are "/output/", which is 8, and the 32 random ones. Two prints of the
  // same contract must differ there, as the file name after them is the same.
  EXPECT_NE(first.substr(0, 40), second.substr(0, 40));
  EXPECT_EQ(first.size(), std::string("/output/").size() + 32 + std::string("/trct-1-101.pdf").size()) << first;
  httplib::Client client("127.0.0.1", server_->port());
  // The address is right but this client sends no cookie, so knowing the random name alone is not
  // enough.
  auto res = client.Get(first);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
  EXPECT_EQ(tab_->Raw(first)->status, 200);
}

// ---- tabs

TEST_F(TrctServe, TwoTabsKeepTheirOwnValuesAndEachPrintsItsOwn) {
  // A second session with the same secret; only the session header tells the two tabs apart.
  auto other = NewTab();
  tab_->Open();
  other->Open();
  Post("/api/param", {{"name", "pCodigoFuncContr"}, {"value", "101"}});
  Post("/api/param", {{"name", "pCopias"}, {"value", "5"}});
  other->Post("/api/param", {{"name", "pCodigoEmpresa"}, {"value", "2"}});
  EXPECT_EQ(Editor(Get("/api/state"), "pCopias")["value"], "5");
  // Neither tab may see the other's edit: this one still has no company chosen, and the other
  // still has the default of 2 copies.
  EXPECT_EQ(Editor(Get("/api/state"), "pCodigoEmpresa")["value"], "");
  EXPECT_EQ(Editor(other->Get("/api/state"), "pCopias")["value"], "2");

  const json mine = PrintAndWait();
  const json theirs = other->PrintAndWait();
  ASSERT_TRUE(mine.value("ok", false)) << mine.dump();
  ASSERT_TRUE(theirs.value("ok", false)) << theirs.dump();
  EXPECT_EQ(mine["rows"], 1);
  EXPECT_EQ(mine["title"], "TRCT — empresa 1, contrato 101");
  EXPECT_NE(theirs["rows"], 1);
  EXPECT_EQ(theirs["title"].get<std::string>().rfind("TRCT — empresa 2, ", 0), 0u) << theirs["title"];
  // Each tab sees its own print's result.
  EXPECT_EQ(Get("/api/progress")["result"]["id"], mine["id"]);
  EXPECT_EQ(other->Get("/api/progress")["result"]["id"], theirs["id"]);
}

TEST_F(TrctServe, OneTabTooManyClosesTheOldestIdleOneAndItsFiles) {
  tab_->Open();
  Post("/api/param", {{"name", "pCodigoFuncContr"}, {"value", "101"}});
  const std::string pdf = PrintAndWait()["pdf"];
  std::vector<std::unique_ptr<Tab>> others;
  // Eight more tabs make nine with the first, one more than the server keeps. The first is the
  // oldest and its print has ended, so it is the one to go.
  for (int i = 0; i < 8; ++i) {
    others.push_back(NewTab());
    others.back()->Open();
  }
  // An ended session answers 410, so a page can tell it apart from a refusal, and its files go
  // with it.
  const json ended = Get("/api/state", 410);
  EXPECT_TRUE(ended.value("ended", false));
  EXPECT_NE(ended["error"].get<std::string>().find("encerrada"), std::string::npos);
  Post("/api/param", {{"name", "pCopias"}, {"value", "1"}}, 410);
  EXPECT_EQ(tab_->Raw(pdf)->status, 404);
  // Get expects 200 by default, so this checks that the eight newer sessions are all still open.
  for (auto& tab : others) tab->Get("/api/state");
}

TEST_F(TrctServe, ATabKeepsTheFilesOfItsLastThreePrints) {
  tab_->Open();
  Post("/api/param", {{"name", "pCodigoFuncContr"}, {"value", "101"}});
  std::vector<std::string> pdfs;
  // Four prints, one more than are kept: the first address must then be gone while the other three
  // still work.
  for (int i = 0; i < 4; ++i) pdfs.push_back(PrintAndWait()["pdf"]);
  EXPECT_EQ(tab_->Raw(pdfs[0])->status, 404);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(tab_->Raw(pdfs[i])->status, 200) << i;
  std::size_t kept = 0;
  // Only PDFs are counted, since a print leaves other files too. The length is tested first
  // because size() - 4 would wrap round for a shorter name.
  for (const auto& name : ServerFiles()) kept += name.size() > 4 && name.substr(name.size() - 4) == ".pdf";
  EXPECT_EQ(kept, 3u);
}

// ---- interrupted prints

TEST_F(TrctServe, ACancelledPrintLeavesNoFile) {
  // Replaces the demo database by one of 1500 contracts, so that the print lasts long enough to be
  // interrupted.
  Start(1500);
  tab_->Open();
  const int id = Post("/api/print", json::object(), 202)["id"];
  // The cancellation must meet a print that has already begun to produce output, or an empty
  // folder would prove nothing.
  tab_->WaitForProgress();
  // 202 only accepts the request; the print stops a little later, so WaitFor is needed before the
  // files are looked at.
  Post("/api/cancel", json::object(), 202);
  const json result = tab_->WaitFor(id);
  EXPECT_TRUE(result.value("cancelled", false)) << result.dump();
  // Without an entry for the PDF the page has nothing to offer, and the server's folder must be
  // empty as well.
  EXPECT_FALSE(result.contains("pdf"));
  EXPECT_EQ(ServerFiles(), std::vector<std::string>());
  EXPECT_NE(ReadFile("serve-stderr.txt").find("cancelada, nada gravado"), std::string::npos);
}

TEST_F(TrctServe, SigtermMidPrintCancelsItAndRemovesTheFolder) {
  Start(1500);
  tab_->Open();
  Post("/api/print", json::object(), 202);
  tab_->WaitForProgress();
  // The signal arrives in the middle of the print, and the server must still end in order, with
  // status 0.
  EXPECT_EQ(server_->Stop(), 0);
  EXPECT_FALSE(ServerFolderExists());
  // Read after Stop has waited for the process, so that its last messages are in the file.
  EXPECT_NE(ReadFile("serve-stderr.txt").find("cancelada, nada gravado"), std::string::npos)
      << "the print stopped instead of running to its end";
}

}  // namespace
