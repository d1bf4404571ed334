// The PostgreSQL session: the non-blocking connection attempt, the sending
// of commands, the bounded waits for their results, the cancel on expiry,
// and the one-line messages of what went wrong.
#include "runtime/data/postgres/postgres_connection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_uri.h"

namespace trct::postgres {

void ResultClear::operator()(pg_result* result) const { PQclear(result); }

namespace {

using Clock = std::chrono::steady_clock;

// "60 s", "1,5 s".
std::string SecondsText(std::chrono::milliseconds timeout) {
  const long long ms = timeout.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "," + fraction;
  }
  return text + " s";
}

// libpq's messages may run over several lines ("...failed: Connection
// refused\n\tIs the server running...") and carry the severity ("FATAL:  ");
// the first line without it says what happened.
std::string FirstLine(const char* message) {
  std::string text = message == nullptr ? std::string() : std::string(message);
  const size_t end = text.find('\n');
  if (end != std::string::npos) text.erase(end);
  for (const char* severity : {"FATAL:  ", "ERROR:  "}) {
    for (size_t at = text.find(severity); at != std::string::npos; at = text.find(severity, at)) {
      text.erase(at, std::strlen(severity));
    }
  }
  return Trim(text);
}

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The reason, in the user's words, of an error the server reported with
// this SQLSTATE; the server's own message follows it.
std::string ReasonOf(const char* sqlstate) {
  struct Known {
    const char* prefix;
    const char* reason;
  };
  static const Known kKnown[] = {
      {"42P01", "tabela inexistente"},
      {"42703", "coluna inexistente"},
      {"42883", "função ou operador inexistente"},
      {"42601", "erro de sintaxe no SQL"},
      {"42501", "sem permissão"},
      {"25006", "o banco de dados está aberto só para leitura"},
      {"25001", "a transação da impressão é só de leitura e não pode passar a gravar"},
      {"57014", "o comando foi cancelado"},
      {"40P01", "impasse com outra sessão (deadlock)"},
      {"55P03", "a tabela está bloqueada por outra sessão"},
      {"22", "valor inválido"},
      {"23", "restrição de integridade violada"},
      {"28", "acesso negado"},
      {"53", "o servidor está sem recursos"},
  };
  for (const Known& known : kKnown) {
    if (StartsWith(sqlstate, known.prefix)) return known.reason;
  }
  return "o servidor recusou o comando";
}

// An error that ends the session: the connection failed (class 08), or the
// server ended it (terminated by an administrator, crashed, shutting down).
bool EndsTheSession(const char* sqlstate) {
  return StartsWith(sqlstate, "08") || StartsWith(sqlstate, "57P01") || StartsWith(sqlstate, "57P02") ||
         StartsWith(sqlstate, "57P03");
}

// What a failed connection attempt was refused for, in the user's words,
// from libpq's message (the server's part of it in the server's language).
std::string ConnectReason(PGconn* conn, const std::string& message) {
  if (conn != nullptr && PQconnectionNeedsPassword(conn) != 0) {
    return "o servidor pede uma senha e não há nenhuma (na URI ou no arquivo de senhas do libpq)";
  }
  struct Known {
    const char* says;
    const char* alsoSays;  // "" when the first is enough
    const char* reason;
  };
  static const Known kKnown[] = {
      {"password authentication failed", "", "usuário ou senha recusados"},
      {"authentication failed", "", "autenticação recusada"},
      {"Connection refused", "", "conexão recusada"},
      {"timeout expired", "", "o servidor não respondeu"},
      {"could not translate host name", "", "servidor desconhecido"},
      {"No route to host", "", "o servidor está inacessível"},
      {"database", "does not exist", "banco de dados inexistente"},
      {"role", "does not exist", "usuário inexistente"},
      {"no pg_hba.conf entry", "", "acesso não permitido a este cliente"},
      {"invalid URI", "", "URI inválida"},
      {"invalid connection option", "", "URI inválida"},
  };
  for (const Known& known : kKnown) {
    if (message.find(known.says) != std::string::npos && message.find(known.alsoSays) != std::string::npos) {
      return std::string(known.reason) + " (" + message + ")";
    }
  }
  return message;
}

// A cancel request under way in a thread of its own: PQcancel blocks until
// the server has taken the request, with no timeout.
struct CancelRequest {
  PGcancel* cancel = nullptr;
  std::mutex mutex;
  std::condition_variable doneCondition;
  bool done = false;
  bool sent = false;
};

}  // namespace

Connection::Connection(const std::string& uri, std::chrono::milliseconds timeout)
    : uri_(uri), description_(DescribeUri(uri)), timeout_(timeout) {
  // The URI is expanded in place of "dbname"; what follows it overrides it:
  // the system's texts are UTF-8 whatever the URI or the environment says.
  const char* const keywords[] = {"fallback_application_name", "dbname", "client_encoding", nullptr};
  const char* const values[] = {"trct", uri.c_str(), "UTF8", nullptr};
  deadline_ = Clock::now() + timeout_;
  conn_ = PQconnectStartParams(keywords, values, 1);
  auto failed = [&](const std::string& reason) {
    Close();
    throw Exception("Não foi possível conectar ao servidor PostgreSQL " + description_ + ": " + reason + ".");
  };
  if (conn_ == nullptr) failed("memória insuficiente");
  PostgresPollingStatusType state = PGRES_POLLING_WRITING;
  if (PQstatus(conn_) == CONNECTION_BAD) state = PGRES_POLLING_FAILED;
  while (state != PGRES_POLLING_OK) {
    if (state == PGRES_POLLING_FAILED) failed(ConnectReason(conn_, LibpqMessage()));
    const short events = state == PGRES_POLLING_WRITING ? POLLOUT : POLLIN;
    const int fd = PQsocket(conn_);
    pollfd p{fd, events, 0};
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (remaining.count() <= 0) failed("o servidor não respondeu em " + SecondsText(timeout_));
    const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(remaining.count(), INT_MAX)));
    if (rc < 0 && errno != EINTR) failed(std::strerror(errno));
    if (rc <= 0) continue;
    state = PQconnectPoll(conn_);
  }
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);  // notices are not the user's business
  if (PQsetnonblocking(conn_, 1) != 0) failed(LibpqMessage());
}

Connection::~Connection() { Close(); }

void Connection::SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

bool Connection::StandardConformingStrings() const {
  const char* value = conn_ != nullptr ? PQparameterStatus(conn_, "standard_conforming_strings") : nullptr;
  return value == nullptr || std::strcmp(value, "off") != 0;
}

void Connection::Fail(const std::string& reason) const {
  throw Exception("Erro no banco de dados " + description_ + ": " + reason);
}

std::string Connection::LibpqMessage() const {
  return WithoutSecrets(FirstLine(conn_ != nullptr ? PQerrorMessage(conn_) : nullptr), uri_);
}

void Connection::CheckOpen() const {
  if (conn_ == nullptr) Fail("a conexão com o servidor foi encerrada (" + closedBecause_ + ")");
}

// One command at a time: a query sent while the rows of another are being
// read (from inside a row sink) would have to end the first one.
void Connection::CheckIdle() const {
  if (busy_) Fail("a conexão ainda está lendo o resultado de outra consulta; uma consulta por vez");
}

void Connection::Close() noexcept {
  if (conn_ != nullptr) PQfinish(conn_);
  conn_ = nullptr;
  busy_ = false;
}

void Connection::Lost(const std::string& reason) {
  closedBecause_ = "a conexão com o servidor caiu";
  Close();
  Fail("a conexão com o servidor caiu (" + reason + ")");
}

Connection::Wait Connection::WaitForSocket(bool forWrite, Clock::time_point until) {
  for (;;) {
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (remaining.count() <= 0) return Wait::Expired;
    pollfd p{PQsocket(conn_), static_cast<short>(forWrite ? POLLIN | POLLOUT : POLLIN), 0};
    if (p.fd < 0) Lost(LibpqMessage());
    const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(remaining.count(), INT_MAX)));
    if (rc > 0) return Wait::Ready;
    if (rc < 0 && errno != EINTR) Lost(std::strerror(errno));
  }
}

void Connection::Flush() {
  for (;;) {
    const int rc = PQflush(conn_);
    if (rc == 0) return;
    if (rc < 0) Lost(LibpqMessage());
    if (WaitForSocket(true, deadline_) == Wait::Expired) Expired();
    // The server may be sending while it waits for the rest of the command.
    if (PQconsumeInput(conn_) == 0) Lost(LibpqMessage());
  }
}

void Connection::SendQuery(const std::string& sql, const std::vector<BoundValue>& values, bool singleRow) {
  CheckOpen();
  CheckIdle();
  std::vector<Oid> types;
  std::vector<const char*> texts;
  types.reserve(values.size());
  texts.reserve(values.size());
  for (const BoundValue& value : values) {
    types.push_back(value.type);
    texts.push_back(value.null ? nullptr : value.text.c_str());
  }
  deadline_ = Clock::now() + timeout_;
  if (PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()), types.data(), texts.data(), nullptr,
                        nullptr, 0) == 0) {
    if (PQstatus(conn_) == CONNECTION_BAD) Lost(LibpqMessage());
    Fail(LibpqMessage());
  }
  busy_ = true;
  if (singleRow) PQsetSingleRowMode(conn_);
  Flush();
}

void Connection::SendScript(const std::string& script) {
  CheckOpen();
  CheckIdle();
  deadline_ = Clock::now() + timeout_;
  if (PQsendQuery(conn_, script.c_str()) == 0) {
    if (PQstatus(conn_) == CONNECTION_BAD) Lost(LibpqMessage());
    Fail(LibpqMessage());
  }
  busy_ = true;
  Flush();
}

Result Connection::NextResult() {
  if (conn_ == nullptr || !busy_) return nullptr;
  while (PQisBusy(conn_) != 0) {
    if (WaitForSocket(false, deadline_) == Wait::Expired) Expired();
    // A connection that broke leaves its error in the next result.
    if (PQconsumeInput(conn_) == 0) break;
  }
  Result result(PQgetResult(conn_));
  if (!result) {
    busy_ = false;
    if (PQstatus(conn_) == CONNECTION_BAD) Lost(LibpqMessage());
  }
  return result;
}

std::string Connection::ErrorOf(const pg_result* result) {
  const char* sqlstate = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const char* primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  std::string message = primary != nullptr ? Trim(primary) : FirstLine(PQresultErrorMessage(result));
  // The detail says which object, key or value (the view that depends on a
  // table, the key already there); its lines become one.
  if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL)) {
    std::string line;
    for (const char c : std::string_view(detail)) line += c == '\n' ? std::string("; ") : std::string(1, c);
    message += " (" + Trim(line) + ")";
  }
  const std::string prefix = "Erro no banco de dados " + description_ + ": ";
  if (EndsTheSession(sqlstate) || (conn_ != nullptr && PQstatus(conn_) == CONNECTION_BAD)) {
    closedBecause_ = "a conexão com o servidor caiu";
    Close();
    return prefix + "a conexão com o servidor caiu (" + message + ")";
  }
  return prefix + ReasonOf(sqlstate) + ": " + message;
}

bool Connection::CancelWithin(Clock::time_point until) noexcept {
  PGcancel* cancel = PQgetCancel(conn_);
  if (cancel == nullptr) return false;
  std::shared_ptr<CancelRequest> request;
  try {
    request = std::make_shared<CancelRequest>();
    request->cancel = cancel;
    std::thread([request] {
      char error[256];
      const bool sent = PQcancel(request->cancel, error, sizeof error) == 1;
      PQfreeCancel(request->cancel);
      std::lock_guard<std::mutex> lock(request->mutex);
      request->sent = sent;
      request->done = true;
      request->doneCondition.notify_all();
    }).detach();
  } catch (...) {
    PQfreeCancel(cancel);
    return false;
  }
  std::unique_lock<std::mutex> lock(request->mutex);
  return request->doneCondition.wait_until(lock, until, [&] { return request->done; }) && request->sent;
}

bool Connection::DrainWithin(Clock::time_point until) noexcept {
  while (conn_ != nullptr && busy_) {
    while (PQisBusy(conn_) != 0) {
      try {
        if (WaitForSocket(false, until) == Wait::Expired) return false;
      } catch (const Exception&) {
        return false;  // the session was lost, and closed
      }
      if (PQconsumeInput(conn_) == 0) break;
    }
    PGresult* result = PQgetResult(conn_);
    if (result == nullptr) {
      busy_ = false;
      break;
    }
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    // A COPY waits for the client, and a broken session for nothing.
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) return false;
    if (PQstatus(conn_) == CONNECTION_BAD) return false;
  }
  return conn_ != nullptr;
}

void Connection::Abandon() noexcept {
  if (conn_ == nullptr || !busy_) return;
  const auto grace = std::min<std::chrono::milliseconds>(timeout_, kCancelGrace);
  const auto until = Clock::now() + grace;
  CancelWithin(until);
  if (!DrainWithin(until)) {
    if (closedBecause_.empty()) closedBecause_ = "um comando anterior não pôde ser interrompido";
    Close();
  }
}

void Connection::Expired() {
  const auto grace = std::min<std::chrono::milliseconds>(timeout_, kCancelGrace);
  const auto until = Clock::now() + grace;
  CancelWithin(until);
  if (DrainWithin(until)) {
    Fail("o comando não terminou no prazo de " + SecondsText(timeout_) + " e foi cancelado no servidor");
  }
  closedBecause_ = "o servidor não respondeu no prazo de " + SecondsText(timeout_);
  Close();
  Fail("o servidor não respondeu no prazo de " + SecondsText(timeout_) + "; a conexão foi encerrada");
}

}  // namespace trct::postgres
