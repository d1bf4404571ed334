#include "app/panel_session.h"

#include <charconv>

#include "host/sysutils.h"
#include "runtime/payroll/interval_notation.h"

namespace trct {

namespace {

const char* KindName(EditorKind kind) {
  switch (kind) {
    case EditorKind::Edit: return "edit";
    case EditorKind::Check: return "check";
    case EditorKind::Combo: return "combo";
    case EditorKind::CheckList: return "checklist";
    case EditorKind::Hidden: return "hidden";
  }
  return "edit";
}

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Text: return "text";
    case ParameterType::Integer: return "integer";
    case ParameterType::Boolean: return "boolean";
    case ParameterType::List: return "list";
  }
  return "text";
}

bool IsInteger(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// How the clerk knows the field: its label, or its name when it has none.
std::string Label(const ParameterDef& def) { return Quoted(def.label.empty() ? def.name : def.label); }

std::string IntegerProblem(const ParameterDef& def, const std::string& value) {
  if (IntegerValueProblem(def, value).empty()) return {};
  std::string range;
  if (def.minimum && def.maximum) {
    range = " de " + std::to_string(*def.minimum) + " a " + std::to_string(*def.maximum);
  } else if (def.minimum) {
    range = " a partir de " + std::to_string(*def.minimum);
  } else if (def.maximum) {
    range = " até " + std::to_string(*def.maximum);
  }
  return Label(def) + " aceita um número inteiro" + range + ", não " + Quoted(value) + ".";
}

}  // namespace

std::string ComboItemValue(const std::string& item) {
  const auto dash = item.find(" - ");
  return Trim(dash == std::string::npos ? item : item.substr(0, dash));
}

PanelSession::PanelSession(const ReportDefinition& definition, const TvelrwBaseDllClass& reportClass)
    : definition_(definition), report_(std::make_unique<ReportObject>(definition)) {
  // The instance sees the report's main dataset from its construction on.
  report_->OpenDataSet();
  instance_ = reportClass.Create(*report_);
  ParamCollection& params = report_->Params();
  params.SetOnEditorChange([this](TvelpqParamItem& item) { instance_->DoParamChange(nullptr, item); });
  instance_->AntesConfigurar(nullptr);
  instance_->DepoisConfigurar(nullptr);
  for (const auto& p : definition_.parameters) {
    firstEvents_.push_back(p.name);
    instance_->DoParamChange(nullptr, params.Item(p.name));
  }
}

PanelSession::~PanelSession() {
  report_->Params().SetOnEditorChange(nullptr);
  instance_.reset();
}

ParamItem& PanelSession::Editable(const std::string& name) {
  ParamItem* item = nullptr;
  try {
    item = report_->Params().Find(name);
  } catch (const Exception&) {
    item = nullptr;  // a name no parameter can have (too long)
  }
  if (item == nullptr || item->IsVariable()) {
    std::string known;
    for (const auto& p : definition_.parameters) {
      if (p.editor != EditorKind::Hidden) known += (known.empty() ? "" : ", ") + p.name;
    }
    throw PanelError({}, "O painel não tem o parâmetro " + Quoted(name) + "; os parâmetros do painel são: " + known +
                             ".");
  }
  if (item->Definition().editor == EditorKind::Hidden) {
    throw PanelError({}, "O parâmetro " + Quoted(item->Name()) + " não tem campo no painel.");
  }
  if (!item->Controle().Enabled()) {
    throw PanelError(item->Name(), "O campo " + Label(item->Definition()) + " está desabilitado.");
  }
  return *item;
}

void PanelSession::CheckValue(const ParamItem& item, const std::string& value) const {
  const ParameterDef& def = item.Definition();
  const std::string name = Label(def);
  const auto refuse = [&def](const std::string& message) { throw PanelError(def.name, message); };
  if (def.editor == EditorKind::Check) {
    if (value != "0" && value != "1") refuse(name + " aceita 1 ou 0, não " + Quoted(value) + ".");
    return;
  }
  if (def.editor == EditorKind::Combo) {
    for (const auto& option : def.items) {
      if (ComboItemValue(option) == value) return;
    }
    refuse(name + ": " + Quoted(value) + " não é uma das opções.");
  }
  if (def.editor == EditorKind::CheckList) {
    for (size_t i = 0; i < value.size(); ++i) {
      const char c = value[i];
      const bool digit = c >= '1' && static_cast<size_t>(c - '0') <= def.items.size();
      if (!digit || value.find(c) != i) {
        refuse(name + ": " + Quoted(value) + " não é uma escolha dos seus itens (algarismos de 1 a " +
               std::to_string(def.items.size()) + ", cada um uma vez).");
      }
    }
    return;
  }
  if (def.type == ParameterType::Integer) {
    const std::string problem = IntegerProblem(def, value);
    if (!problem.empty()) refuse(problem);
    return;
  }
  if (def.type == ParameterType::Boolean) {
    if (!IsInteger(value)) refuse(name + " aceita um número inteiro, não " + Quoted(value) + ".");
    return;
  }
  if (!definition_.dataset) return;
  for (const auto& filter : definition_.dataset->filters) {
    if (!SameText(filter.parameter, def.name) || Trim(value).empty()) continue;
    try {
      ParseIntervalNotation(value);
    } catch (const Exception& e) {
      refuse(name + ": " + e.what());
    }
  }
}

void PanelSession::SetValue(const std::string& name, const std::string& value) {
  ParamItem& item = Editable(name);
  CheckValue(item, value);
  TvelFraControle& editor = item.Controle();
  if (item.Definition().type == ParameterType::Integer) editor.SetAsInteger(std::stoi(value));
  else editor.SetAsString(value);
}

void PanelSession::SetItem(const std::string& name, int index, bool ticked) {
  ParamItem& item = Editable(name);
  TCheckListBox* list = item.Controle().CheckList();
  const std::string label = Label(item.Definition());
  if (list == nullptr) throw PanelError(item.Name(), "O campo " + label + " não é uma lista de itens.");
  if (index < 0 || index >= list->Count()) {
    throw PanelError(item.Name(), label + " não tem o item " + std::to_string(index) + " (itens de 0 a " +
                                      std::to_string(list->Count() - 1) + ").");
  }
  if (!list->ItemEnabled(index)) {
    throw PanelError(item.Name(), "O item " + std::to_string(index + 1) + " de " + label + " está desabilitado.");
  }
  list->SetChecked(index, ticked);
}

nlohmann::json PanelSession::State() {
  nlohmann::json editors = nlohmann::json::array();
  for (const auto& p : definition_.parameters) {
    ParamItem& item = report_->Params().Item(p.name);
    TvelFraControle& editor = item.Controle();
    nlohmann::json e = {{"name", p.name},
                        {"label", p.label},
                        {"kind", KindName(p.editor)},
                        {"type", TypeName(p.type)},
                        {"hidden", p.editor == EditorKind::Hidden},
                        {"enabled", editor.Enabled()},
                        {"value", editor.GetAsString()}};
    if (p.editor == EditorKind::Combo) {
      nlohmann::json items = nlohmann::json::array();
      for (const auto& option : p.items) items.push_back({{"value", ComboItemValue(option)}, {"label", option}});
      e["items"] = items;
    }
    if (TCheckListBox* list = editor.CheckList()) {
      nlohmann::json items = nlohmann::json::array();
      for (int i = 0; i < list->Count(); ++i) {
        const auto position = static_cast<size_t>(i);
        items.push_back({{"label", position < p.items.size() ? p.items[position] : std::to_string(i + 1)},
                         {"checked", list->Checked(i)},
                         {"enabled", list->ItemEnabled(i)}});
      }
      e["items"] = items;
    }
    editors.push_back(e);
  }
  return {{"editors", editors}, {"firstEvents", firstEvents_}};
}

std::vector<std::pair<std::string, std::string>> PanelSession::Values() {
  std::vector<std::pair<std::string, std::string>> values;
  for (const auto& p : definition_.parameters) values.emplace_back(p.name, report_->Params().GetValues(p.name));
  return values;
}

}  // namespace trct
