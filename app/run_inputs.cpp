// The inputs of a print (see run_inputs.h).
#include "app/run_inputs.h"

#include <chrono>
#include <cmath>

#include "app/program_files.h"
#include "app/usage_error.h"
#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_database.h"
#include "runtime/data/postgres/postgres_uri.h"
#include "runtime/data/sqlite/sqlite_database.h"

namespace trct {

std::string DefaultDatabasePath() { return ShippedDemoDatabasePath(); }

// Exception becomes UsageError here with its message kept; other exception types pass through.
ReportDefinition ReadDefinition(const std::string& path) {
  try {
    return path.empty() ? LoadDefinition(BuiltinTrctDefinitionText(), "trct.json") : LoadDefinitionFile(path);
  } catch (const Exception& e) {
    throw UsageError(e.what());
  }
}

std::unique_ptr<Database> ConnectDatabase(const std::string& name, double timeoutSeconds) {
  // The default is filled in before the try block, so an error in finding it is not turned into a
  // UsageError.
  const std::string path = name.empty() ? DefaultDatabasePath() : name;
  // Rounds to the nearest millisecond: 0.25 s gives 250, while 0.0004 s gives 0.
  const auto timeout = std::chrono::milliseconds(std::llround(timeoutSeconds * 1000.0));
  try {
    // Whatever is not recognised as a PostgreSQL URI is taken as a SQLite path.
    if (postgres::IsPostgresUri(path)) {
      PostgresDatabase::Options options;
      options.timeout = timeout;
      return std::make_unique<PostgresDatabase>(path, options);
    }
    return std::make_unique<SqliteDatabase>(path, false, timeout);
  } catch (const Exception& e) {
    throw UsageError(e.what());
  }
}

std::unique_ptr<PluginLibrary> LoadPlugin(const std::string& path) {
  try {
    // The default path is looked up inside the try block, so a failure there is a usage error too.
    return std::make_unique<PluginLibrary>(path.empty() ? ShippedPluginPath() : path);
  } catch (const Exception& e) {
    throw UsageError(e.what());
  }
}

}  // namespace trct
