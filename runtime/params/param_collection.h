// The parameter collection of a report: its user parameters and its report
// variables, as one list of named items (TvelpqPowerParam).
//
// Built from a definition: the parameters first, then the variables (text
// items, hidden, holding their initial text), each in definition order.
// Names are compared without regard to ASCII case and are at most 128
// characters long; a longer name is refused (Exception) wherever it is
// given. Param, GetValues, SetValues and EdEnabledField on a name that is
// not there raise Exception `Parâmetro "X" não encontrado.`; ParamUnCheck
// answers nullptr instead.
//
// Change events. The host's parameter panel learns of the user's edits
// through SetOnEditorChange: the callback runs after every write through an
// item's editor (TvelFraControle::SetAsInteger, SetAsString, and the check
// list's SetChecked) that changes the item's text, with the item changed.
// A write that leaves the text as it was raises nothing, so panel rules
// that write values from within the callback settle instead of looping.
// Writes that do not go through an editor (SetValues here, and the item's
// own SetAsString) never raise it: they are the report's variables and the
// program's settings, not the user's edits.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/params.h"
#include "runtime/definition/report_definition.h"
#include "runtime/params/param_item.h"
#include "runtime/rtl/name_index.h"

namespace trct {

class ParamCollection final : public TvelpqPowerParam {
 public:
  // Two items of one name (case ignored), or a name longer than 128
  // characters, raise Exception.
  explicit ParamCollection(const ReportDefinition& definition);
  ParamCollection(const ParamCollection&) = delete;
  ParamCollection& operator=(const ParamCollection&) = delete;
  ~ParamCollection() override;

  TvelpqParamItem& Param(std::string_view name) override { return Item(name); }
  TvelpqParamItem* ParamUnCheck(std::string_view name) override { return Find(name); }
  std::string GetValues(std::string_view name) override;
  void SetValues(std::string_view name, const std::string& value) override;
  void EdEnabledField(std::string_view name, bool enabled) override;
  int GetCount() const override { return static_cast<int>(items_.size()); }
  // An index outside 0 .. GetCount() - 1 raises Exception.
  TvelpqParamItem& GetParams(int index) override { return ItemAt(index); }

  // The same lookups with the collection's own item type, for the panel.
  ParamItem& Item(std::string_view name);
  ParamItem* Find(std::string_view name);
  ParamItem& ItemAt(int index);

  void SetOnEditorChange(std::function<void(TvelpqParamItem&)> callback);

 private:
  void Add(ParameterDef definition, bool isVariable);
  std::vector<std::unique_ptr<ParamItem>> items_;
  NameIndex byName_;  // name -> position in items_
  EditorChange onEditorChange_;
};

}  // namespace trct
