// Reading the parts of a PostgreSQL URI that messages may show, and finding
// the ones they must not. libpq's own parser gives the parts in effect
// (parameters such as "?host=" included); a URI it refuses is taken apart
// here, by its syntax, so that even its error names the server without the
// password.
#include "runtime/data/postgres/postgres_uri.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace trct::postgres {

namespace {

constexpr std::string_view kSchemes[] = {"postgresql://", "postgres://"};

struct UriParts {
  std::string user, password, host, port, dbname;
  std::vector<std::string> queryPasswords;  // values of "password=" parameters, as written
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%xx" sequences decoded; a malformed one is kept as written.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = HexDigit(text[i + 1]);
      const int lo = HexDigit(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The URI taken apart by its syntax alone (values as written).
UriParts SplitUri(std::string_view uri) {
  UriParts parts;
  for (std::string_view scheme : kSchemes) {
    if (uri.substr(0, scheme.size()) == scheme) {
      uri.remove_prefix(scheme.size());
      break;
    }
  }
  const size_t queryStart = uri.find('?');
  const std::string_view query = queryStart == std::string_view::npos ? std::string_view() : uri.substr(queryStart + 1);
  const std::string_view beforeQuery = uri.substr(0, queryStart);
  const size_t pathStart = beforeQuery.find('/');
  const std::string_view authority = beforeQuery.substr(0, pathStart);
  if (pathStart != std::string_view::npos) parts.dbname = std::string(beforeQuery.substr(pathStart + 1));

  std::string_view hostPort = authority;
  const size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    const std::string_view userInfo = authority.substr(0, at);
    hostPort = authority.substr(at + 1);
    const size_t colon = userInfo.find(':');
    parts.user = std::string(userInfo.substr(0, colon));
    if (colon != std::string_view::npos) parts.password = std::string(userInfo.substr(colon + 1));
  }
  // "host:port", "[v6]:port", or a list of them; the last ":" outside
  // brackets starts the port.
  const size_t bracket = hostPort.rfind(']');
  const size_t colon = hostPort.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    parts.host = std::string(hostPort.substr(0, colon));
    parts.port = std::string(hostPort.substr(colon + 1));
  } else {
    parts.host = std::string(hostPort);
  }

  size_t begin = 0;
  while (begin <= query.size() && !query.empty()) {
    const size_t end = std::min(query.find('&', begin), query.size());
    const std::string_view pair = query.substr(begin, end - begin);
    const size_t eq = pair.find('=');
    if (eq != std::string_view::npos && PercentDecoded(pair.substr(0, eq)) == "password") {
      parts.queryPasswords.emplace_back(pair.substr(eq + 1));
    }
    begin = end + 1;
  }
  return parts;
}

struct ConninfoFree {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// The parts in effect as libpq reads them; false when libpq refuses the URI.
bool ParsedByLibpq(const std::string& uri, UriParts& parts) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, ConninfoFree> options(PQconninfoParse(uri.c_str(), &error));
  PQfreemem(error);
  if (!options) return false;
  for (const PQconninfoOption* o = options.get(); o->keyword != nullptr; ++o) {
    if (o->val == nullptr) continue;
    const std::string_view keyword = o->keyword;
    if (keyword == "user")
      parts.user = o->val;
    else if (keyword == "host")
      parts.host = o->val;
    else if (keyword == "hostaddr" && parts.host.empty())
      parts.host = o->val;
    else if (keyword == "port")
      parts.port = o->val;
    else if (keyword == "dbname")
      parts.dbname = o->val;
  }
  return true;
}

void ReplaceAll(std::string& text, const std::string& secret) {
  if (secret.empty()) return;
  static const std::string kMask = "***";
  for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size())) {
    text.replace(at, secret.size(), kMask);
  }
}

}  // namespace

bool IsPostgresUri(std::string_view name) {
  for (std::string_view scheme : kSchemes) {
    if (name.size() >= scheme.size()) {
      bool same = true;
      for (size_t i = 0; i < scheme.size() && same; ++i) {
        same = std::tolower(static_cast<unsigned char>(name[i])) == scheme[i];
      }
      if (same) return true;
    }
  }
  return false;
}

std::string DescribeUri(const std::string& uri) {
  UriParts parts;
  if (!ParsedByLibpq(uri, parts)) {
    const UriParts raw = SplitUri(uri);
    parts.user = PercentDecoded(raw.user);
    parts.host = PercentDecoded(raw.host);
    parts.port = PercentDecoded(raw.port);
    parts.dbname = PercentDecoded(raw.dbname);
  }
  std::string text = "postgresql://";
  if (!parts.user.empty()) text += parts.user + "@";
  text += parts.host;
  if (!parts.port.empty()) text += ":" + parts.port;
  text += "/" + parts.dbname;
  return WithoutSecrets(text, uri);
}

std::string WithoutSecrets(std::string text, const std::string& uri) {
  const UriParts raw = SplitUri(uri);
  std::vector<std::string> secrets = raw.queryPasswords;
  secrets.push_back(raw.password);
  for (const std::string& secret : std::vector<std::string>(secrets)) secrets.push_back(PercentDecoded(secret));
  // Longest first, so that a password holding another is masked whole.
  std::sort(secrets.begin(), secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
  for (const std::string& secret : secrets) ReplaceAll(text, secret);
  return text;
}

}  // namespace trct::postgres
