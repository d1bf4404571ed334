// What `trct print` and `trct serve` both start from: the report definition,
// the payroll database and the plug-in. A file or server that cannot be
// read is a usage error (exit 2) with the reason.
#pragma once

#include <memory>
#include <string>

#include "app/plugin_library.h"
#include "runtime/data/database.h"
#include "runtime/definition/report_definition.h"

namespace trct {

inline constexpr double kDefaultDbTimeoutSeconds = 60;

// The demo database that ships with the program (see program_files.h).
std::string DefaultDatabasePath();

// The definition file, or the built-in TRCT definition when `path` is empty.
ReportDefinition ReadDefinition(const std::string& path);

// A SQLite file or a PostgreSQL URI (empty: the demo database). A
// PostgreSQL server gets the deadline from the start, so that connecting is
// bounded too; on a SQLite file it is how long a query waits for another
// process that is writing the file.
std::unique_ptr<Database> ConnectDatabase(const std::string& name, double timeoutSeconds);

// The plug-in library, or the one beside the program when `path` is empty.
std::unique_ptr<PluginLibrary> LoadPlugin(const std::string& path);

}  // namespace trct
