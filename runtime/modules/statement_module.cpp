/*
 * Prints the statement of a contract's simulated termination into a page engine that may already
 * hold another report's pages. PrintReport takes the contract from the module's parameters,
 * queries the header and the events, and prints the events in groups followed by the totals.
 * Values reach the page through the parameters: they are set under D_ names, and Print gives the
 * engine a callback that reads them through ObjectText. Parameters must therefore be set before
 * the section showing them is printed. Summed amounts stay in whole cents until Money turns them
 * into text.
 */
#include "runtime/modules/statement_module.h"

#include <cmath>
#include <optional>
#include <vector>

#include "host/sysutils.h"
#include "host/velutil.h"
#include "runtime/data/database.h"
#include "runtime/modules/module_registry.h"
#include "runtime/payroll/whole_cents.h"

namespace trct {

namespace {

// Sections of the statement definition.
constexpr int kHeading = 1;
constexpr int kColumnCaptions = 2;
constexpr int kEventRow = 3;
constexpr int kTotals = 4;
// Has the highest number but is printed first in a group, before the column captions.
constexpr int kGroupHeading = 5;

// Only the first row is used, so with several simulated terminations the one lowest in
// COMPLEMENTAR supplies the name and date. The columns are read by position.
const char* const kHeaderSql =
    "SELECT EM.NOMEEMPRESA, F.NOMEFUNC, RS.DATARESC FROM RESCISAO RS "
    "JOIN FUNCCONTR F ON F.CODIGOEMPRESA = RS.CODIGOEMPRESA AND F.CODIGOFUNCCONTR = RS.CODIGOFUNCCONTR "
    "JOIN EMPRESA EM ON EM.CODIGOEMPRESA = RS.CODIGOEMPRESA "
    "WHERE RS.CODIGOEMPRESA = :pCodigoEmpresa AND RS.CODIGOFUNCCONTR = :pCodigoFuncContr AND RS.SIMULADA = 1 "
    "ORDER BY RS.COMPLEMENTAR";

// Columns are read by index, so their order is fixed; two of them are called REFEREVENTO, the
// event's quantity at 2 and the kind of that quantity at 6. The join includes COMPLEMENTAR so that
// an event counts only if its own termination is simulated.
const char* const kEventsSql =
    "SELECT R.CODIGOEVENTO, E.DESCREVENTO, R.REFEREVENTO, R.BASEEVENTO, R.VALOREVENTO, E.TIPOEVENTO, "
    "E.REFEREVENTO "
    "FROM RESCISAOEVENTO R JOIN EVENTO E ON E.CODIGOEVENTO = R.CODIGOEVENTO "
    "JOIN RESCISAO RS ON RS.CODIGOEMPRESA = R.CODIGOEMPRESA AND RS.CODIGOFUNCCONTR = R.CODIGOFUNCCONTR "
    "AND RS.COMPLEMENTAR = R.COMPLEMENTAR "
    "WHERE R.CODIGOEMPRESA = :pCodigoEmpresa AND R.CODIGOFUNCCONTR = :pCodigoFuncContr AND RS.SIMULADA = 1 "
    "ORDER BY R.COMPLEMENTAR, R.CODIGOEVENTO";

// Kinds of payroll event (EVENTO.TIPOEVENTO).
constexpr int64_t kEarning = 1;
// A kind other than these two, or a null one read as 0, puts the event in the informative group
// and outside the totals.
constexpr int64_t kDeduction = 3;

// The kind of an event row (its sixth column), read in place.
int64_t EventKind(const std::vector<Variant>& row) { return row[5].IsNull() ? 0 : row[5].AsInt64(); }

// The statement's totals are sums of whole cents, each step checked: past
// exact cents the statement would print another amount (or, in int64_t, wrap
// round), so it is refused naming the contract.
class Totals {
 public:
  Totals(int32_t company, int32_t contract) : company_(company), contract_(contract) {}

  // A null amount counts as zero, while one that AmountInCents cannot give in cents stops the
  // statement.
  int64_t Cents(const Variant& value) const {
    if (value.IsNull()) return 0;
    const std::optional<int64_t> cents = AmountInCents(value.AsDouble());
    if (!cents) Refuse("o valor de um evento passa");
    return *cents;
  }
  // Also takes negative cents, which is how the net amount is formed from the deductions.
  int64_t Add(int64_t total, int64_t cents) const {
    const std::optional<int64_t> sum = AddCents(total, cents);
    if (!sum) Refuse("a soma dos valores passa");
    return *sum;
  }

 private:
  // Being noreturn, it lets the callers dereference their optional right after the check. The
  // argument is the start of a phrase that the limit in the message completes.
  [[noreturn]] void Refuse(const std::string& what) const {
    throw Exception("Demonstrativo da empresa " + std::to_string(company_) + ", contrato " + std::to_string(contract_) +
                    ": " + what + " de 9.999.999.999.999,99, o limite dos valores exatos ao centavo.");
  }

  int32_t company_;
  int32_t contract_;
};

// The division by 100 happens only here, so no binary fraction enters the sums: 175050 cents are
// formatted as 1750.50.
std::string Money(int64_t cents) { return FormatFloat("#,##0.00", static_cast<double>(cents) / 100.0); }

// Kind of an event's quantity (EVENTO.REFEREVENTO): hours are kept in minutes.
constexpr int64_t kQuantityInHours = 1;

// A null quantity prints as blank, not as zero. Hours are rounded to the whole minute first, so
// 89.6 is shown as 90 minutes; a null kind is treated as a plain number with two decimals.
std::string Quantity(const Variant& value, const Variant& kind) {
  if (value.IsNull()) return "";
  if (!kind.IsNull() && kind.AsInt64() == kQuantityInHours) {
    return ConverteMinutoEmHoraStr(static_cast<int32_t>(std::llround(value.AsDouble())), false, "%h:%mm", false);
  }
  return FormatFloat("#,##0.00", value.AsDouble());
}

int32_t ContractKey(ParamCollection& params, const char* name) {
  const std::string text = Trim(params.GetValues(name));
  // The default of -1 makes the one test below refuse empty, non-numeric and negative text alike;
  // zero is accepted.
  const int32_t value = StrToIntDef(text, -1);
  if (value < 0) {
    throw Exception("O demonstrativo da rescisão precisa de um código em " + std::string(name) + ", não de \"" + text +
                    "\".");
  }
  return value;
}

}  // namespace

// The parameters are built from the definition and the query from the parameters, so the class
// must declare the three members in this order: C++ initialises by declaration, not by this list.
StatementModule::StatementModule()
    : definition_(LoadDefinition(BuiltinStatementDefinitionText(), "demonstrativo.json")),
      params_(definition_),
      query_(params_) {}

const SectionDef& StatementModule::Section(int section) const {
  const SectionDef* def = definition_.FindSection(section);
  if (def == nullptr) throw Exception("O demonstrativo não tem a seção " + std::to_string(section) + ".");
  return *def;
}

// A label shows its fixed text; another object shows the current value of its variable, or nothing
// when it names none.
std::string StatementModule::ObjectText(const ObjectDef& object) {
  if (object.kind == ObjectDef::Kind::Label) return object.text;
  return object.variable.empty() ? std::string() : params_.GetValues(object.variable);
}

void StatementModule::Print(int section, PageEngine& engine) {
  engine.PrintSection(Section(section), [this](const ObjectDef& object) { return ObjectText(object); });
}

// The statement's own running head heads its continuation pages while it
// prints; the report's comes back afterwards, however the print ends.
class StatementModule::HeadScope {
 public:
  HeadScope(StatementModule& module, PageEngine& engine) : engine_(engine) {
    // Stays empty when the definition has no running head, and is still installed, so that the
    // report's own head does not appear on the statement's pages.
    std::optional<RunningHead> head;
    if (module.definition_.runningHead) {
      head = RunningHead{module.Section(*module.definition_.runningHead),
                         [&module](const ObjectDef& object) { return module.ObjectText(object); }};
    }
    previous_ = engine_.SetRunningHead(std::move(head));
  }
  // Runs on an exception too, so an event refused halfway does not leave the statement's head in
  // the report's engine.
  ~HeadScope() { engine_.SetRunningHead(std::move(previous_)); }
  HeadScope(const HeadScope&) = delete;
  HeadScope& operator=(const HeadScope&) = delete;

 private:
  PageEngine& engine_;
  std::optional<RunningHead> previous_;
};

// The keys are checked and both queries run before the engine is touched, so a failure there
// leaves the pages as they were. A refused amount, in contrast, stops the print partway.
void StatementModule::PrintReport(PageEngine& engine) {
  const int32_t company = ContractKey(params_, "pCodigoEmpresa");
  const int32_t contract = ContractKey(params_, "pCodigoFuncContr");
  Database& db = DefaultDatabase();
  const std::vector<Variant> keys = {Variant(company), Variant(contract)};
  const QueryResult header = db.Query(kHeaderSql, keys);
  const QueryResult events = db.Query(kEventsSql, keys);

  // Without a header row the name and date are blank and the statement still prints. They are set
  // even then, because the parameters outlive one print and would show the previous contract.
  params_.SetValues("D_EMPRESA", std::to_string(company) + " - " +
                                     (header.rows.empty() ? std::string() : header.rows[0][0].AsString()));
  params_.SetValues("D_CONTRATO", std::to_string(contract));
  params_.SetValues("D_NOME", header.rows.empty() ? std::string() : header.rows[0][1].AsString());
  params_.SetValues("D_DATARESC", header.rows.empty() || header.rows[0][2].IsNull()
                                      ? std::string()
                                      : DateToStrBr(header.rows[0][2].AsDouble()));
  const HeadScope head(*this, engine);
  // Closes the page the report was on, so that the heading starts a new one.
  engine.EndPage();
  Print(kHeading, engine);

  struct Group {
    const char* title;
    bool (*takes)(int64_t);
  };
  // The three tests cover every kind without overlap, so each event is printed exactly once. The
  // lambdas capture nothing, which lets them convert to the plain function pointer.
  const Group groups[] = {
      {"PROVENTOS", [](int64_t kind) { return kind == kEarning; }},
      {"DESCONTOS", [](int64_t kind) { return kind == kDeduction; }},
      {"INFORMATIVOS (fora dos totais)", [](int64_t kind) { return kind != kEarning && kind != kDeduction; }},
  };
  const Totals totals(company, contract);
  int64_t earnings = 0;
  int64_t deductions = 0;
  for (const auto& group : groups) {
    // Points into the query result, which is not changed while the groups print; the order of the
    // query is kept within a group.
    std::vector<const std::vector<Variant>*> rows;
    for (const auto& row : events.rows) {
      if (group.takes(EventKind(row))) rows.push_back(&row);
    }
    // A group without events gets neither heading nor captions.
    if (rows.empty()) continue;
    params_.SetValues("D_GRUPO", group.title);
    Print(kGroupHeading, engine);
    Print(kColumnCaptions, engine);
    for (const auto* row : rows) {
      const int64_t kind = EventKind(*row);
      const int64_t value = totals.Cents((*row)[4]);
      // Summed while printing: earnings of 150000 and 25050 cents bring the total to 175050.
      // Informative values reach neither sum.
      if (kind == kEarning) earnings = totals.Add(earnings, value);
      if (kind == kDeduction) deductions = totals.Add(deductions, value);
      params_.SetValues("D_CODIGO", (*row)[0].AsString());
      params_.SetValues("D_DESCRICAO", (*row)[1].AsString());
      params_.SetValues("D_REFERENCIA", Quantity((*row)[2], (*row)[6]));
      params_.SetValues("D_BASE", (*row)[3].IsNull() ? std::string() : FormatFloat("#,##0.00", (*row)[3].AsDouble()));
      // Informative events show their value in the first column, under their own heading.
      params_.SetValues("D_PROVENTO", kind != kDeduction ? Money(value) : std::string());
      // Both amount columns are set for each row, one of them to blank; otherwise the amount of an
      // earlier row would still be in the parameter and print again.
      params_.SetValues("D_DESCONTO", kind == kDeduction ? Money(value) : std::string());
      Print(kEventRow, engine);
    }
  }
  params_.SetValues("D_TOTALPROV", Money(earnings));
  params_.SetValues("D_TOTALDESC", Money(deductions));
  // Earnings of 300000 cents less deductions of 45050 leave 254950, formatted from 2549.50. The
  // net is negative when deductions are larger, and all three totals are zero without events.
  params_.SetValues("D_LIQUIDO", Money(totals.Add(earnings, -deductions)));
  Print(kTotals, engine);
}

void RegisterStatementModule() {
  // The definition is loaded when the factory runs, on the module's first use, not at
  // registration. The tag is ignored.
  RegisterModuleFactory(kStatementModuleName, [](const std::string&) { return std::make_unique<StatementModule>(); });
}

}  // namespace trct
