// The SQLite backend: opening the file, running one statement with bound
// values, and reading its rows by the columns' declared types.
#include "runtime/data/sqlite/sqlite_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "host/sysutils.h"
#include "runtime/data/query_aliases.h"
#include "runtime/rtl/utf8.h"

namespace trct {

namespace {

// Amounts are exact to the cent below 10^13 (10^15 cents, below 2^53): a
// number of that size or more read from a NUMERIC column would be printed
// rounded to another amount, so it is refused.
constexpr double kLargestExactAmount = 1e13;

// The most characters a text read keeps when its column declares no length
// (TEXT, an expression): more than any field of a form shows.
constexpr std::size_t kLongestText = 4096;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// How the values of a column are read, from its declared type.
enum class ColumnKind { Stored, Date, Number, Integer };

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
  if (word == "INTEGER" || word == "INT" || word == "BIGINT" || word == "SMALLINT") return ColumnKind::Integer;
  return ColumnKind::Stored;
}

// A result column: its name, how it is read and, for a column of a table,
// the table and whether the column belongs to the table's primary key, so
// that a value that cannot be read is reported with the row it is in.
struct ResultColumn {
  std::string name;
  ColumnKind kind = ColumnKind::Stored;
  std::string table;
  bool key = false;
  std::size_t longestText = kLongestText;  // characters a text of the column keeps
};

// The length a declared type gives its texts: VARCHAR(80), CHAR(2), ...;
// kLongestText for a type without one and for an expression.
std::size_t DeclaredLength(const char* declared) {
  if (declared == nullptr) return kLongestText;
  const char* open = std::strchr(declared, '(');
  if (open == nullptr) return kLongestText;
  std::size_t length = 0;
  const char* digits = open + 1;
  while (*digits == ' ') ++digits;
  const char* end = digits;
  while (*end >= '0' && *end <= '9' && length <= kLongestText) {
    length = length * 10 + static_cast<std::size_t>(*end++ - '0');
  }
  if (end == digits || length == 0) return kLongestText;
  return std::min(length, kLongestText);
}

// A text cut to its column's length, at a character boundary: SQLite keeps
// whatever length it is given, and a text far longer than any field it is
// printed in would only cost layout time.
Variant CutText(Variant value, std::size_t longest) {
  if (value.kind() != Variant::Kind::Text || value.AsString().size() <= longest) return value;
  const std::string& text = value.AsString();
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < longest && pos < text.size(); ++chars) NextUtf8(text, pos);
  return Variant(text.substr(0, pos));
}

ResultColumn DescribeColumn(sqlite3* db, sqlite3_stmt* stmt, int i) {
  ResultColumn column;
  column.name = sqlite3_column_name(stmt, i);
  column.kind = KindOfDeclaredType(sqlite3_column_decltype(stmt, i));
  column.longestText = DeclaredLength(sqlite3_column_decltype(stmt, i));
  const char* table = sqlite3_column_table_name(stmt, i);
  const char* origin = sqlite3_column_origin_name(stmt, i);
  if (table == nullptr || origin == nullptr) return column;
  column.table = table;
  int primaryKey = 0;
  if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, i), table, origin, nullptr, nullptr, nullptr,
                                    &primaryKey, nullptr) == SQLITE_OK) {
    column.key = primaryKey != 0;
  }
  return column;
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

// The start of a query's text on one line, for a message that names it.
std::string QueryHead(const std::string& sql) {
  constexpr std::size_t kShown = 80;
  std::string head;
  bool cut = false;
  for (const char c : sql) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && (head.empty() || head.back() == ' ')) continue;
    cut = head.size() == kShown;
    if (cut) break;
    head += blank ? ' ' : c;
  }
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return Quoted(cut ? head + "…" : head);
}

std::string ColumnText(sqlite3_stmt* stmt, int i) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
  return text == nullptr ? std::string() : std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
}

// Where a value is: result column `index` of row `rowNumber` (from 1).
// Described as "da tabela T (CODIGOEMPRESA=1, CODIGOFUNCCONTR=10)", by the
// primary-key columns of its table that the query reads, or by the row's
// number in the result when it reads none; only when a value is refused.
struct Place {
  sqlite3_stmt* stmt;
  const std::vector<ResultColumn>& columns;
  int index;
  long long rowNumber;

  std::string Describe() const;
};

std::string Place::Describe() const {
  const ResultColumn& column = columns[static_cast<size_t>(index)];
  // The row by the key columns of the value's own table; failing those, by
  // the key columns of the first table whose key the query reads.
  std::string keyTable = column.table;
  const auto isKeyOf = [this](const std::string& table) {
    for (const ResultColumn& c : columns) {
      if (c.key && c.table == table) return true;
    }
    return false;
  };
  if (keyTable.empty() || !isKeyOf(keyTable)) {
    keyTable.clear();
    for (const ResultColumn& c : columns) {
      if (c.key) {
        keyTable = c.table;
        break;
      }
    }
  }
  std::string key;
  for (size_t k = 0; k < columns.size() && !keyTable.empty(); ++k) {
    if (!columns[k].key || columns[k].table != keyTable) continue;
    const int other = static_cast<int>(k);
    const std::string value = sqlite3_column_type(stmt, other) == SQLITE_NULL ? "NULL" : ColumnText(stmt, other);
    key += (key.empty() ? "" : ", ") + columns[k].name + "=" + value;
  }
  std::string where = "A coluna " + Quoted(column.name);
  if (!column.table.empty()) where += " da tabela " + column.table;
  if (key.empty()) return where + " na linha " + std::to_string(rowNumber) + " do resultado";
  if (keyTable != column.table) return where + ", na linha de " + keyTable + " " + key + ",";
  return where + " (" + key + ")";
}

// The shortest decimal text that reads back as the double.
std::string ShortestText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

Variant ReadStored(const Place& at) {
  sqlite3_stmt* stmt = at.stmt;
  const int i = at.index;
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
      return Variant(ColumnText(stmt, i));
    case SQLITE_NULL:
      return Variant();
    default:
      throw Exception(at.Describe() + " tem um valor binário, que o sistema não lê.");
  }
}

Variant ReadDate(const Place& at) {
  sqlite3_stmt* stmt = at.stmt;
  const int i = at.index;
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
  throw Exception(at.Describe() + " tem " + Quoted(text) + ", que não é uma data (aaaa-mm-dd).");
}

// A text in a NUMERIC column ("1.234,56") is refused, never read as zero or
// as part of a number; NULL stays NULL (no amount).
Variant ReadNumber(const Place& at) {
  sqlite3_stmt* stmt = at.stmt;
  const int i = at.index;
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
      const double value = sqlite3_column_double(stmt, i);
      if (!(std::fabs(value) < kLargestExactAmount)) {
        throw Exception(at.Describe() + " tem " + ShortestText(value) +
                        ", fora do limite dos valores exatos ao centavo (menos de 10.000.000.000.000,00).");
      }
      return Variant(value);
    }
    case SQLITE_NULL:
      return Variant();
    default:
      throw Exception(at.Describe() + " tem " + Quoted(ColumnText(stmt, i)) + ", que não é um número.");
  }
}

// An INTEGER column holds whole numbers (codes, flags, counts). SQLite
// keeps a text that does not read as a number as it is, and a number too
// large for an integer (9e999 is infinity) as a floating-point one; both
// are refused naming the column rather than taken as a code or failing
// later without it. A whole floating-point value is read as the integer.
Variant ReadInteger(const Place& at) {
  const int type = sqlite3_column_type(at.stmt, at.index);
  if (type == SQLITE_TEXT) {
    throw Exception(at.Describe() + " tem " + Quoted(ColumnText(at.stmt, at.index)) + ", que não é um número inteiro.");
  }
  if (type != SQLITE_FLOAT) return ReadStored(at);
  const double value = sqlite3_column_double(at.stmt, at.index);
  constexpr double kBeyondInt64 = 9223372036854775808.0;  // 2^63
  if (!(value >= -kBeyondInt64 && value < kBeyondInt64) || value != std::trunc(value)) {
    throw Exception(at.Describe() + " tem " + ShortestText(value) + ", que não é um número inteiro.");
  }
  return Variant(static_cast<int64_t>(value));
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

SqliteDatabase::SqliteDatabase(const std::string& path, bool create, std::chrono::milliseconds busyTimeout)
    : path_(path), busyTimeout_(busyTimeout) {
  ConfigureSqliteOnce();
  std::error_code error;
  if (!create && !std::filesystem::is_regular_file(path, error)) {
    throw Exception("Banco de dados " + Quoted(path) + " não encontrado.");
  }
  // A connection is used by one thread at a time (the print's run thread;
  // workers are processes with connections of their own), so it takes no
  // mutex of its own: SQLite's serialized mode locked one around every
  // call, a few million a print.
  const int flags = (create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(reason);
  }
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
  if (!create) LimitPageCache();
  deadline_ = std::make_unique<SqliteStatementDeadline>(db_, busyTimeout_);
  // Reading the schema tells a file that is not a database at once, not at
  // the first query of a print.
  const int schemaRc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (schemaRc != SQLITE_OK) {
    const std::string reason = Reason(schemaRc);
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(reason);
  }
}

SqliteDatabase::~SqliteDatabase() {
  idle_.clear();  // finalized before the close, which refuses open statements
  deadline_.reset();
  sqlite3_close(db_);
}

void SqliteDatabase::SetStatementObserver(StatementObserver observer) {
  observer_ = std::move(observer);
  if (observer_) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, ReportStatement, &observer_);
  } else {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
  }
}

std::string SqliteDatabase::Reason(int rc) const {
  std::string reason = sqlite3_errmsg(db_);
  if ((rc & 0xFF) == SQLITE_BUSY) {
    reason += " (outro processo grava o banco de dados; esperou " +
              FloatToStrBr(static_cast<double>(busyTimeout_.count()) / 1000.0) + " s)";
  }
  return reason;
}

std::string SqliteDatabase::StepReason(int rc, const std::string& sql) const {
  if ((rc & 0xFF) != SQLITE_INTERRUPT || !deadline_->Expired()) return Reason(rc);
  return "a consulta não terminou no prazo de " +
         FloatToStrBr(static_cast<double>(deadline_->Limit().count()) / 1000.0) +
         " s e foi interrompida: " + QueryHead(sql);
}

void SqliteDatabase::Fail(const std::string& reason) const {
  throw Exception("Erro no banco de dados " + path_ + ": " + reason);
}

QueryResult SqliteDatabase::Query(const std::string& sql, const std::vector<Variant>& values) {
  return CollectRows(sql, values);
}

// A kept statement, the text it was prepared from, and its result columns
// as described after its last preparation: the same statement run again
// has the same columns until a change of schema prepares it again.
struct SqliteDatabase::PreparedStatement {
  std::string sql;
  Statement stmt;
  std::vector<ResultColumn> columns;
  std::vector<std::string> names;
  int described = -1;  // the preparation the columns describe (SQLITE_STMTSTATUS_REPREPARE), -1 for none

  // Describes the columns when the statement has been prepared since.
  void Describe(sqlite3* db) {
    const int preparation = sqlite3_stmt_status(stmt.get(), SQLITE_STMTSTATUS_REPREPARE, 0);
    if (preparation == described) return;
    described = -1;
    columns.clear();
    names.clear();
    const int count = sqlite3_column_count(stmt.get());
    for (int i = 0; i < count; ++i) {
      columns.push_back(DescribeColumn(db, stmt.get(), i));
      names.push_back(columns.back().name);
    }
    described = preparation;
  }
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
  PreparedStatement& statement() const { return *statement_; }

 private:
  SqliteDatabase& db_;
  std::unique_ptr<PreparedStatement> statement_;
};

std::unique_ptr<SqliteDatabase::PreparedStatement> SqliteDatabase::Prepare(const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  const int prepared = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
  if (prepared != SQLITE_OK) Fail(WithTableNames(sql, Reason(prepared)));
  Statement stmt(raw);
  if (!stmt) throw Exception("O texto SQL não tem nenhum comando: " + Quoted(sql));
  const std::string_view rest(tail, static_cast<size_t>(sql.data() + sql.size() - tail));
  if (!OnlyBlanksAndComments(rest)) {
    throw Exception("O texto SQL tem mais de um comando; o excedente começa em " + Quoted(Trim(rest)) + ".");
  }
  auto statement = std::make_unique<PreparedStatement>();
  statement->sql = sql;
  statement->stmt = std::move(stmt);
  return statement;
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

// One query under way: its statement with the values bound, its columns
// described, and the row it stands on. The values' texts are bound without
// a copy, so they live until the statement is given back (the lease is
// destroyed first).
class SqliteDatabase::RunningQuery {
 public:
  // Binds the values and takes the first step, which runs the query.
  RunningQuery(SqliteDatabase& db, const std::string& sql, const std::vector<Variant>& values)
      : db_(db), sql_(sql), stmt_(db, sql) {
    Bind(values);
    // The columns are read after the first step: a kept statement prepared
    // before a change of schema is prepared again by it.
    rc_ = sqlite3_step(stmt_.get());
    if (rc_ != SQLITE_ROW && rc_ != SQLITE_DONE) db_.Fail(db_.StepReason(rc_, sql_));
    stmt_.statement().Describe(db_.db_);
  }

  const std::vector<std::string>& Names() const { return stmt_.statement().names; }
  bool AtRow() const { return rc_ == SQLITE_ROW; }

  // The values of the row it stands on, read by the columns' types.
  void Read(std::vector<Variant>& row) const {
    const std::vector<ResultColumn>& columns = stmt_.statement().columns;
    row.clear();
    row.reserve(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      const Place at{stmt_.get(), columns, static_cast<int>(i), rowNumber_};
      switch (columns[i].kind) {
        case ColumnKind::Stored:
          row.push_back(CutText(ReadStored(at), columns[i].longestText));
          break;
        case ColumnKind::Date:
          row.push_back(ReadDate(at));
          break;
        case ColumnKind::Number:
          row.push_back(ReadNumber(at));
          break;
        case ColumnKind::Integer:
          row.push_back(ReadInteger(at));
          break;
      }
    }
  }

  // Moves to the next row (or the end).
  void Step() {
    if (rc_ != SQLITE_ROW) return;
    rc_ = sqlite3_step(stmt_.get());
    ++rowNumber_;
    if (rc_ != SQLITE_ROW && rc_ != SQLITE_DONE) db_.Fail(db_.StepReason(rc_, sql_));
  }

 private:
  void Bind(const std::vector<Variant>& values) {
    const int expected = sqlite3_bind_parameter_count(stmt_.get());
    if (static_cast<size_t>(expected) != values.size()) {
      throw Exception("A consulta tem " + std::to_string(expected) + " parâmetro(s), mas recebeu " +
                      std::to_string(values.size()) + " valor(es).");
    }
    texts_.reserve(values.size());
    for (int i = 0; i < expected; ++i) {
      const Variant& value = values[static_cast<size_t>(i)];
      const int position = i + 1;
      int rc = SQLITE_OK;
      switch (value.kind()) {
        case Variant::Kind::Null:
          rc = sqlite3_bind_null(stmt_.get(), position);
          break;
        case Variant::Kind::Integer:
          rc = sqlite3_bind_int64(stmt_.get(), position, value.AsInt64());
          break;
        case Variant::Kind::Float:
          rc = sqlite3_bind_double(stmt_.get(), position, value.AsDouble());
          break;
        case Variant::Kind::Boolean:
          rc = sqlite3_bind_int(stmt_.get(), position, value.AsBoolean() ? 1 : 0);
          break;
        case Variant::Kind::Text:
          texts_.push_back(value.AsString());
          break;
        case Variant::Kind::DateTime:
          texts_.push_back(DateTimeToIsoText(value.AsDouble()));
          break;
      }
      if (value.kind() == Variant::Kind::Text || value.kind() == Variant::Kind::DateTime) {
        const std::string& text = texts_.back();
        rc = sqlite3_bind_text64(stmt_.get(), position, text.data(), text.size(), nullptr, SQLITE_UTF8);
      }
      if (rc != SQLITE_OK) db_.Fail(sqlite3_errmsg(db_.db_));
    }
  }

  SqliteDatabase& db_;
  std::string sql_;
  std::vector<std::string> texts_;  // before the lease: destroyed after it
  const StatementLease stmt_;
  int rc_ = SQLITE_DONE;
  long long rowNumber_ = 1;  // from 1, for messages
};

void SqliteDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  const SqliteStatementDeadline::Scope timed(*deadline_);
  RunningQuery query(*this, sql, values);
  sink.Columns(query.Names());
  std::vector<Variant> row;
  for (; query.AtRow(); query.Step()) {
    query.Read(row);
    sink.Row(row);
  }
}

// An open query read at the caller's pace; every read has the deadline of
// a query of its own.
class SqliteDatabase::OpenQuery final : public RowCursor {
 public:
  OpenQuery(SqliteDatabase& db, const std::string& sql, const std::vector<Variant>& values) : db_(db) {
    const SqliteStatementDeadline::Scope timed(*db_.deadline_);
    query_ = std::make_unique<RunningQuery>(db, sql, values);
  }

  const std::vector<std::string>& Columns() const override { return query_->Names(); }

  bool Next(std::vector<Variant>& values) override {
    if (!query_->AtRow()) return false;
    const SqliteStatementDeadline::Scope timed(*db_.deadline_);
    query_->Read(values);
    query_->Step();
    return true;
  }

  bool Skip(size_t rows) override {
    const SqliteStatementDeadline::Scope timed(*db_.deadline_);
    for (; rows > 0 && query_->AtRow(); --rows) query_->Step();
    return rows == 0;
  }

 private:
  SqliteDatabase& db_;
  std::unique_ptr<RunningQuery> query_;
};

std::unique_ptr<RowCursor> SqliteDatabase::Open(const std::string& sql, const std::vector<Variant>& values) {
  return std::make_unique<OpenQuery>(*this, sql, values);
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

// A print reads each contract's rows once, in key order, so SQLite's own
// page cache serves little beyond the index pages: half a megabyte reads as
// fast as the default two (smaller ones slow the queries), and a parallel
// print has one connection in each worker. The setting touches no file;
// should it fail, the default size serves.
void SqliteDatabase::LimitPageCache() noexcept {
  sqlite3_exec(db_, "PRAGMA cache_size = -512", nullptr, nullptr, nullptr);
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

std::optional<std::string> SqliteDatabase::SharedReadToken() {
  if (readDepth_ == 0) return std::nullopt;
  // The read's shared lock is taken by its first query: take it now if none ran.
  const QueryResult mode = Query("PRAGMA journal_mode", {});
  if (mode.rows.empty() || mode.rows[0].empty()) return std::nullopt;
  if (SameText(mode.rows[0][0].AsString(), "wal")) return std::nullopt;
  return std::string();
}

}  // namespace trct
