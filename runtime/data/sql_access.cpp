// The payroll library's SQL access: queries on the default database as
// client datasets the caller owns, run again with new values, released.
#include "host/velutildb.h"

#include "host/sysutils.h"
#include "runtime/data/client_dataset.h"
#include "runtime/data/database.h"
#include "runtime/data/stored_queries.h"

namespace {

// The options the library understands; see velutildb.h.
void CheckOptions(bool abrir, TvelSQLConnection* conexao) {
  if (!abrir) throw Exception("ExecutarSQL: a biblioteca só devolve cursores abertos (abrir = true).");
  if (conexao != nullptr) {
    throw Exception("ExecutarSQL: só a conexão padrão da aplicação é suportada (conexão = nullptr).");
  }
}

// The result refers to the caller's own cursor, so ownership does not move. The operation name
// only prefixes the message when the cast fails.
trct::ClientDataSet& QueryDataSet(TDataSet& cursor, const char* operation) {
  auto* dataset = dynamic_cast<trct::ClientDataSet*>(&cursor);
  if (dataset == nullptr) {
    throw Exception(std::string(operation) + ": o cursor não veio de ExecutarSQL.");
  }
  return *dataset;
}

}  // namespace

TCursor ExecutarSQL(const std::string& sql, const TParams* params, bool abrir, bool unidirecional, int maxLinhas,
                    const std::string& nomeCache, TvelSQLConnection* conexao, bool clientDataSet) {
  // Any non-null list is refused, even an empty one. A null one goes on with no values, so the
  // SQLite backend then rejects a text that has parameters.
  if (params != nullptr) {
    throw Exception("ExecutarSQL: lista de parâmetros não suportada; passe os valores num vetor.");
  }
  return ExecutarSQL(sql, std::vector<Variant>{}, abrir, unidirecional, maxLinhas, nomeCache, conexao, clientDataSet);
}

TCursor ExecutarSQL(const std::string& sqlOuConsulta, const std::vector<Variant>& valores, bool abrir,
                    bool /*unidirecional*/, int maxLinhas, const std::string& /*nomeCache*/, TvelSQLConnection* conexao,
                    bool /*clientDataSet*/) {
  CheckOptions(abrir, conexao);
  // A null result means the text is no stored query's name, and it is then run as SQL itself.
  const std::string* stored = trct::FindStoredQuery(sqlOuConsulta);
  // A negative limit becomes 0: -1 gives 0, 50 stays 50.
  return std::make_unique<trct::ClientDataSet>(trct::DefaultDatabase(), stored != nullptr ? *stored : sqlOuConsulta,
                                               valores, maxLinhas > 0 ? maxLinhas : 0);
}

void RefreshSQL(TDataSet& cursor, const std::vector<Variant>& valores, bool manterIndice) {
  QueryDataSet(cursor, "RefreshSQL").Requery(valores, manterIndice);
}

TvelClientDataSet& CDS(TDataSet& cursor) {
  auto* dataset = dynamic_cast<TvelClientDataSet*>(&cursor);
  if (dataset == nullptr) throw Exception("O cursor não é um conjunto de dados cliente.");
  return *dataset;
}

// The caller's cursor is left null, so a second call does nothing.
void DestruirSQL(TCursor& cursor) { cursor.reset(); }

// Keeps the database the read began on, so that EndRead reaches that same one even if the default
// changes meanwhile; it must outlive this object.
struct TLeituraSQL::Conexao {
  trct::Database& banco;
};

TLeituraSQL::TLeituraSQL() {
  trct::Database* banco = trct::DefaultDatabaseIfSet();
  if (banco == nullptr) return;
  // Allocated before BeginRead, because a failed allocation afterwards would leave a read open
  // that no destructor ends.
  auto conexao = std::make_unique<Conexao>(Conexao{*banco});
  banco->BeginRead();
  conexao_ = std::move(conexao);
}

TLeituraSQL::~TLeituraSQL() {
  // Null when there was no default database at construction. SQLite counts nested reads: with two
  // alive, the first EndRead takes the depth from 2 to 1 and the transaction stays open.
  if (conexao_) conexao_->banco.EndRead();
}
