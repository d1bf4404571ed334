// How a demo database is told from a user's own: `trct demo-db` writes a
// marker table, TRCTDEMO, with the schema and the demo data, and replaces
// an existing database only when it holds that table or none of the demo's
// tables (or, for a file, when there is no file or an empty one).
#pragma once

#include <string>

namespace trct {

// The script that creates and fills the marker table.
const std::string& DemoMarkerSql();

// Why the demo may not replace what `target` (a SQLite file or a
// PostgreSQL URI) holds, in Portuguese; empty when it may.
std::string DemoReplacementProblem(const std::string& target);

}  // namespace trct
