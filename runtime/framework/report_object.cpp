/*
 * Carries out the plug-in's calls on a report: it opens the contract list, prints numbered
 * sections into the page engine and works out the text of each object. Parameters come first,
 * because OpenDataSet builds its filter from them. Printing then reads the variables and the
 * dataset's current row at the moment of the call, so the same section gives another form once the
 * dataset has moved. The trace, when on, records these calls as they arrive.
 */
#include "runtime/framework/report_object.h"

#include "host/sysutils.h"
#include "host/velutilinclusao.h"
#include "runtime/data/client_dataset.h"
#include "runtime/framework/host_shell.h"
#include "runtime/modules/report_module.h"
#include "runtime/modules/statement_module.h"
#include "runtime/modules/termination_terms.h"
#include "runtime/trace/trace.h"

TvelrwReport::~TvelrwReport() = default;

namespace trct {

namespace {

// The report variables each form section shows, as the trace lists them.
const std::vector<std::string>& TracedVariables(int section) {
  static const std::vector<std::string> none;
  static const std::vector<std::string> identification = {
      "R0", "R1", "RCodigoEntid", "RNomeEntid", "RCodigoSaque", "RPensaoJudicial", "RPensaoJudicialFGTS"};
  static const std::vector<std::string> heading = {"CAB1", "CAB2", "CAB3"};
  static const std::vector<std::string> grid = {"C1", "C2", "C3", "C4", "C5", "C6"};
  switch (section) {
    case 8:
      return identification;
    case 9:
      return heading;
    case 10:
    case 11:
      return grid;
    // Other sections are still traced, with an empty set of variables.
    default:
      return none;
  }
}

// The alignment arrives as the text of its constant; an unknown one stops the print instead of
// falling back to a default.
Align AlignmentOf(const Variant& value) {
  const std::string text = value.AsString();
  if (text == "velpqaLeftJustify") return Align::Left;
  if (text == "velpqaCenter") return Align::Center;
  if (text == "velpqaRightJustify") return Align::Right;
  throw Exception("Alinhamento \"" + text + "\" desconhecido.");
}

// Booleans stay booleans in the trace; other values, numbers included, go in as text.
TraceRecord TraceValue(const Variant& value) {
  if (value.kind() == Variant::Kind::Boolean) return value.AsBoolean();
  return value.AsString();
}

// A dataset not yet open, an empty list, a missing column and a null value all give null, so
// tracing a blank form does not fail.
TraceRecord RowKey(TDataSet* dataset, const char* column) {
  if (dataset == nullptr || dataset->IsEmpty()) return nullptr;
  TField* field = dataset->FindField(column);
  if (field == nullptr || field->IsNull()) return nullptr;
  return field->AsInteger();
}

}  // namespace

// params_ and engine_ are built from the member definition_, since the argument has already been
// moved from; definition_ must therefore be declared before them.
ReportObject::ReportObject(ReportDefinition definition)
    : definition_(std::move(definition)),
      params_(std::make_unique<ParamCollection>(definition_)),
      engine_(definition_.page, &measurer_) {
  // The callbacks capture this, so the object must stay at one address while the engine is in use.
  engine_.SetDocumentNamer([this] { return CurrentDocument(); });
  if (definition_.runningHead) {
    // Section throws for a number the definition lacks, so a wrong running head fails here, before
    // any printing.
    engine_.SetRunningHead(
        RunningHead{Section(*definition_.runningHead), [this](const ObjectDef& object) { return ObjectText(object); }});
  }
  // Comes last: if an earlier step throws, the destructor does not run and no handle is left
  // registered.
  handle_ = RegistrarObjeto(*this);
}

ReportObject::~ReportObject() { LiberarObjeto(handle_); }

TvelClientDataSet& ReportObject::DataSet() {
  if (!dataset_) throw Exception("O conjunto de dados do relatório não está aberto.");
  return CDS(*dataset_);
}

// Joins one condition for each filter that has a selection; a filter without one leaves its column
// unrestricted.
std::string ReportObject::SelectionFilter() {
  std::string filter;
  for (const auto& f : definition_.dataset->filters) {
    // Trimmed so that a parameter holding only blanks counts as no selection.
    std::string selection = Trim(params_->GetValues(f.parameter));
    if (f.kind == DatasetFilterDef::Kind::Companies) {
      const int group = f.groupParameter.empty() ? 0 : params_->Param(f.groupParameter).GetAsInteger();
      // The group, 0 when the filter names no group parameter, and the typed companies together
      // give the final selection, which is tested for emptiness only after this.
      selection = Trim(EmpresasGrupoCalculo(group, selection, true));
    }
    if (!selection.empty()) {
      filter += FilterInterval({f.column}, selection, {TvelpqTypeInclusionExV::Inteiro}, true, 0);
    }
  }
  return filter;
}

void ReportObject::OpenDataSet(std::optional<RowSlice> slice) {
  if (!definition_.dataset) throw Exception("A definição \"" + definition_.name + "\" não tem conjunto de dados.");
  // Works on a copy, so the definition keeps its marker and the list can be opened again with
  // other parameters.
  std::string sql = definition_.dataset->sql;
  // The statement must contain the marker: without it find gives npos and replace throws
  // out_of_range. Only the first one is filled in.
  sql.replace(sql.find("%s"), 2, SelectionFilter());
  if (slice) {
    // The old dataset goes before the slice database it may have been built on is replaced.
    dataset_.reset();
    slicing_ = std::make_unique<RowSliceDatabase>(DefaultDatabase(), *slice);
    // This dataset refers to slicing_, which must live at least as long.
    dataset_ = std::make_unique<ClientDataSet>(*slicing_, sql, std::vector<Variant>{});
  } else {
    dataset_ = ExecutarSQL(sql, std::vector<Variant>{}, true, false, -1, "", nullptr, true);
  }
  dynamic_cast<ClientDataSet&>(*dataset_).SetDisplayLabels(definition_.dataset->labels);
  // Checked right after opening, so a wrong column name is reported before the first page is
  // printed.
  CheckShownColumns();
}

// Looks through every section of the definition, including those this run may never print.
void ReportObject::CheckShownColumns() const {
  for (const auto& [number, section] : definition_.sections) {
    for (const auto& object : section.objects) {
      if (!object.column.empty() && dataset_->FindField(object.column) == nullptr) {
        throw Exception("A seção " + std::to_string(number) + " mostra a coluna \"" + object.column +
                        "\", que o conjunto de dados do relatório não tem.");
      }
    }
  }
}

const SectionDef& ReportObject::Section(int numero) const {
  const SectionDef* section = definition_.FindSection(numero);
  if (section == nullptr) {
    throw Exception("A definição do relatório não tem a seção " + std::to_string(numero) + ".");
  }
  return *section;
}

// Searches all sections and returns the first object of that name, open to change, in the report's
// own copy of the definition.
ObjectDef& ReportObject::Object(const std::string& nome) {
  for (auto& [number, section] : definition_.sections) {
    for (auto& object : section.objects) {
      if (object.name == nome) return object;
    }
  }
  throw Exception("A definição do relatório não tem o objeto \"" + nome + "\".");
}

void ReportObject::MsgConfigurar(const std::vector<std::string>& titulos) { frame_.Configurar(titulos); }

void ReportObject::SetCSLIsPageEnd(bool value) {
  Trace("page_end");
  // A false value is traced but ends no page.
  if (value) engine_.EndPage();
}

void ReportObject::EndOfPage() {
  Trace("end_of_page");
  // The report ends a page when a form's table goes on overleaf: the next
  // page continues the same copy of the form.
  engine_.EndPageWithinPaper();
}

// Takes a flat list of pairs, section number then how many times it is to be printed. For {8, 1,
// 10, 3}, with heights of 40 and 12, the engine is asked whether 40 + 36 = 76 fits.
bool ReportObject::CanPrintSection(const std::vector<int>& secoes) {
  if (secoes.size() % 2 != 0) throw Exception("CanPrintSection: lista de seções incompleta.");
  double height = 0;
  for (size_t i = 0; i < secoes.size(); i += 2) {
    if (secoes[i + 1] < 1)
      throw Exception("CanPrintSection: quantidade inválida para a seção " + std::to_string(secoes[i]) + ".");
    height += Section(secoes[i]).height * secoes[i + 1];
  }
  return engine_.Fits(height);
}

void ReportObject::TraceSection(int numero) const {
  // Leaves early because this runs for every section printed.
  if (!TraceOn()) return;
  TraceRecord vars = TraceRecord::object();
  for (const auto& name : TracedVariables(numero)) {
    // A variable the report does not define is left out, rather than traced as empty.
    if (TvelpqParamItem* item = params_->ParamUnCheck(name)) vars[name] = item->GetAsString();
  }
  Trace("section", {{"n", numero},
                    {"company", RowKey(dataset_.get(), "CODIGOEMPRESA")},
                    {"contract", RowKey(dataset_.get(), "CodigoFuncContr")},
                    {"vars", std::move(vars)}});
}

// A label gives its fixed text; otherwise a variable takes precedence over a column. A column
// without a row or with a null value gives an empty text, which lets a blank form be printed.
std::string ReportObject::ObjectText(const ObjectDef& object) const {
  if (object.kind == ObjectDef::Kind::Label) return object.text;
  if (!object.variable.empty()) return params_->GetValues(object.variable);
  if (object.column.empty() || !dataset_ || dataset_->IsEmpty()) return "";
  const TField& field = dataset_->FieldByName(object.column);
  if (field.IsNull()) return "";
  if (object.format == "date") return DateToStrBr(field.AsDateTime());
  if (object.format == "money") return FormatFloat("#,##0.00", field.AsFloat());
  // An unknown format is not an error; the field's plain text is used.
  return field.AsString();
}

// Gives an empty text for a variable the report does not define, so callers need not check first.
std::string ReportObject::VariableText(const std::string& name) const {
  return params_->ParamUnCheck(name) != nullptr ? params_->GetValues(name) : std::string();
}

// Reduces a closed or empty dataset, a missing column and a null value to one answer, nullptr, for
// the three column readers below.
const TField* ReportObject::CurrentField(const std::string& column) const {
  if (!dataset_ || dataset_->IsEmpty()) return nullptr;
  const TField* field = dataset_->FindField(column);
  return field == nullptr || field->IsNull() ? nullptr : field;
}

// Goes through a temporary object so that the text follows the same format rules as a printed
// field.
std::string ReportObject::ColumnText(const std::string& column, const std::string& format) const {
  ObjectDef field;
  field.kind = ObjectDef::Kind::Field;
  field.column = column;
  field.format = format;
  return CurrentField(column) != nullptr ? ObjectText(field) : std::string();
}

std::optional<TDateTime> ReportObject::ColumnDate(const std::string& column) const {
  const TField* field = CurrentField(column);
  if (field == nullptr) return std::nullopt;
  return field->AsDateTime();
}

// No value stays distinct from a stored 0.
std::optional<int64_t> ReportObject::ColumnInteger(const std::string& column) const {
  const TField* field = CurrentField(column);
  if (field == nullptr) return std::nullopt;
  return field->AsInteger();
}

void ReportObject::StreamPages(PageSink sink) { engine_.SetPageSink(std::move(sink)); }

// The contract the dataset is on; a page printed before the dataset is open
// (a blank form) belongs to no contract.
std::string ReportObject::CurrentDocument() const {
  if (!dataset_ || dataset_->IsEmpty()) return "";
  const TField* company = dataset_->FindField("CODIGOEMPRESA");
  const TField* contract = dataset_->FindField("CODIGOFUNCCONTR");
  if (company == nullptr || contract == nullptr) return "";
  // Company 1 and contract 250 give "1-250".
  return company->AsString() + "-" + contract->AsString();
}

// The section is looked up first, so an unknown number throws before anything is traced or
// printed.
void ReportObject::PrintSection(int numero) {
  const SectionDef& section = Section(numero);
  TraceSection(numero);
  engine_.PrintSection(section, [this](const ObjectDef& object) { return ObjectText(object); });
}

// Changes the definition that PrintSection reads, so the new value applies to sections printed
// from now on and lasts until it is set again. Property names are compared without regard to case.
void ReportObject::ObjProperty(const std::string& objeto, const std::string& propriedade, const Variant& valor) {
  Trace("property", {{"object", objeto}, {"property", propriedade}, {"value", TraceValue(valor)}});
  ObjectDef& object = Object(objeto);
  if (SameText(propriedade, "Alignment")) {
    object.align = AlignmentOf(valor);
  } else if (SameText(propriedade, "Enabled")) {
    object.enabled = valor.AsBoolean();
  } else {
    throw Exception("Propriedade \"" + propriedade + "\" do objeto \"" + objeto + "\" não suportada.");
  }
}

bool ReportObject::ShowProgress(int posicao, int total) {
  Trace("progress", {{"position", posicao}, {"total", total}});
  // The shell is looked up on each call, so the one installed for the run answers; true asks the
  // plug-in to stop.
  return Shell().progress(posicao, total);
}

// Prints the module through the report's own engine, so its pages join the same sequence as the
// forms.
void ReportObject::PrintModule(TvelDMReport& modulo) {
  // The terms must come before PrintReport, so that they precede the statement's pages.
  if (SameText(modulo.Nome(), kStatementModuleName)) PrintTerminationTerms(*params_, *this, engine_);
  if (TraceOn()) {
    TraceRecord params = TraceRecord::object();
    for (const char* name : {"pEmpresaAtiva", "pCodigoEmpresa", "pCodigoFuncContr"}) {
      TvelpqParamItem* item = modulo.PowerQuery().GetParams().ParamUnCheck(name);
      // A missing parameter is traced as empty text, which keeps the same three keys in every
      // record.
      params[name] = item != nullptr ? item->GetAsString() : std::string();
    }
    Trace("statement", {{"params", std::move(params)}});
  }
  auto* printable = dynamic_cast<ReportModule*>(&modulo);
  if (printable == nullptr) throw Exception("O módulo \"" + modulo.Nome() + "\" não tem relatório para imprimir.");
  printable->PrintReport(engine_);
}

}  // namespace trct
