// A payroll database for one test: a SQLite file in a fresh temporary
// folder, made by a script and set as the application's default
// connection. The folder goes away with the fixture.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/data/database.h"

namespace trct::testing {

// The schema script of the payroll database (db/schema.sql).
std::string PayrollSchema();

class TempDatabase {
 public:
  // Creates the file, runs the script on it and makes it the default.
  explicit TempDatabase(const std::string& script);
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  Database& db() { return *db_; }
  const std::filesystem::path& file() const { return file_; }
  // Closes the connection (the default is cleared) and opens the file again.
  void Reopen(bool create);

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::unique_ptr<Database> db_;
};

}  // namespace trct::testing
