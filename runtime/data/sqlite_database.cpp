// The SQLite backend: opening the file, running one statement with bound
// values, and reading its rows by the columns' declared types.
#include "runtime/data/sqlite_database.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <memory>

#include "host/sysutils.h"

namespace trct {

namespace {

constexpr int kBusyTimeoutMs = 10000;  // another process writing the payroll database

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// How the values of a column are read, from its declared type.
enum class ColumnKind { Stored, Date, Number };

ColumnKind KindOfDeclaredType(const char* declared) {
  if (declared == nullptr) return ColumnKind::Stored;  // an expression
  std::string word;
  for (const char* c = declared; *c != '\0' && std::isalpha(static_cast<unsigned char>(*c)) != 0; ++c) {
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  }
  if (word == "DATE" || word == "DATETIME" || word == "TIMESTAMP") return ColumnKind::Date;
  if (word == "NUMERIC" || word == "DECIMAL" || word == "REAL" || word == "FLOAT" || word == "DOUBLE") {
    return ColumnKind::Number;
  }
  return ColumnKind::Stored;
}

// True when the text holds nothing but blanks, comments and empty
// statements (";"): what may follow the one statement of a query.
bool OnlyBlanksAndComments(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c)) != 0 || c == ';') {
      ++i;
    } else if (text.substr(i, 2) == "--") {
      const size_t end = text.find('\n', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (text.substr(i, 2) == "/*") {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else {
      return false;
    }
  }
  return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ColumnText(sqlite3_stmt* stmt, int i) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
  return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
}

Variant ReadStored(sqlite3_stmt* stmt, int i, const std::string& column) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: return Variant(ColumnText(stmt, i));
    case SQLITE_NULL: return Variant();
    default:
      throw Exception("A coluna " + Quoted(column) + " tem um valor binário, que o sistema não lê.");
  }
}

Variant ReadDate(sqlite3_stmt* stmt, int i, const std::string& column) {
  const int type = sqlite3_column_type(stmt, i);
  if (type == SQLITE_NULL) return Variant();
  const std::string text = ColumnText(stmt, i);
  if (type == SQLITE_TEXT) {
    try {
      return Variant::FromDateTime(IsoTextToDateTime(text));
    } catch (const Exception&) {
      // reported below with the column
    }
  }
  throw Exception("A coluna " + Quoted(column) + " tem " + Quoted(text) + ", que não é uma data (aaaa-mm-dd).");
}

Variant ReadNumber(sqlite3_stmt* stmt, int i, const std::string& column) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL: return Variant();
    default:
      throw Exception("A coluna " + Quoted(column) + " tem " + Quoted(ColumnText(stmt, i)) +
                      ", que não é um número.");
  }
}

// By default every page cache SQLite makes starts with one allocation of
// 20 pages. Each run of a query with a list of values ("IN ('a', 'b', 'c')")
// builds the list in a temporary table with a page cache of its own, so a
// query run once per contract allocated and freed some 80 KB every time.
// Caches take their pages one at a time instead. The setting is the
// process's and must precede SQLite's first use; a process that used SQLite
// before the first connection here keeps the default.
void ConfigureSqliteOnce() {
  static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
  (void)configured;
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) : path_(path) {
  ConfigureSqliteOnce();
  std::error_code error;
  if (!create && !std::filesystem::is_regular_file(path, error)) {
    throw Exception("Banco de dados " + Quoted(path) + " não encontrado.");
  }
  const int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(reason);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Reading the schema tells a file that is not a database at once, not at
  // the first query of a print.
  if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(reason);
  }
}

SqliteDatabase::~SqliteDatabase() {
  idle_.clear();  // finalized before the close, which refuses open statements
  sqlite3_close(db_);
}

void SqliteDatabase::Fail(const std::string& reason) const {
  throw Exception("Erro no banco de dados " + path_ + ": " + reason);
}

QueryResult SqliteDatabase::Query(const std::string& sql, const std::vector<Variant>& values) {
  struct Collector final : RowSink {
    QueryResult result;
    void Columns(const std::vector<std::string>& names) override { result.columns = names; }
    void Row(std::vector<Variant>& row) override { result.rows.push_back(std::move(row)); }
  } collector;
  Stream(sql, values, collector);
  return std::move(collector.result);
}

// A kept statement and the text it was prepared from.
struct SqliteDatabase::PreparedStatement {
  std::string sql;
  Statement stmt;
};

// The statement of one query: a kept one of the same text when there is
// one, otherwise a new one; kept again, reset, when the query ends.
class SqliteDatabase::StatementLease {
 public:
  StatementLease(SqliteDatabase& db, const std::string& sql) : db_(db) {
    for (auto it = db.idle_.begin(); it != db.idle_.end(); ++it) {
      if ((*it)->sql == sql) {
        statement_ = std::move(*it);
        db.idle_.erase(it);
        return;
      }
    }
    statement_ = db.Prepare(sql);
  }
  ~StatementLease() { db_.Keep(std::move(statement_)); }
  StatementLease(const StatementLease&) = delete;
  StatementLease& operator=(const StatementLease&) = delete;

  sqlite3_stmt* get() const { return statement_->stmt.get(); }

 private:
  SqliteDatabase& db_;
  std::unique_ptr<PreparedStatement> statement_;
};

std::unique_ptr<SqliteDatabase::PreparedStatement> SqliteDatabase::Prepare(const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
    Fail(sqlite3_errmsg(db_));
  }
  Statement stmt(raw);
  if (!stmt) throw Exception("O texto SQL não tem nenhum comando: " + Quoted(sql));
  const std::string_view rest(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
  if (!OnlyBlanksAndComments(rest)) {
    throw Exception("O texto SQL tem mais de um comando; o excedente começa em " + Quoted(Trim(rest)) + ".");
  }
  return std::make_unique<PreparedStatement>(PreparedStatement{sql, std::move(stmt)});
}

void SqliteDatabase::Keep(std::unique_ptr<PreparedStatement> statement) noexcept {
  if (!statement) return;
  // Reset, the statement holds no lock and no row; cleared, no value of the
  // query that ended.
  sqlite3_reset(statement->stmt.get());
  sqlite3_clear_bindings(statement->stmt.get());
  try {
    idle_.insert(idle_.begin(), std::move(statement));
  } catch (...) {
    return;  // not kept: finalized here
  }
  if (idle_.size() > kCachedStatements) idle_.pop_back();
}

void SqliteDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  // Texts are bound without a copy, so they live until the statement is
  // given back (the lease is destroyed first).
  std::vector<std::string> texts;
  const StatementLease stmt(*this, sql);

  const int expected = sqlite3_bind_parameter_count(stmt.get());
  if (static_cast<size_t>(expected) != values.size()) {
    throw Exception("A consulta tem " + std::to_string(expected) + " parâmetro(s), mas recebeu " +
                    std::to_string(values.size()) + " valor(es).");
  }
  texts.reserve(values.size());
  for (int i = 0; i < expected; ++i) {
    const Variant& value = values[static_cast<size_t>(i)];
    const int position = i + 1;
    int rc = SQLITE_OK;
    switch (value.kind()) {
      case Variant::Kind::Null: rc = sqlite3_bind_null(stmt.get(), position); break;
      case Variant::Kind::Integer: rc = sqlite3_bind_int64(stmt.get(), position, value.AsInt64()); break;
      case Variant::Kind::Float: rc = sqlite3_bind_double(stmt.get(), position, value.AsDouble()); break;
      case Variant::Kind::Boolean: rc = sqlite3_bind_int(stmt.get(), position, value.AsBoolean() ? 1 : 0); break;
      case Variant::Kind::Text: texts.push_back(value.AsString()); break;
      case Variant::Kind::DateTime: texts.push_back(DateTimeToIsoText(value.AsDouble())); break;
    }
    if (value.kind() == Variant::Kind::Text || value.kind() == Variant::Kind::DateTime) {
      const std::string& text = texts.back();
      rc = sqlite3_bind_text64(stmt.get(), position, text.data(), text.size(), nullptr, SQLITE_UTF8);
    }
    if (rc != SQLITE_OK) Fail(sqlite3_errmsg(db_));
  }

  // The columns are read after the first step: a kept statement prepared
  // before a change of schema is prepared again by it.
  int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(sqlite3_errmsg(db_));
  const int count = sqlite3_column_count(stmt.get());
  std::vector<std::string> names;
  std::vector<ColumnKind> kinds;
  for (int i = 0; i < count; ++i) {
    names.emplace_back(sqlite3_column_name(stmt.get(), i));
    kinds.push_back(KindOfDeclaredType(sqlite3_column_decltype(stmt.get(), i)));
  }
  sink.Columns(names);

  std::vector<Variant> row;
  for (; rc != SQLITE_DONE; rc = sqlite3_step(stmt.get())) {
    if (rc != SQLITE_ROW) Fail(sqlite3_errmsg(db_));
    row.clear();
    row.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const std::string& name = names[static_cast<size_t>(i)];
      switch (kinds[static_cast<size_t>(i)]) {
        case ColumnKind::Stored: row.push_back(ReadStored(stmt.get(), i, name)); break;
        case ColumnKind::Date: row.push_back(ReadDate(stmt.get(), i, name)); break;
        case ColumnKind::Number: row.push_back(ReadNumber(stmt.get(), i, name)); break;
      }
    }
    sink.Row(row);
  }
}

void SqliteDatabase::Execute(const std::string& script) {
  char* message = nullptr;
  if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string reason = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    Fail(reason);
  }
}

void SqliteDatabase::BeginRead() {
  if (readDepth_ == 0) {
    // A transaction already open on the connection (a script's BEGIN) is
    // its owner's to end; the read runs inside it.
    const bool open = sqlite3_get_autocommit(db_) == 0;
    if (!open && sqlite3_exec(db_, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail(sqlite3_errmsg(db_));
    }
    readOwned_ = !open;
  }
  ++readDepth_;
}

void SqliteDatabase::EndRead() noexcept {
  if (readDepth_ == 0) return;
  if (--readDepth_ > 0 || !readOwned_) return;
  readOwned_ = false;
  if (sqlite3_get_autocommit(db_) != 0) return;
  // Nothing to report from here: a commit that fails is rolled back, so
  // the connection is never left inside the transaction.
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace trct
