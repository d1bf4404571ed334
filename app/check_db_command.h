// `trct check-db [--db DB]`: whether a payroll database has every table and
// column the print reads, with a kind the print can read (see
// runtime/demo/payroll_schema_check.h). Prints every problem at once, one
// line each naming the table; exit status 0 when there is none, 1 when
// there are, 2 when the database cannot be opened.
#pragma once

#include <string>

#include "app/run_inputs.h"

namespace trct {

struct CheckDbOptions {
  std::string database;  // SQLite file or PostgreSQL URI; empty: the demo database
  double dbTimeoutSeconds = kDefaultDbTimeoutSeconds;
};

int RunCheckDb(const CheckDbOptions& options);

}  // namespace trct
