// The PostgreSQL server the tests run against, and stand-ins for a server
// that misbehaves.
//
// TRCT_TEST_PG_URI names the server: "postgresql://user[:password]@host:port/dbname"
// (scripts/postgres-cluster.sh starts a throwaway one and sets it, with
// PGPASSFILE for the password). The tests make their own temporary tables
// and databases there. Without it a test that needs the server is skipped,
// with the reason; under CI (CI=true) it fails instead, since CI starts one.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace trct::testing {

// The URI of the test server; "" when none is set.
std::string TestServerUri();

// Skips the test (fails it under CI) when no test server is set.
#define TRCT_REQUIRE_TEST_SERVER()                                                              \
  do {                                                                                          \
    if (::trct::testing::TestServerUri().empty()) {                                             \
      if (::trct::testing::UnderCi()) FAIL() << "CI=true but TRCT_TEST_PG_URI is not set";      \
      GTEST_SKIP() << "no PostgreSQL test server: set TRCT_TEST_PG_URI (scripts/test.sh does)"; \
    }                                                                                           \
  } while (false)

bool UnderCi();

// The parts of a URI of that form.
struct UriParts {
  std::string user, password, host, dbname;
  int port = 5432;
};
UriParts SplitTestUri(const std::string& uri);
std::string JoinTestUri(const UriParts& parts);

// A port of 127.0.0.1 where nothing listens (it was free a moment ago).
int ClosedPort();

// A TCP relay on 127.0.0.1 to a server: it forwards every connection made to
// its port, both ways, until told to freeze (it stops reading, forwarding
// and accepting, and keeps every socket open: a server that hangs) or to cut
// (it closes every connection at once: a server that goes away).
class TcpRelay {
 public:
  TcpRelay(const std::string& host, int port);
  ~TcpRelay();
  TcpRelay(const TcpRelay&) = delete;
  TcpRelay& operator=(const TcpRelay&) = delete;

  int port() const { return port_; }
  void Freeze();
  void Cut();  // returns once every connection is closed

 private:
  enum class Command { None, Freeze, Cut, Stop };
  struct Pair {
    int client = -1;
    int server = -1;
  };
  void Send(Command command);
  void Run();
  void CloseAll();

  std::string targetHost_;
  int targetPort_ = 0;
  int listener_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  std::vector<Pair> pairs_;
  bool frozen_ = false;
  std::mutex mutex_;
  std::condition_variable done_;
  Command command_ = Command::None;
  std::thread thread_;
};

}  // namespace trct::testing
