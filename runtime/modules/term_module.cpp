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

}  // namespace

const char* TermModuleName(TermKind kind) {
  return kind == TermKind::Ratification ? kRatificationTermModuleName : kSettlementTermModuleName;
}

TermModule::TermModule(TermKind kind)
    : kind_(kind),
      name_(TermModuleName(kind)),
      definition_(LoadDefinition(DefinitionText(kind), DefinitionOrigin(kind))),
      params_(definition_),
      query_(params_) {}

// A variable the term's definition leaves out (field 31 on the settlement
// term) is simply not printed.
void TermModule::Set(const char* variable, const std::string& text) {
  if (params_.ParamUnCheck(variable) != nullptr) params_.SetValues(variable, text);
}

void TermModule::Fill(const TermContract& contract, const TermSettings& settings, const std::string& netValue) {
  // Employer (01, 02) and worker (10, 11, 17 to 20), as on the form.
  Set("T01", contract.VariableText("R0"));
  Set("T02", contract.VariableText("R1"));
  Set("T10", contract.ColumnText("PISFUNC", ""));
  Set("T11", contract.ColumnText("NOMEFUNC", ""));
  Set("T17_NUMERO", contract.ColumnText("NUMEROCTPS", ""));
  Set("T17_SERIE", contract.ColumnText("SERIECTPS", ""));
  Set("T17_UF", contract.ColumnText("SIGLAESTADOCTPS", ""));
  Set("T18", contract.ColumnText("CPFFUNC", ""));
  Set("T19", contract.ColumnText("DATANASC", "date"));
  Set("T20", contract.ColumnText("NomeMae", ""));
  // Contract (22, 24 to 27, 29, 30) and union (31, 32).
  Set("T22_CODIGO", contract.ColumnText("Causaafasthomolognet_Codigo", ""));
  Set("T22_DESCRICAO", contract.ColumnText("CAUSAAFASTHOMOLOGNET", ""));
  Set("T24", contract.ColumnText("DATAADM", "date"));
  Set("T25", contract.ColumnText("DataAviso", "date"));
  Set("T26", contract.ColumnText("DataResc", "date"));
  Set("T27", contract.VariableText("RCodigoSaque"));
  Set("T29", contract.VariableText("RPensaoJudicialFGTS"));
  Set("T30", contract.ColumnText("CATEGORIA", ""));
  Set("T31", contract.VariableText("RCodigoEntid"));
  Set("T32", contract.VariableText("RNomeEntid"));
  // The fixed text, the place and date, and the fields typed for the print.
  const bool netShown = settings.NetValueShown(kind_) && !settings.blankForm;
  Set("T_LIQUIDO", netShown ? OrBlank(netValue, kBlankAmount) : kBlankAmount);
  Set("T_DIA", OrBlank(settings.date, kBlankDate));
  Set("T_LOCAL", OrBlank(settings.place, kBlankPlace));
  Set("T_DATA", OrBlank(settings.date, kBlankDate));
  Set("T154", settings.homologatingBody);
  Set("T156", settings.caixaInformation);
  Set("T_NOMEFUNC", settings.workerNameUnderSignature ? contract.ColumnText("NOMEFUNC", "") : std::string());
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
  const SectionDef* page = definition_.FindSection(kTermPage);
  if (page == nullptr)
    throw Exception("O termo \"" + definition_.name + "\" não tem a seção " + std::to_string(kTermPage) + ".");
  // The page engine prints a label's own text: the labels that carry a
  // variable are given their filled-in text in a copy of the section.
  SectionDef filled = *page;
  for (ObjectDef& object : filled.objects) {
    if (object.kind == ObjectDef::Kind::Label) object.text = LabelText(object.text);
  }
  engine.EndPage();
  engine.PrintSection(filled, [this](const ObjectDef& object) {
    return object.variable.empty() ? std::string() : params_.GetValues(object.variable);
  });
}

}  // namespace trct
