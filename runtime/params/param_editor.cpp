// A parameter's editor: the item's value seen and written from the panel.
#include "runtime/params/param_editor.h"

#include "runtime/params/param_item.h"

namespace trct {

// Reads and writes go straight to the item, with an integer written as its decimal text. The
// constructor runs while ParamItem is still being built; it can read Definition() because editor_
// is the item's last member, initialized after definition_.
ParamEditor::ParamEditor(ParamItem& item) : item_(item) {
  if (item.Definition().type == ParameterType::List) checkList_ = std::make_unique<ParamCheckList>(item);
}

ParamEditor::~ParamEditor() = default;

std::string ParamEditor::GetAsString() const { return item_.GetAsString(); }
int32_t ParamEditor::GetAsInteger() const { return item_.GetAsInteger(); }
bool ParamEditor::GetAsBoolean() const { return item_.GetAsBoolean(); }
void ParamEditor::SetAsInteger(int32_t value) { item_.WriteFromEditor(std::to_string(value)); }
void ParamEditor::SetAsString(const std::string& value) { item_.WriteFromEditor(value); }

}  // namespace trct
