// The embedded scripts and the making of a database from them (see
// demo_database.h). A file: reserve a temporary name beside the target, run
// the scripts in one transaction, close the database, rename it over the
// target. A PostgreSQL database: drop the scripts' tables and run the
// scripts, in one transaction.
#include "runtime/demo/demo_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "host/sysutils.h"
#include "runtime/data/database.h"
#include "runtime/data/postgres/postgres_sql_text.h"
#include "runtime/data/postgres/postgres_uri.h"
#include "runtime/demo/demo_marker.h"
#include "runtime/rtl/quoted_text.h"

namespace trct {

namespace embedded_sql {
// Defined in the sources generated from db/ by cmake/embed_text.cmake.
extern const unsigned char kSchema[];
extern const std::size_t kSchemaSize;
extern const unsigned char kDemoData[];
extern const std::size_t kDemoDataSize;
extern const unsigned char kContractList[];
extern const std::size_t kContractListSize;
}  // namespace embedded_sql

namespace {

std::string Text(const unsigned char* bytes, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

std::string SystemReason(int error) {
  char buffer[256];
  // The GNU strerror_r returns the message, not always in the buffer.
  return strerror_r(error, buffer, sizeof buffer);
}

// A new, empty file of a unique name beside the target. SQLite takes an
// empty file for an empty database, so the name is reserved by creating it.
// It gets the permissions of the file it is to replace, or the usual ones of
// a new file (0666 less the umask).
std::string ReserveTemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  struct stat existing {};
  const bool replacing = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  for (int attempt = 0;; ++attempt) {
    std::string name = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      if (replacing) ::fchmod(fd, existing.st_mode & 07777);
      ::close(fd);
      return name;
    }
    const int error = errno;
    // A name left by an earlier run of a process of the same id: try the next.
    if (error == EEXIST && attempt < 100) continue;
    throw Exception("não foi possível criar um arquivo temporário ao lado dele (" + SystemReason(error) + ")");
  }
}

// The temporary file and the journal files SQLite may leave beside it.
void RemoveTemporary(const std::string& name) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::filesystem::remove(name + suffix, ignored);
  }
}

void RunInOneTransaction(Database& db, const std::vector<std::string>& scripts) {
  db.Execute("BEGIN");
  try {
    for (const std::string& script : scripts) db.Execute(script);
    db.Execute("COMMIT");
  } catch (...) {
    // The file is discarded anyway; the rollback only lets SQLite close it
    // cleanly, so its own failure would add nothing to the first error.
    try {
      db.Execute("ROLLBACK");
    } catch (const std::exception&) {
    }
    throw;
  }
}

// On a PostgreSQL server the database is the user's and stays: the tables
// the scripts create are dropped when they are there, in the same
// transaction as the scripts, so a failure leaves the database as it was.
// They are dropped by one statement, so that their references to one
// another do not order it; an object of the user's that depends on one of
// them (a view) makes it fail rather than go with them.
void FillServerDatabase(const std::string& uri, const std::vector<std::string>& scripts) {
  std::vector<std::string> tables;
  for (const std::string& script : scripts) {
    for (std::string& table : postgres::TablesCreatedBy(script)) tables.push_back(std::move(table));
  }
  std::vector<std::string> steps;
  const std::string named = fmt::format("{}", fmt::join(tables, ", "));
  if (!tables.empty()) steps.push_back("DROP TABLE IF EXISTS " + named);
  steps.insert(steps.end(), scripts.begin(), scripts.end());
  // The planner's statistics of the new rows, taken before anyone reads
  // them: without them the contract list's joins are planned as if the
  // tables were empty (2 s instead of 0.08 s at 10,000 contracts), until
  // the server's own analysis comes round.
  if (!tables.empty()) steps.push_back("ANALYZE " + named);
  std::unique_ptr<Database> db = OpenDatabase(uri, true);
  RunInOneTransaction(*db, steps);
}

}  // namespace

const std::string& SchemaSql() {
  static const std::string text = Text(embedded_sql::kSchema, embedded_sql::kSchemaSize);
  return text;
}

const std::string& DemoDataSql() {
  static const std::string text = Text(embedded_sql::kDemoData, embedded_sql::kDemoDataSize);
  return text;
}

const std::string& ContractListSql() {
  static const std::string text = Text(embedded_sql::kContractList, embedded_sql::kContractListSize);
  return text;
}

void CreateDemoDatabase(const std::string& path) {
  CreateDatabaseFromScripts(path, {SchemaSql(), DemoDataSql(), DemoMarkerSql()});
}

void CreateDatabaseFromScripts(const std::string& path, const std::vector<std::string>& scripts) {
  if (postgres::IsPostgresUri(path)) {
    try {
      FillServerDatabase(path, scripts);
    } catch (const std::exception& error) {
      throw Exception("Não foi possível criar o banco de dados " + postgres::DescribeUri(path) + ": " + error.what());
    }
    return;
  }
  std::string temporary;
  try {
    temporary = ReserveTemporaryName(path);
    {
      std::unique_ptr<Database> db = OpenDatabase(temporary, true);
      RunInOneTransaction(*db, scripts);
    }  // closed before the rename, so the file is complete on disk
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) throw Exception("não foi possível substituí-lo (" + renamed.message() + ")");
  } catch (const std::exception& error) {
    if (!temporary.empty()) RemoveTemporary(temporary);
    throw Exception("Não foi possível criar o banco de dados " + QuoteForMessage(path) + ": " + error.what());
  }
}

}  // namespace trct
