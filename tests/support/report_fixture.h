// A small host for tests: a temporary SQLite payroll database, a report
// object over a definition, and the trace of everything the host received,
// parsed back into records.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/data/database.h"
#include "runtime/framework/host_shell.h"
#include "runtime/framework/report_object.h"
#include "tests/support/recording_database.h"

namespace trct::testing {

// A folder of its own for one test, removed afterwards; the test runs with
// it as the current directory (the calculation log is written there).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

class ReportFixture {
 public:
  // `setupSql` creates and fills the database; `definitionJson` is the report.
  ReportFixture(const std::string& setupSql, const std::string& definitionJson);
  ~ReportFixture();

  ReportObject& report() { return *report_; }
  Database& database() { return *database_; }
  // Every SQL text sent to the database since the fixture was made.
  const std::vector<std::string>& SqlSent() const { return recorder_->sent; }
  const std::filesystem::path& dir() const { return dir_.path(); }
  // The trace so far, one record per line.
  std::vector<nlohmann::ordered_json> Trace() const;
  // The trace's `op`s in order.
  std::vector<std::string> Ops() const;
  // Progress calls answer true (stop) from the n-th call on (1-based); 0 never.
  void StopAtProgressCall(int n) { stopAt_ = n; }
  std::vector<std::string> shownMessages;
  std::vector<std::string> openedFiles;

 private:
  TempDir dir_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<RecordingDatabase> recorder_;
  std::unique_ptr<ReportObject> report_;
  std::ostringstream trace_;
  HostShell savedShell_;
  int stopAt_ = 0;
  int progressCalls_ = 0;
};

// A definition with the TRCT report's parameters and variables, sections 8 to
// 13 of the given height (mm) on a page of the given usable height, over the
// dataset query `datasetSql` (holding "%s").
std::string MinimalTrctDefinition(const std::string& datasetSql, double sectionHeight = 10, double pageHeight = 297);

}  // namespace trct::testing
