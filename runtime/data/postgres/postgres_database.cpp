// The PostgreSQL backend: the session set up for the host's texts, a query
// sent with its bound values and its rows read one at a time as the server
// sends them, and scripts run statement after statement.
#include "runtime/data/postgres/postgres_database.h"

#include <libpq-fe.h>

#include "host/sysutils.h"
#include "runtime/data/postgres/postgres_connection.h"
#include "runtime/data/postgres/postgres_sql_text.h"
#include "runtime/data/postgres/postgres_values.h"
#include "runtime/data/query_aliases.h"

namespace trct {

namespace {

// Dates and timestamps in the text the values are read from, floating point
// to the shortest exact text, whatever the server's defaults.
constexpr const char* kSessionSetup =
    "SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'postgres'; SET extra_float_digits = 3";
constexpr const char* kReadOnly = "; SET default_transaction_read_only = on";
// The read's transaction: one snapshot, and read-only for good once its
// first query ran.
constexpr const char* kBeginRead = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
// A window read ahead runs under a savepoint of its own: its failure is no
// failure of the read.
constexpr const char* kSavepoint = "SAVEPOINT trct_janela";
constexpr const char* kReleaseSavepoint = "RELEASE SAVEPOINT trct_janela";
constexpr const char* kRollbackToSavepoint = "ROLLBACK TO SAVEPOINT trct_janela; RELEASE SAVEPOINT trct_janela";

// Hands rows kept for a query to a sink, which may move the values it gets.
void HandOver(const QueryResult& result, RowSink& sink) {
  sink.Columns(result.columns);
  std::vector<Variant> row;
  for (const std::vector<Variant>& kept : result.rows) {
    row = kept;
    sink.Row(row);
  }
}

// Passes rows on to a sink, keeping a copy of a small answer to remember.
class RememberingSink final : public RowSink {
 public:
  explicit RememberingSink(RowSink& inner) : inner_(inner) {}
  void Columns(const std::vector<std::string>& names) override {
    kept_.columns = names;
    inner_.Columns(names);
  }
  void Row(std::vector<Variant>& values) override {
    if (keeping_ && kept_.rows.size() < postgres::RememberedResults::kMostRows) {
      kept_.rows.push_back(values);
    } else {
      keeping_ = false;
      kept_.rows.clear();
    }
    inner_.Row(values);
  }
  bool Complete() const { return keeping_; }
  QueryResult Take() { return std::move(kept_); }

 private:
  RowSink& inner_;
  QueryResult kept_;
  bool keeping_ = true;
};

bool IsCopy(ExecStatusType status) {
  return status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH;
}

void CheckTimeout(std::chrono::milliseconds timeout) {
  if (timeout.count() <= 0) {
    throw Exception("O prazo das consultas ao PostgreSQL deve ser positivo (recebeu " +
                    std::to_string(timeout.count()) + " ms).");
  }
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& uri, Options options) {
  CheckTimeout(options.timeout);
  connection_ = std::make_unique<postgres::Connection>(uri, options.timeout);
  Execute(std::string(kSessionSetup) + (options.writable ? "" : kReadOnly));
}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::SetTimeout(std::chrono::milliseconds timeout) {
  CheckTimeout(timeout);
  connection_->SetTimeout(timeout);
}

std::chrono::milliseconds PostgresDatabase::Timeout() const { return connection_->Timeout(); }

std::string PostgresDatabase::Describe() const { return connection_->Description(); }

QueryResult PostgresDatabase::Query(const std::string& sql, const std::vector<Variant>& values) {
  return CollectRows(sql, values);
}

void PostgresDatabase::Stream(const std::string& sql, const std::vector<Variant>& values, RowSink& sink) {
  const bool backslashEscapes = !connection_->StandardConformingStrings();
  const postgres::ServerText text = postgres::ToServerText(sql, backslashEscapes);
  if (text.parameters.size() != values.size()) {
    throw Exception("A consulta tem " + std::to_string(text.parameters.size()) + " parâmetro(s), mas recebeu " +
                    std::to_string(values.size()) + " valor(es).");
  }
  std::vector<postgres::BoundValue> bound;
  bound.reserve(values.size());
  for (const Variant& value : values) bound.push_back(postgres::BindValue(value));
  if (readDepth_ == 0 || values.empty() || !postgres::IsRepeatable(sql)) {
    Run(text.sql, bound, sink, sql);
    return;
  }

  std::string key = postgres::RememberedResults::KeyOf(sql, bound);
  const QueryResult* known = remembered_.Find(key);
  if (known == nullptr) known = readAhead_.Find(sql, text, values);
  if (known == nullptr) {
    if (auto batch = readAhead_.Plan(sql, text, values, backslashEscapes)) {
      if (RunBatch(sql, std::move(*batch))) known = readAhead_.Find(sql, text, values);
    }
  }
  if (known != nullptr) {
    HandOver(*known, sink);
    return;
  }
  RememberingSink remembering(sink);
  Run(text.sql, bound, remembering, sql);
  if (remembering.Complete()) remembered_.Remember(std::move(key), remembering.Take());
}

bool PostgresDatabase::RunBatch(const std::string& sql, postgres::ReadAhead::Batch batch) {
  struct Collector final : RowSink {
    QueryResult result;
    void Columns(const std::vector<std::string>& names) override { result.columns = names; }
    void Row(std::vector<Variant>& row) override { result.rows.push_back(std::move(row)); }
  } collector;
  Execute(kSavepoint);
  try {
    Run(batch.sql, batch.values, collector, sql);
  } catch (const Exception&) {
    Execute(kRollbackToSavepoint);
    readAhead_.Failed(sql, batch);
    return false;
  }
  Execute(kReleaseSavepoint);
  readAhead_.Store(sql, std::move(batch), collector.result);
  return true;
}

void PostgresDatabase::Run(const std::string& serverSql, const std::vector<postgres::BoundValue>& bound, RowSink& sink,
                           const std::string& sql) {
  connection_->SendQuery(serverSql, bound, true);
  std::string error;  // the first error; the results are read to their end all the same
  bool columnsGiven = false;
  std::vector<std::string> names;
  std::vector<postgres::ColumnKind> kinds;
  std::vector<Variant> row;
  try {
    while (const postgres::Result result = connection_->NextResult()) {
      const ExecStatusType status = PQresultStatus(result.get());
      if (!error.empty()) continue;
      if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
        if (!columnsGiven) {
          const int count = PQnfields(result.get());
          for (int i = 0; i < count; ++i) {
            names.emplace_back(PQfname(result.get(), i));
            kinds.push_back(postgres::KindOfType(PQftype(result.get(), i)));
          }
          sink.Columns(names);
          columnsGiven = true;
        }
        const int tuples = PQntuples(result.get());
        for (int t = 0; t < tuples; ++t) {
          row.clear();
          row.reserve(names.size());
          for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            if (PQgetisnull(result.get(), t, i) != 0) {
              row.emplace_back();
              continue;
            }
            const std::string_view field(PQgetvalue(result.get(), t, i),
                                         static_cast<size_t>(PQgetlength(result.get(), t, i)));
            row.push_back(postgres::ReadValue(kinds[static_cast<size_t>(i)], field, names[static_cast<size_t>(i)]));
          }
          sink.Row(row);
        }
      } else if (status == PGRES_COMMAND_OK) {
        if (!columnsGiven) sink.Columns({});
        columnsGiven = true;
      } else if (IsCopy(status)) {
        connection_->Fail("COPY não é suportado numa consulta");
      } else if (status == PGRES_EMPTY_QUERY) {
        error = "O texto SQL não tem nenhum comando.";
      } else {
        error = WithTableNames(sql, connection_->ErrorOf(result.get()));
      }
    }
  } catch (...) {
    connection_->Abandon();
    throw;
  }
  if (!error.empty()) throw Exception(error);
}

void PostgresDatabase::Execute(const std::string& script) {
  connection_->SendScript(script);
  std::string error;
  try {
    while (const postgres::Result result = connection_->NextResult()) {
      const ExecStatusType status = PQresultStatus(result.get());
      if (IsCopy(status)) connection_->Fail("COPY não é suportado num script");
      if (error.empty() &&
          (status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_NONFATAL_ERROR)) {
        error = connection_->ErrorOf(result.get());
      }
    }
  } catch (...) {
    connection_->Abandon();
    throw;
  }
  if (!error.empty()) throw Exception(error);
}

void PostgresDatabase::ReadAhead(RunKeys keys) { readAhead_.SetKeys(std::move(keys)); }

void PostgresDatabase::BeginRead() {
  if (readDepth_++ > 0) return;
  try {
    Execute(kBeginRead);
  } catch (...) {
    readDepth_ = 0;
    throw;
  }
}

// A read that failed on the server ends the same way: the server answers
// the COMMIT of an aborted transaction with a rollback.
void PostgresDatabase::EndRead() noexcept {
  if (readDepth_ == 0 || --readDepth_ > 0) return;
  remembered_.Forget();
  readAhead_.Forget();
  try {
    Execute("COMMIT");
  } catch (...) {
    // A session that broke has no transaction left to end.
  }
}

}  // namespace trct
