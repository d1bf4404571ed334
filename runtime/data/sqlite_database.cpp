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

// sqlite3_trace_v2's callback: for SQLITE_TRACE_STMT, `x` is the
// statement's text as prepared.
int ReportStatement(unsigned event, void* context, void* /*statement*/, void* x) {
  if (event == SQLITE_TRACE_STMT && x != nullptr) {
    (*static_cast<const SqliteDatabase::StatementObserver*>(context))(static_cast<const char*>(x));
  }
  return 0;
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

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) : path_(path) {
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

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db_); }

void SqliteDatabase::SetStatementObserver(StatementObserver observer) {
  observer_ = std::move(observer);
  if (observer_) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, ReportStatement, &observer_);
  } else {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
  }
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

void SqliteDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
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

  const int expected = sqlite3_bind_parameter_count(stmt.get());
  if (static_cast<size_t>(expected) != values.size()) {
    throw Exception("A consulta tem " + std::to_string(expected) + " parâmetro(s), mas recebeu " +
                    std::to_string(values.size()) + " valor(es).");
  }
  // Texts are bound without a copy, so they live until the statement ends.
  std::vector<std::string> texts;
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

  const int count = sqlite3_column_count(stmt.get());
  std::vector<std::string> names;
  std::vector<ColumnKind> kinds;
  for (int i = 0; i < count; ++i) {
    names.emplace_back(sqlite3_column_name(stmt.get(), i));
    kinds.push_back(KindOfDeclaredType(sqlite3_column_decltype(stmt.get(), i)));
  }
  sink.Columns(names);

  std::vector<Variant> row;
  for (;;) {
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) break;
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

}  // namespace trct
