// Reading a definition's parameters and report variables.
//
// Both kinds share one name space (the host keeps them in one parameter
// collection), so a name may appear only once across the two lists, case
// ignored. A parameter's editor must suit its type: a list parameter is
// edited with a check list of at most nine items (its value holds one
// digit per ticked item), a combo offers its items, and the default must
// be a text the type reads.
#include <string>

#include "runtime/definition/definition_readers.h"
#include "runtime/definition/parameter_value.h"
#include "runtime/definition/parameter_value_check.h"

namespace trct {

namespace {

// Each item is one digit from 1 to 9 in the value; a tenth would need "10", which reads as two
// separate digits.
constexpr size_t kMaxCheckListItems = 9;

// The match is exact, including case. Fail does not return, so no value is needed after the last
// test.
ParameterType ReadType(const JsonValue& value) {
  const std::string text = value.AsText();
  if (text == "text") return ParameterType::Text;
  if (text == "integer") return ParameterType::Integer;
  if (text == "boolean") return ParameterType::Boolean;
  if (text == "list") return ParameterType::List;
  if (text == "date") return ParameterType::Date;
  value.Fail("tipo \"" + text + "\" inválido (esperado text, integer, boolean, list ou date)");
}

EditorKind ReadEditor(const JsonValue& value) {
  const std::string text = value.AsText();
  if (text == "edit") return EditorKind::Edit;
  if (text == "check") return EditorKind::Check;
  if (text == "combo") return EditorKind::Combo;
  if (text == "checklist") return EditorKind::CheckList;
  if (text == "hidden") return EditorKind::Hidden;
  value.Fail("editor \"" + text + "\" inválido (esperado edit, check, combo, checklist ou hidden)");
}

// Gives an editor that suits the type when the definition names none. Combo and hidden are never
// chosen here, so they must be asked for explicitly.
EditorKind DefaultEditor(ParameterType type) {
  switch (type) {
    case ParameterType::Boolean:
      return EditorKind::Check;
    case ParameterType::List:
      return EditorKind::CheckList;
    case ParameterType::Text:
    case ParameterType::Integer:
    case ParameterType::Date:
      break;
  }
  return EditorKind::Edit;
}

std::vector<std::string> ReadItems(const JsonValue& value) {
  std::vector<std::string> items;
  for (const JsonValue& item : value.AsArray()) items.push_back(item.AsText());
  return items;
}

// A list value: digits of ticked items, 1-based, each item at most once.
bool IsListValue(const std::string& text, size_t itemCount) {
  // Order is free and an empty text ticks nothing. With three items "31" is valid, "11" repeats an
  // item and "4" is out of range.
  std::string seen;
  for (char c : text) {
    // The test against '1' is what refuses '0', whose difference of 0 would pass the upper limit.
    // Characters after '9' give 10 or more and fail as long as itemCount is at most nine, which
    // CheckEditorSuitsType has ensured by then.
    if (c < '1' || static_cast<size_t>(c - '0') > itemCount || seen.find(c) != std::string::npos) return false;
    seen += c;
  }
  return true;
}

// The editor's kind is defaulted from the type, so a mismatch always comes
// from an explicit "editor".
void CheckEditorSuitsType(const ParameterDef& def, const JsonObject& object) {
  const bool isList = def.type == ParameterType::List;
  // One comparison covers both mismatches: a list with another editor, and a checklist on another
  // type.
  if (isList != (def.editor == EditorKind::CheckList)) {
    object.Required("editor").Fail(isList ? "um parâmetro do tipo list pede o editor checklist"
                                          : "o editor checklist é só para parâmetros do tipo list");
  }
  const bool hasItems = def.editor == EditorKind::Combo || def.editor == EditorKind::CheckList;
  if (hasItems && def.items.empty()) object.Required("items").Fail("lista de itens vazia");
  // The presence of the key counts, so even an empty "items" array is refused for an editor that
  // shows no items.
  if (!hasItems && object.Find("items")) {
    object.Required("items").Fail("itens são só para os editores combo e checklist");
  }
  if (def.editor == EditorKind::CheckList && def.items.size() > kMaxCheckListItems) {
    object.Required("items").Fail("uma lista de marcação tem no máximo " + std::to_string(kMaxCheckListItems) +
                                  " itens");
  }
}

// An omitted default arrives as an empty text. It is accepted for a text, for a list with nothing
// ticked and for a date left blank.
void CheckDefaultSuitsType(const ParameterDef& def, const JsonObject& object) {
  const std::string quoted = "\"" + def.defaultValue + "\"";
  switch (def.type) {
    case ParameterType::Text:
      return;
    case ParameterType::Integer:
      // Tests whether a number could be read, not the number itself, so a default that reads as 0
      // is not refused.
      if (!ParameterInteger(def.defaultValue)) object.Required("default").Fail(quoted + " não é um número inteiro");
      return;
    case ParameterType::Boolean:
      if (!ParameterBoolean(def.defaultValue)) {
        object.Required("default").Fail(quoted + " não é um valor lógico (\"0\" ou \"1\")");
      }
      return;
    case ParameterType::List:
      if (!IsListValue(def.defaultValue, def.items.size())) {
        object.Required("default").Fail(quoted + " não marca itens da lista (um dígito por item marcado, de 1 a " +
                                        std::to_string(def.items.size()) + ")");
      }
      return;
    case ParameterType::Date:
      if (!def.defaultValue.empty() && !IsDateText(def.defaultValue)) {
        object.Required("default").Fail(quoted + " não é uma data dd/mm/aaaa");
      }
      return;
  }
}

// The new name goes into kind, which is one of the two maps in names, but both maps are searched
// first. A variable "total" is therefore refused after a parameter "Total", as both have the key
// "TOTAL".
void Declare(std::map<std::string, std::string>& kind, DeclaredNames& names, const std::string& name,
             const JsonValue& at) {
  const std::string key = NameKey(name);
  for (const auto* declared : {&names.parameters, &names.variables}) {
    const auto it = declared->find(key);
    if (it != declared->end()) at.Fail("nome \"" + name + "\" repetido (já declarado em " + it->second + ")");
  }
  // The path is kept so that a later duplicate can report where the name was first declared.
  kind.emplace(key, at.Path());
}

// An absent bound returns nullopt, which the later checks treat as no limit on that side.
std::optional<int32_t> ReadBound(const JsonObject& object, std::string_view key, const ParameterDef& def) {
  const auto found = object.Find(key);
  if (!found) return std::nullopt;
  if (def.type != ParameterType::Integer) found->Fail("limites são só para parâmetros do tipo integer");
  const double number = found->AsNumber();
  // The range test must come first, because converting a double outside the 32-bit range to
  // int32_t is undefined. Written as a negated "inside", it also refuses NaN. Then 2.5 becomes 2,
  // differs from the original and is refused, while 3.0 passes.
  if (!(number >= INT32_MIN && number <= INT32_MAX) || number != static_cast<double>(static_cast<int32_t>(number))) {
    found->Fail("o limite deve ser um número inteiro de 32 bits");
  }
  return static_cast<int32_t>(number);
}

void ReadBounds(ParameterDef& def, const JsonObject& object) {
  def.minimum = ReadBound(object, "min", def);
  def.maximum = ReadBound(object, "max", def);
  // Equal bounds are allowed and leave a single accepted value.
  if (def.minimum && def.maximum && *def.minimum > *def.maximum) {
    object.Required("max").Fail("o máximo é menor que o mínimo");
  }
  // Without bounds the default has nothing more to satisfy. With at least one, it must be a number
  // within them, and a blank default fails because IntegerValueProblem counts blank as no value.
  const std::string problem = def.type == ParameterType::Integer && (def.minimum || def.maximum)
                                  ? IntegerValueProblem(def, def.defaultValue)
                                  : std::string();
  if (!problem.empty()) object.Required("default").Fail("o valor inicial fica fora dos limites: " + problem);
}

// The steps depend on one another: the type picks the default editor, the items must be read
// before the editor check, and that check limits the item count on which the default check relies.
// The name is declared once all of them pass.
ParameterDef ReadParameter(const JsonValue& value, DeclaredNames& names) {
  const JsonObject object = value.AsObject({"name", "type", "default", "editor", "label", "items", "min", "max"});
  ParameterDef def;
  const JsonValue name = object.Required("name");
  def.name = ReadName(name);
  if (const auto type = object.Find("type")) def.type = ReadType(*type);
  // Set before "editor" is read, so an explicit editor replaces it.
  def.editor = DefaultEditor(def.type);
  if (const auto editor = object.Find("editor")) def.editor = ReadEditor(*editor);
  def.defaultValue = object.Text("default", "");
  def.label = object.Text("label", def.name);
  if (const auto items = object.Find("items")) def.items = ReadItems(*items);
  CheckEditorSuitsType(def, object);
  CheckDefaultSuitsType(def, object);
  ReadBounds(def, object);
  Declare(names.parameters, names, def.name, name);
  return def;
}

// A variable has no type, so its initial text is taken without a check.
VariableDef ReadVariable(const JsonValue& value, DeclaredNames& names) {
  const JsonObject object = value.AsObject({"name", "initial"});
  VariableDef def;
  const JsonValue name = object.Required("name");
  def.name = ReadName(name);
  def.initial = object.Text("initial", "");
  Declare(names.variables, names, def.name, name);
  return def;
}

}  // namespace

// The list keeps the order of the JSON, and names grows with each element, so a repeated name
// fails at its second appearance.
std::vector<ParameterDef> ReadParameters(const JsonValue& value, DeclaredNames& names) {
  std::vector<ParameterDef> parameters;
  for (const JsonValue& element : value.AsArray()) parameters.push_back(ReadParameter(element, names));
  return parameters;
}

std::vector<VariableDef> ReadVariables(const JsonValue& value, DeclaredNames& names) {
  std::vector<VariableDef> variables;
  for (const JsonValue& element : value.AsArray()) variables.push_back(ReadVariable(element, names));
  return variables;
}

}  // namespace trct

namespace trct {

// Returns an empty string when the text is acceptable, otherwise the reason, worded to follow a
// prefix such as the one ReadBounds adds. Both limits are inclusive: with 1 and 12, "12" fits and
// "13" gives a problem.
std::string IntegerValueProblem(const ParameterDef& def, std::string_view text) {
  // Blank text is set aside before ParameterInteger sees it, so it never counts as a number here,
  // whatever that function makes of it.
  const std::optional<int32_t> value = Trim(text).empty() ? std::nullopt : ParameterInteger(text);
  const bool fits = value && (!def.minimum || *value >= *def.minimum) && (!def.maximum || *value <= *def.maximum);
  return fits ? std::string() : "aceita " + ParameterValueRule(def) + ", não \"" + std::string(text) + "\"";
}

}  // namespace trct
