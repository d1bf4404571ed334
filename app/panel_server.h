// The panel's HTTP side of `trct serve`: a panel session per browser tab,
// the print that one of them runs at a time, and the files it printed.
//
// Tabs. Opening the page (POST /api/panel) starts a panel session of its
// own, named by a random id that the page sends in X-Trct-Session on every
// later call; a second tab never touches the first's values. At most
// kMaxTabs live at once: opening one more closes the one idle longest
// (never the one printing), and a call from a closed tab gets 410 so that
// the page says its session ended instead of acting on another.
//
// Prints. The print runs on a worker thread through the host's print
// session with the values the tab's panel holds when it starts (returned
// to the page, which shows them); pages go straight to a PDF file, so the
// server keeps none. While it runs, panels are not edited (409): the
// plug-in and the host's registries serve one thread at a time. A cancel
// stops the run after the form being printed and leaves no file.
//
// Files. Each print's PDF, calculation log and preview images get random
// names; a tab keeps the files of its last kKeptPrints prints, and a tab's
// files go when the tab is closed. Every print is logged on standard error.
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/panel_session.h"
#include "app/plugin_library.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/print_session.h"

namespace trct {

class PanelServer {
 public:
  static constexpr std::size_t kMaxTabs = 8;
  static constexpr std::size_t kKeptPrints = 3;

  PanelServer(ReportDefinition definition, Database& database, const PluginLibrary& plugin,
              std::filesystem::path outputDir, std::string databaseLabel);
  ~PanelServer();
  PanelServer(const PanelServer&) = delete;
  PanelServer& operator=(const PanelServer&) = delete;

  void Routes(httplib::Server& server);
  // Asks a running print to stop (SIGTERM), then waits for it to end.
  void CancelAndWait();

 private:
  using Clock = std::chrono::steady_clock;
  using Values = std::vector<std::pair<std::string, std::string>>;

  struct Tab {
    std::unique_ptr<PanelSession> panel;
    Clock::time_point used;
    std::deque<std::vector<std::string>> prints;  // the output names of its last prints, oldest first
    nlohmann::json result = nlohmann::json::object();
  };
  struct OutputFile {
    std::filesystem::path path;
    std::string type;
    std::string name;  // offered to the browser for saving
  };
  struct Running {
    std::string tab;
    int id = 0;
    Clock::time_point started;
    PrintSession* session = nullptr;
    bool cancel = false;  // asked to stop (the session may not be there yet)
  };

  void Open(const httplib::Request& req, httplib::Response& res);
  void State(const httplib::Request& req, httplib::Response& res);
  void Edit(const httplib::Request& req, httplib::Response& res);
  void Print(const httplib::Request& req, httplib::Response& res);
  void Cancel(const httplib::Request& req, httplib::Response& res);
  void Progress(const httplib::Request& req, httplib::Response& res);
  void Output(const httplib::Request& req, httplib::Response& res);

  // The caller's tab, or null with 410 in `res`; with mutex_ held.
  Tab* FindTab(const httplib::Request& req, httplib::Response& res);
  nlohmann::json StateOf(Tab& tab);
  void CloseOldestIdleTab();
  void CloseTab(const std::string& id);
  void RemoveOutputs(const std::vector<std::string>& names);
  std::string AddOutput(std::filesystem::path path, std::string type, std::string name);
  nlohmann::json ShownValues(const Values& values) const;

  void RunPrint(const std::string& tab, int id, const Values& values, const std::string& client);
  nlohmann::json PrintInto(PrintSession& session, const std::filesystem::path& pdf, std::vector<std::string>& outputs);
  std::vector<std::filesystem::path> Previews(const std::filesystem::path& pdf) const;
  void LogPrint(const std::string& client, const Values& values, const nlohmann::json& result) const;

  ReportDefinition definition_;
  Database& database_;
  const PluginLibrary& plugin_;
  std::filesystem::path outputDir_;
  std::string databaseLabel_;

  std::mutex mutex_;  // everything below
  std::map<std::string, Tab> tabs_;
  std::map<std::string, OutputFile> outputs_;
  bool printing_ = false;
  Running running_;
  int lastPrint_ = 0;
  std::thread worker_;

  // The running print's progress and what its shell was told.
  std::mutex progressMutex_;
  int position_ = 0;
  int total_ = 0;
  std::vector<std::string> notices_;
  std::string logPath_;
};

}  // namespace trct
