// The check list of a list parameter's editor.
//
// The ticks are the parameter's value seen item by item: item i (from 0) is
// ticked when the value holds the digit i + 1. Ticking or unticking an item
// rewrites the value as the digits of the ticked items in item order
// (ticking items 0 and 2 gives "13"), through the editor, so it raises the
// collection's editor-change callback; setting the value "13" ticks items 0
// and 2. Whether each item may be ticked in the panel (ItemEnabled) is the
// check list's own state, all enabled at first.
#pragma once

#include <vector>

#include "host/params.h"

namespace trct {

class ParamItem;

class ParamCheckList final : public TCheckListBox {
 public:
  explicit ParamCheckList(ParamItem& item);
  ~ParamCheckList() override;

  int Count() const override;
  bool Checked(int index) const override;
  bool ItemEnabled(int index) const override;
  void SetChecked(int index, bool checked) override;
  void SetItemEnabled(int index, bool enabled) override;

 private:
  // The position of an index; an index outside the list raises Exception.
  size_t Position(int index) const;
  ParamItem& item_;
  std::vector<bool> enabled_;
};

}  // namespace trct
