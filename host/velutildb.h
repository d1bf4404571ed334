// SQL access of the payroll library.
//
// ExecutarSQL runs a query on the payroll database over the application's
// default connection and returns its rows as a client dataset that the
// caller owns, standing on its first row. Values are never spliced into the
// text: the value-array form binds them, in order, to the query's named
// parameters in their order of first appearance (":pCodigoEmpresa", ...).
// A name of a stored query ("Sindicato02", ...) instead of a text runs the
// library's own text for it.
//
// A query ordered by its first column and given no index field names is
// keyed on that column, so ranges and key search work on it at once.
//
// The options of ExecutarSQL, after the values: `abrir` must be true (the
// cursor comes back open); `unidirecional` is accepted, the cursor can
// always be walked again; `maxLinhas` > 0 keeps only that many first rows,
// 0 or less keeps all; `nomeCache` is accepted, no result is cached (every
// call reads the database); `conexao` must be nullptr, the default
// connection; `clientDataSet` is accepted, the cursor is always a client
// dataset. The parameter-list form takes no list (params nullptr).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/api.h"
#include "host/dataset.h"
#include "host/variant.h"

class TParams;            // a parameter list; the plug-in always passes nullptr
class TvelSQLConnection;  // a connection; nullptr is the application's default

// A cursor and its owner: releasing the pointer releases the rows.
using TCursor = std::unique_ptr<TDataSet>;

TRCT_HOST_API TCursor ExecutarSQL(const std::string& sql, const TParams* params, bool abrir, bool unidirecional,
                                  int maxLinhas, const std::string& nomeCache, TvelSQLConnection* conexao,
                                  bool clientDataSet);
TRCT_HOST_API TCursor ExecutarSQL(const std::string& sqlOuConsulta, const std::vector<Variant>& valores, bool abrir,
                                  bool unidirecional, int maxLinhas, const std::string& nomeCache,
                                  TvelSQLConnection* conexao, bool clientDataSet);
// Runs the cursor's query again with new values; the cursor then holds the
// new rows and stands on the first.
TRCT_HOST_API void RefreshSQL(TDataSet& cursor, const std::vector<Variant>& valores, bool manterIndice);
// The cursor's client dataset; raises Exception when it has none.
TRCT_HOST_API TvelClientDataSet& CDS(TDataSet& cursor);
// Releases the cursor the variable holds and leaves it empty; an empty
// variable is accepted.
TRCT_HOST_API void DestruirSQL(TCursor& cursor);

// One read of the payroll database that spans many queries, from
// construction to destruction: the queries of ExecutarSQL and of the
// payroll library meanwhile see one state of the data, and the database's
// read lock is taken once instead of once per query. Reads nest. The read
// ends on the connection it began on, which must outlive it; without a
// default connection there is nothing to hold.
class TRCT_HOST_API TLeituraSQL {
 public:
  TLeituraSQL();
  ~TLeituraSQL();
  TLeituraSQL(const TLeituraSQL&) = delete;
  TLeituraSQL& operator=(const TLeituraSQL&) = delete;

 private:
  struct Conexao;                     // the connection the read was begun on, as the host keeps it
  std::unique_ptr<Conexao> conexao_;  // none without a default connection
};

// The companies of a run in the interval notation of FilterInterval: those
// of the calculation group (0: no group) narrowed by the company selection.
TRCT_HOST_API std::string EmpresasGrupoCalculo(int grupo, const std::string& empresas, bool somenteAtivas);
