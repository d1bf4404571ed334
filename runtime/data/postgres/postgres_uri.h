// PostgreSQL connection URIs: telling one from a SQLite file name, naming the
// server in messages, and keeping the password out of every text shown.
//
// A URI is "postgresql://[user[:password]@][host][:port][/dbname][?param=value&...]"
// ("postgres://" too), as libpq reads it. Messages never show the URI as
// given: they name the server by DescribeUri, and any text that came from
// libpq about a URI passes through WithoutSecrets first.
#pragma once

#include <string>
#include <string_view>

namespace trct::postgres {

// True for a name that starts with "postgresql://" or "postgres://".
bool IsPostgresUri(std::string_view name);

// The server and database of the URI, for messages: "postgresql://user@host:port/dbname",
// the parts the URI leaves out left out. Never holds the password or any
// other parameter of the URI.
std::string DescribeUri(const std::string& uri);

// `text` with every password the URI carries (in its user information or as
// a "password" parameter, as written and percent-decoded) replaced by "***".
std::string WithoutSecrets(std::string text, const std::string& uri);

}  // namespace trct::postgres
