/*
 * Turns edits that arrive as text or as item ticks into writes on the report's parameter editors,
 * and reads the result back. Both kinds of edit pass through Editable first, which finds the
 * parameter or refuses it before anything is written; text then goes through CheckedValue. A write
 * can reach the plug-in instance by the callback the constructor installs, so one edit may change
 * other editors too. The outcome is therefore read from State or Values, which query the live
 * report.
 */
#include "app/panel_session.h"

#include "host/sysutils.h"
#include "runtime/definition/parameter_value_check.h"

namespace trct {

namespace {

const char* KindName(EditorKind kind) {
  switch (kind) {
    case EditorKind::Edit:
      return "edit";
    case EditorKind::Check:
      return "check";
    case EditorKind::Combo:
      return "combo";
    case EditorKind::CheckList:
      return "checklist";
    case EditorKind::Hidden:
      return "hidden";
  }
  return "edit";
}

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Text:
      return "text";
    case ParameterType::Integer:
      return "integer";
    case ParameterType::Boolean:
      return "boolean";
    case ParameterType::List:
      return "list";
    case ParameterType::Date:
      return "date";
  }
  return "text";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// How the clerk knows the field: its label, or its name when it has none.
std::string Label(const ParameterDef& def) { return Quoted(def.label.empty() ? def.name : def.label); }

}  // namespace

// The order matters: the instance is created over an already open report, and the editor callback
// is set only afterwards because it dereferences instance_. The callback captures this, so the
// session must stay at one address, which the deleted copy operations ensure.
PanelSession::PanelSession(const ReportDefinition& definition, const TvelrwBaseDllClass& reportClass)
    : definition_(definition), report_(std::make_unique<ReportObject>(definition)) {
  // The instance sees the report's main dataset from its construction on.
  report_->OpenDataSet();
  instance_ = reportClass.Create(*report_);
  ParamCollection& params = report_->Params();
  params.SetOnEditorChange([this](TvelpqParamItem& item) { instance_->DoParamChange(nullptr, item); });
  instance_->AntesConfigurar(nullptr);
  instance_->DepoisConfigurar(nullptr);
  // Only the names passed by this loop are recorded; events the rules raise through the callback
  // meanwhile are not added to firstEvents_.
  for (const auto& p : definition_.parameters) {
    firstEvents_.push_back(p.name);
    instance_->DoParamChange(nullptr, params.Item(p.name));
  }
}

// The callback is removed first because it calls through instance_, which the next line empties.
// The instance goes before the report it was created over.
PanelSession::~PanelSession() {
  report_->Params().SetOnEditorChange(nullptr);
  instance_.reset();
}

// Gives the live item for an edit or throws, checking existence, then visibility, then whether the
// field is enabled. The first two refusals carry an empty field name, since the panel shows no
// field to attach them to.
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
    throw PanelError({},
                     "O painel não tem o parâmetro " + Quoted(name) + "; os parâmetros do painel são: " + known + ".");
  }
  if (item->Definition().editor == EditorKind::Hidden) {
    throw PanelError({}, "O parâmetro " + Quoted(item->Name()) + " não tem campo no painel.");
  }
  if (!item->Controle().Enabled()) {
    throw PanelError(item->Name(), "O campo " + Label(item->Definition()) + " está desabilitado.");
  }
  return *item;
}

// The value as the parameter holds it, checked as --param checks it; a
// selection must also be in the interval notation.
std::string PanelSession::CheckedValue(const ParamItem& item, const std::string& value) const {
  const ParameterDef& def = item.Definition();
  std::string held;
  try {
    held = CheckedParameterValue(def, value);
  } catch (const ParameterValueError& e) {
    throw PanelError(def.name, e.what());
  }
  try {
    // This check takes the text as given, not the held form. Its message gets the label prefixed
    // here, while the first check's message is passed on as it is.
    CheckSelectionValue(definition_, def, value);
  } catch (const ParameterValueError& e) {
    throw PanelError(def.name, Label(def) + ": " + e.what());
  }
  return held;
}

void PanelSession::SetValue(const std::string& name, const std::string& value) {
  ParamItem& item = Editable(name);
  const std::string held = CheckedValue(item, value);
  TvelFraControle& editor = item.Controle();
  // std::stoi needs a number within int range at the start of the text, so it gets the checked
  // form and not the raw input; a held "42" is written as the integer 42.
  if (item.Definition().type == ParameterType::Integer)
    editor.SetAsInteger(std::stoi(held));
  else
    editor.SetAsString(held);
}

void PanelSession::SetItem(const std::string& name, int index, bool ticked) {
  ParamItem& item = Editable(name);
  TCheckListBox* list = item.Controle().CheckList();
  const std::string label = Label(item.Definition());
  if (list == nullptr) throw PanelError(item.Name(), "O campo " + label + " não é uma lista de itens.");
  // Must come before ItemEnabled and SetChecked use the index: with three items, 0 to 2 pass and 3
  // is refused.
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
        // Items past the end of the definition's labels are named by their number from 1: with two
        // labels, the item at index 2 becomes "3".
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
