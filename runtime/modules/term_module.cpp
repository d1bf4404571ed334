#include "runtime/modules/term_module.h"

#include "host/sysutils.h"

namespace trct {

namespace {

// The one section of a term's definition: the whole page.
constexpr int kTermPage = 1;

// What the pen fills in where the print leaves a blank.
const char* const kBlankAmount = "______________________";
const char* const kBlankPlace = "__________________________________________";
const char* const kBlankDate = "____/____/________";

const std::string& DefinitionText(TermKind kind) {
  return kind == TermKind::Ratification ? BuiltinRatificationTermDefinitionText()
                                        : BuiltinSettlementTermDefinitionText();
}

const char* DefinitionOrigin(TermKind kind) {
  return kind == TermKind::Ratification ? "termo_homologacao.json" : "termo_quitacao.json";
}

std::string OrBlank(const std::string& text, const char* blank) { return text.empty() ? blank : text; }

const SectionDef& TermPage(const ReportDefinition& definition) {
  const SectionDef* page = definition.FindSection(kTermPage);
  if (page == nullptr) {
    throw Exception("O termo \"" + definition.name + "\" não tem a seção " + std::to_string(kTermPage) + ".");
  }
  return *page;
}

}  // namespace

const char* TermModuleName(TermKind kind) {
  return kind == TermKind::Ratification ? kRatificationTermModuleName : kSettlementTermModuleName;
}

TermModule::TermModule(TermKind kind)
    : kind_(kind),
      name_(TermModuleName(kind)),
      definition_(LoadDefinition(DefinitionText(kind), DefinitionOrigin(kind))),
      params_(definition_),
      query_(params_),
      page_(TermPage(definition_)),
      filled_(page_) {}

// A variable the term's definition leaves out (field 31 on the settlement
// term) is simply not printed.
void TermModule::Set(const char* variable, const std::string& text) {
  if (params_.ParamUnCheck(variable) != nullptr) params_.SetValues(variable, text);
}

namespace {

// The fields the term repeats from the form: a variable of the report, or
// a column of the contract's row as the form prints it.
struct RepeatedField {
  const char* variable;  // of the term
  const char* reportVariable;
  const char* column;
  const char* format;
};

constexpr RepeatedField kRepeatedFields[] = {
    // Employer (01, 02) and worker (10, 11, 17 to 20).
    {"T01", "R0", nullptr, ""},
    {"T02", "R1", nullptr, ""},
    {"T10", nullptr, "PISFUNC", ""},
    {"T11", nullptr, "NOMEFUNC", ""},
    {"T17_NUMERO", nullptr, "NUMEROCTPS", ""},
    {"T17_SERIE", nullptr, "SERIECTPS", ""},
    {"T17_UF", nullptr, "SIGLAESTADOCTPS", ""},
    {"T18", nullptr, "CPFFUNC", ""},
    {"T19", nullptr, "DATANASC", "date"},
    {"T20", nullptr, "NomeMae", ""},
    // Contract (22, 24 to 27, 29, 30) and union (31, 32).
    {"T22_CODIGO", nullptr, "Causaafasthomolognet_Codigo", ""},
    {"T22_DESCRICAO", nullptr, "CAUSAAFASTHOMOLOGNET", ""},
    {"T24", nullptr, "DATAADM", "date"},
    {"T25", nullptr, "DataAviso", "date"},
    {"T26", nullptr, "DataResc", "date"},
    {"T27", "RCodigoSaque", nullptr, ""},
    {"T29", "RPensaoJudicialFGTS", nullptr, ""},
    {"T30", nullptr, "CATEGORIA", ""},
    {"T31", "RCodigoEntid", nullptr, ""},
    {"T32", "RNomeEntid", nullptr, ""},
};

}  // namespace

void TermModule::Fill(const TermContract& contract, const TermSettings& settings, const std::string& netValue) {
  for (const RepeatedField& field : kRepeatedFields) {
    Set(field.variable, field.reportVariable != nullptr ? contract.VariableText(field.reportVariable)
                                                        : contract.ColumnText(field.column, field.format));
  }
  // The fixed text, the place and date, and the fields typed for the print.
  const bool netShown = settings.NetValueShown(kind_) && !settings.blankForm;
  Set("T_LIQUIDO", netShown ? OrBlank(netValue, kBlankAmount) : kBlankAmount);
  Set("T_DIA", OrBlank(settings.date, kBlankDate));
  Set("T_LOCAL", OrBlank(settings.place, kBlankPlace));
  Set("T_DATA", OrBlank(settings.date, kBlankDate));
  Set("T154", settings.homologatingBody);
  Set("T156", settings.caixaInformation);
  Set("T_NOMEFUNC", settings.workerNameUnderSignature ? contract.ColumnText("NOMEFUNC", "") : std::string());
  FillLabels();
}

// The page engine prints a label's own text: the labels that carry a
// variable get their filled-in text in the term's own copy of its page,
// kept from one contract to the next so that its objects stay the same
// ones (the engine remembers how it fitted each object's last text).
void TermModule::FillLabels() {
  const std::vector<ObjectDef>& defined = page_.objects;
  for (size_t i = 0; i < defined.size(); ++i) {
    if (defined[i].kind == ObjectDef::Kind::Label) filled_.objects[i].text = LabelText(defined[i].text);
  }
}

// "{NAME}" of a variable of the term becomes its text; anything else in
// braces is left for the page engine (the page number mark).
std::string TermModule::LabelText(const std::string& text) {
  std::string out;
  size_t from = 0;
  while (true) {
    const size_t open = text.find('{', from);
    const size_t close = open == std::string::npos ? std::string::npos : text.find('}', open);
    if (close == std::string::npos) break;
    const std::string name = text.substr(open + 1, close - open - 1);
    out += text.substr(from, open - from);
    out += params_.ParamUnCheck(name) != nullptr ? params_.GetValues(name) : text.substr(open, close - open + 1);
    from = close + 1;
  }
  return out + text.substr(from);
}

void TermModule::PrintReport(PageEngine& engine) {
  engine.EndPage();
  engine.PrintSection(filled_, [this](const ObjectDef& object) {
    return object.variable.empty() ? std::string() : params_.GetValues(object.variable);
  });
}

}  // namespace trct
