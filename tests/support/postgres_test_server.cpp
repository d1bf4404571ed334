/*
 * Reads the test database's URI from the environment, splits and rejoins it, and runs a loopback
 * TCP relay that lets a test stall or drop a connection between a client and a server. The relay's
 * own thread accepts clients, connects each one to the target port and copies bytes both ways.
 * Freeze, Cut and the destructor hand it one command at a time through Send, which wakes its poll
 * with a pipe byte and blocks until the command is cleared. The socket pairs and the frozen state
 * therefore belong to that thread, and the destructor touches the pairs only after joining it.
 */
#include "tests/support/postgres_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace trct::testing {

std::string TestServerUri() {
  const char* uri = std::getenv("TRCT_TEST_PG_URI");
  return uri == nullptr ? std::string() : std::string(uri);
}

// Only the exact text "true" counts: "1" or "TRUE" gives false, as does an unset variable.
bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

UriParts SplitTestUri(const std::string& uri) {
  UriParts parts;
  std::string rest = uri.substr(uri.find("://") + 3);
  const size_t slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  parts.dbname = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
  // The last @ ends the user info and the first colon in it ends the user, so
  // "u:p@q:r@localhost:5433/db" gives user "u", password "p@q:r", host "localhost", port 5433 and
  // database "db". Nothing is percent-decoded, so JoinTestUri can write the parts back as they
  // stood.
  const size_t at = authority.rfind('@');
  if (at != std::string::npos) {
    const std::string userInfo = authority.substr(0, at);
    authority = authority.substr(at + 1);
    const size_t colon = userInfo.find(':');
    parts.user = userInfo.substr(0, colon);
    if (colon != std::string::npos) parts.password = userInfo.substr(colon + 1);
  }
  const size_t colon = authority.rfind(':');
  parts.host = authority.substr(0, colon);
  if (colon != std::string::npos) parts.port = std::stoi(authority.substr(colon + 1));
  return parts;
}

std::string JoinTestUri(const UriParts& parts) {
  std::string uri = "postgresql://";
  if (!parts.user.empty()) {
    uri += parts.user;
    if (!parts.password.empty()) uri += ":" + parts.password;
    uri += "@";
  }
  return uri + parts.host + ":" + std::to_string(parts.port) + "/" + parts.dbname;
}

namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

int ListenOnLoopback(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  // Port 0 lets the kernel pick a free port; getsockname then reads back which one it chose.
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; SIGPIPE would by default
    // end the whole test process.
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// Listens just long enough to be given a port, then closes it, so that a connection to that port
// finds no listener.
int ClosedPort() {
  int port = 0;
  ::close(ListenOnLoopback(port));
  return port;
}

TcpRelay::TcpRelay(const std::string& host, int port) : targetHost_(host), targetPort_(port) {
  // Run connects through Loopback, which takes only a port, so another host would be silently
  // ignored.
  if (host != "127.0.0.1" && host != "localhost") throw std::runtime_error("the relay reaches 127.0.0.1 only");
  listener_ = ListenOnLoopback(port_);
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  thread_ = std::thread([this] { Run(); });
}

TcpRelay::~TcpRelay() {
  Send(Command::Stop);
  thread_.join();
  CloseAll();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void TcpRelay::Freeze() { Send(Command::Freeze); }
void TcpRelay::Cut() { Send(Command::Cut); }

// Hands the command to the relay's thread and waits until it is carried out.
void TcpRelay::Send(Command command) {
  // The command is set before the byte is written, and the lock is held until the wait releases
  // it, so the thread cannot read a stale command or notify before this caller waits.
  std::unique_lock<std::mutex> lock(mutex_);
  command_ = command;
  const char byte = 1;
  if (::write(wake_[1], &byte, 1) != 1) throw std::runtime_error("relay wake-up failed");
  done_.wait(lock, [&] { return command_ == Command::None; });
}

void TcpRelay::CloseAll() {
  for (const Pair& pair : pairs_) {
    ::close(pair.client);
    ::close(pair.server);
  }
  pairs_.clear();
}

void TcpRelay::Run() {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    std::vector<pollfd> fds{{wake_[0], POLLIN, 0}};
    // While frozen, only the wake pipe is polled: open connections stay open but silent, and no
    // new client is accepted.
    if (!frozen_) {
      fds.push_back({listener_, POLLIN, 0});
      for (const Pair& pair : pairs_) {
        fds.push_back({pair.client, POLLIN, 0});
        fds.push_back({pair.server, POLLIN, 0});
      }
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[0].revents & POLLIN) != 0) {
      char byte = 0;
      if (::read(wake_[0], &byte, 1) != 1) return;
      std::lock_guard<std::mutex> lock(mutex_);
      const Command command = command_;
      if (command == Command::Freeze) frozen_ = true;
      if (command == Command::Cut) CloseAll();
      command_ = Command::None;
      done_.notify_all();
      if (command == Command::Stop) return;
      continue;  // the sockets polled may be gone
    }
    // A frozen round has a single poll entry, so the indexes below would run past the end.
    if (frozen_) continue;
    if ((fds[1].revents & POLLIN) != 0) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(targetPort_);
        if (server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
          pairs_.push_back({client, server});
        } else {
          ::close(client);
          if (server >= 0) ::close(server);
        }
      }
    }
    std::vector<size_t> ended;
    for (size_t p = 0; p < pairs_.size(); ++p) {
      // Entries 0 and 1 are the pipe and the listener, so pair p has its client at 2 + 2p and its
      // server right after.
      const size_t at = 2 + 2 * p;
      if (at + 1 >= fds.size()) break;  // accepted in this round
      bool open = true;
      for (int side = 0; side < 2 && open; ++side) {
        if ((fds[at + static_cast<size_t>(side)].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        const int from = side == 0 ? pairs_[p].client : pairs_[p].server;
        const int to = side == 0 ? pairs_[p].server : pairs_[p].client;
        const ssize_t n = ::recv(from, buffer.data(), buffer.size(), 0);
        open = n > 0 && WriteAll(to, buffer.data(), static_cast<size_t>(n));
      }
      if (!open) ended.push_back(p);
    }
    // Erasing from the highest index down keeps the remaining, lower indexes valid.
    for (auto p = ended.rbegin(); p != ended.rend(); ++p) {
      ::close(pairs_[*p].client);
      ::close(pairs_[*p].server);
      pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(*p));
    }
  }
}

}  // namespace trct::testing
