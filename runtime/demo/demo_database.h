// The payroll database scripts carried by the host library, and the making
// of a fresh demo database from them.
//
// The scripts are the files of db/, embedded when the library is built:
// the schema, the demo data (two companies and their simulated
// terminations, see db/README.md) and the contract-list query the host runs
// for a print, whose "%s" is where the selection conditions go.
//
// A database is made whole or not at all: the scripts run, in one
// transaction, on a new temporary file beside the target ("<path>.tmp<pid>-<n>"),
// which is closed and only then renamed over the target. A failure at any
// step removes the temporary file, leaves a file already at the target as it
// was, and raises Exception naming the target and the reason.
//
// The target may be a PostgreSQL URI instead ("postgresql://..."): the
// database must exist; the tables the scripts create are dropped if they are
// there and the scripts run, all in one transaction, so the database is
// either recreated or left as it was. Messages name the server without the
// URI's password.
#pragma once

#include <string>
#include <vector>

namespace trct {

const std::string& SchemaSql();        // db/schema.sql
const std::string& DemoDataSql();      // db/demo.sql
const std::string& ContractListSql();  // db/contract_list.sql

// Writes the demo database (schema and demo data) to `path`, replacing any
// file there (or the demo tables of the PostgreSQL database it names).
void CreateDemoDatabase(const std::string& path);

// Writes a SQLite database made by running `scripts` in order, in one
// transaction, to `path`, replacing any file there; or, for a PostgreSQL
// URI, recreates the scripts' tables in that database.
void CreateDatabaseFromScripts(const std::string& path, const std::vector<std::string>& scripts);

}  // namespace trct
