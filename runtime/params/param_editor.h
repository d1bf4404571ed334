// The editor of a parameter item in the parameter panel: reads and writes
// the item's value (writes go through ParamItem::WriteFromEditor, so they
// raise the collection's editor-change callback) and, for a list
// parameter, holds the check list of its items.
#pragma once

#include <memory>
#include <string>

#include "host/params.h"
#include "runtime/params/param_check_list.h"

namespace trct {

class ParamItem;

class ParamEditor final : public TvelFraControle {
 public:
  explicit ParamEditor(ParamItem& item);
  ~ParamEditor() override;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  std::string GetAsString() const override;
  int32_t GetAsInteger() const override;
  bool GetAsBoolean() const override;
  // Writes the decimal text of the value.
  void SetAsInteger(int32_t value) override;
  void SetAsString(const std::string& value) override;
  TCheckListBox* CheckList() override { return checkList_.get(); }

 private:
  ParamItem& item_;
  bool enabled_ = true;
  std::unique_ptr<ParamCheckList> checkList_;  // list parameters only
};

}  // namespace trct
