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
    throw PanelError("unknown parameter " + Quoted(name) + "; the panel's parameters are: " + known);
  }
  if (item->Definition().editor == EditorKind::Hidden) {
    throw PanelError("the parameter " + Quoted(item->Name()) + " has no editor on the panel");
  }
  if (!item->Controle().Enabled()) {
    throw PanelError("the editor of " + Quoted(item->Name()) + " is disabled");
  }
  return *item;
}

void PanelSession::CheckValue(const ParamItem& item, const std::string& value) const {
  const ParameterDef& def = item.Definition();
  const std::string name = Quoted(def.name);
  if (def.editor == EditorKind::Check) {
    if (value != "0" && value != "1") throw PanelError(name + " takes 1 or 0, not " + Quoted(value));
    return;
  }
  if (def.editor == EditorKind::Combo) {
    for (const auto& option : def.items) {
      if (ComboItemValue(option) == value) return;
    }
    throw PanelError(name + ": " + Quoted(value) + " is not one of its choices");
  }
  if (def.editor == EditorKind::CheckList) {
    for (size_t i = 0; i < value.size(); ++i) {
      const char c = value[i];
      const bool digit = c >= '1' && static_cast<size_t>(c - '0') <= def.items.size();
      if (!digit || value.find(c) != i) {
        throw PanelError(name + ": " + Quoted(value) + " is not a choice of its items (digits 1 to " +
                         std::to_string(def.items.size()) + ", each once)");
      }
    }
    return;
  }
  if (def.type == ParameterType::Integer) {
    const std::string problem = IntegerValueProblem(def, value);
    if (!problem.empty()) throw PanelError(name + " " + problem);
    return;
  }
  if (def.type == ParameterType::Boolean) {
    if (!IsInteger(value)) throw PanelError(name + " takes a whole number, not " + Quoted(value));
    return;
  }
  if (!definition_.dataset) return;
  for (const auto& filter : definition_.dataset->filters) {
    if (!SameText(filter.parameter, def.name) || Trim(value).empty()) continue;
    try {
      ParseIntervalNotation(value);
    } catch (const Exception& e) {
      throw PanelError(def.name + ": " + e.what());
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
  if (list == nullptr) throw PanelError("the parameter " + Quoted(item.Name()) + " has no check list");
  if (index < 0 || index >= list->Count()) {
    throw PanelError(Quoted(item.Name()) + " has no item " + std::to_string(index) + " (items 0 to " +
                     std::to_string(list->Count() - 1) + ")");
  }
  if (!list->ItemEnabled(index)) {
    throw PanelError("item " + std::to_string(index) + " of " + Quoted(item.Name()) + " is disabled");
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
