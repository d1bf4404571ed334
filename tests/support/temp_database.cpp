#include "tests/support/temp_database.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace trct::testing {

std::string PayrollSchema() {
  const std::string path = std::string(TRCT_SOURCE_DIR) + "/db/schema.sql";
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TempDatabase::TempDatabase(const std::string& script) {
  std::string pattern = (std::filesystem::temp_directory_path() / "trct-data-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  file_ = dir_ / "payroll.sqlite";
  db_ = OpenDatabase(file_.string(), true);
  db_->Execute(script);
  SetDefaultDatabase(db_.get());
}

TempDatabase::~TempDatabase() {
  SetDefaultDatabase(nullptr);
  db_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TempDatabase::Reopen(bool create) {
  SetDefaultDatabase(nullptr);
  db_.reset();
  db_ = OpenDatabase(file_.string(), create);
  SetDefaultDatabase(db_.get());
}

}  // namespace trct::testing
