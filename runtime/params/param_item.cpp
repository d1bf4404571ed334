// A parameter item: its value text, typed reads and editor. A value named
// in an error is quoted for the message (control bytes and bytes that are
// not UTF-8 written as escapes), since it is whatever the user typed.
#include "runtime/params/param_item.h"

#include "host/sysutils.h"
#include "runtime/definition/parameter_value.h"
#include "runtime/params/param_editor.h"
#include "runtime/rtl/quoted_text.h"

namespace trct {

ParamItem::ParamItem(ParameterDef definition, bool isVariable, const EditorChange& onEditorChange)
    : definition_(std::move(definition)),
      isVariable_(isVariable),
      value_(definition_.defaultValue),
      visible_(definition_.editor != EditorKind::Hidden),
      onEditorChange_(&onEditorChange),
      editor_(std::make_unique<ParamEditor>(*this)) {}

ParamItem::~ParamItem() = default;

int32_t ParamItem::GetAsInteger() const {
  const auto value = ParameterInteger(value_);
  if (!value) {
    throw Exception("Parâmetro \"" + Name() + "\": o valor " + QuoteForMessage(value_) + " não é um número inteiro.");
  }
  return *value;
}

bool ParamItem::GetAsBoolean() const {
  const auto value = ParameterBoolean(value_);
  if (!value) {
    throw Exception("Parâmetro \"" + Name() + "\": o valor " + QuoteForMessage(value_) + " não é um valor lógico.");
  }
  return *value;
}

TvelFraControle& ParamItem::Controle() { return *editor_; }

void ParamItem::WriteFromEditor(const std::string& value) {
  if (value == value_) return;
  value_ = value;
  // A copy, so that a callback that replaces the collection's callback
  // does not destroy the function while it runs.
  const EditorChange callback = *onEditorChange_;
  if (callback) callback(*this);
}

}  // namespace trct
