// A report's parameter collection: items in definition order, found by name
// without regard to case.
#include "runtime/params/param_collection.h"

#include "host/sysutils.h"
#include "runtime/rtl/quoted_text.h"

namespace trct {

namespace {

constexpr size_t kMaxNameLength = 128;

// A name the host could not pass is refused.
[[noreturn]] void RefuseLongName(std::string_view name) {
  throw Exception("Nome de parâmetro com mais de " + std::to_string(kMaxNameLength) +
                  " caracteres: " + QuoteForMessage(name) + ".");
}

// Hands the name back so that the check can wrap it at the point of use, on adding and on lookup
// alike.
std::string_view CheckedName(std::string_view name) {
  if (name.size() > kMaxNameLength) RefuseLongName(name);
  return name;
}

ParameterDef VariableAsParameter(const VariableDef& variable) {
  ParameterDef def;
  def.name = variable.name;
  def.type = ParameterType::Text;
  def.defaultValue = variable.initial;
  def.editor = EditorKind::Hidden;
  return def;
}

}  // namespace

// Parameters and variables share one set of names, so a variable named like a parameter, even in
// other case, raises as repeated.
ParamCollection::ParamCollection(const ReportDefinition& definition) {
  for (const ParameterDef& parameter : definition.parameters) Add(parameter, false);
  for (const VariableDef& variable : definition.variables) Add(VariableAsParameter(variable), true);
}

ParamCollection::~ParamCollection() = default;

void ParamCollection::Add(ParameterDef definition, bool isVariable) {
  // The index gets items_.size(), the position that push_back below is about to fill; both must
  // stay in step, as lookups go through it. The name is also used here before the definition is
  // moved away.
  if (!byName_.Add(CheckedName(definition.name), items_.size())) {
    throw Exception("Parâmetro \"" + definition.name + "\" repetido.");
  }
  items_.push_back(std::make_unique<ParamItem>(std::move(definition), isVariable, onEditorChange_));
}

// An absent name gives nullptr, but one that is too long still raises. The pointer stays good as
// the list grows, because each item has its own allocation.
ParamItem* ParamCollection::Find(std::string_view name) {
  const size_t at = byName_.Find(CheckedName(name));
  return at == NameIndex::kAbsent ? nullptr : items_[at].get();
}

ParamItem& ParamCollection::Item(std::string_view name) {
  ParamItem* item = Find(name);
  if (item == nullptr) throw Exception("Parâmetro " + QuoteForMessage(name) + " não encontrado.");
  return *item;
}

ParamItem& ParamCollection::ItemAt(int index) {
  // Negative indexes are refused before the cast to size_t, and an empty collection refuses every
  // index.
  if (index < 0 || index >= GetCount()) {
    throw Exception("Índice de parâmetro " + std::to_string(index) + " fora do intervalo: a coleção tem " +
                    std::to_string(GetCount()) + " parâmetros.");
  }
  return *items_[static_cast<size_t>(index)];
}

std::string ParamCollection::GetValues(std::string_view name) { return Item(name).GetAsString(); }

void ParamCollection::SetValues(std::string_view name, const std::string& value) { Item(name).SetAsString(value); }

void ParamCollection::EdEnabledField(std::string_view name, bool enabled) { Item(name).Controle().SetEnabled(enabled); }

void ParamCollection::SetOnEditorChange(std::function<void(TvelpqParamItem&)> callback) {
  // Assigned in place: the items were handed this member in the constructor, while it was still
  // empty. A new callback replaces the earlier one, and an empty function removes it.
  onEditorChange_ = std::move(callback);
}

}  // namespace trct
