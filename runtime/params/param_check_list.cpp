// A list parameter's check list: ticks read from and written to the value.
#include "runtime/params/param_check_list.h"

#include <string>

#include "host/sysutils.h"
#include "runtime/params/param_item.h"

namespace trct {

namespace {

// Works on character codes: positions 0 to 8 give '1' to '9'.
char DigitOf(size_t position) { return static_cast<char>('1' + position); }

}  // namespace

// The list's length is fixed here from the definition. The item is held by reference and must
// outlive the check list.
ParamCheckList::ParamCheckList(ParamItem& item) : item_(item), enabled_(item.Definition().items.size(), true) {}

ParamCheckList::~ParamCheckList() = default;

int ParamCheckList::Count() const { return static_cast<int>(enabled_.size()); }

// The range is tested before the cast, which would turn -1 into a huge position.
size_t ParamCheckList::Position(int index) const {
  if (index < 0 || index >= Count()) {
    throw Exception("Parâmetro \"" + item_.Name() + "\": item " + std::to_string(index) +
                    " fora da lista de marcação (0 a " + std::to_string(Count() - 1) + ").");
  }
  return static_cast<size_t>(index);
}

bool ParamCheckList::Checked(int index) const {
  return item_.GetAsString().find(DigitOf(Position(index))) != std::string::npos;
}

bool ParamCheckList::ItemEnabled(int index) const { return enabled_[Position(index)]; }

void ParamCheckList::SetItemEnabled(int index, bool enabled) { enabled_[Position(index)] = enabled; }

// The value is rebuilt from all items, not edited in place, so it comes out in item order without
// repeats: with three items, ticking item 1 on "31" writes "123". Characters that match no item
// are dropped.
void ParamCheckList::SetChecked(int index, bool checked) {
  const size_t changed = Position(index);
  std::string value;
  for (size_t i = 0; i < enabled_.size(); ++i) {
    const bool ticked = i == changed ? checked : Checked(static_cast<int>(i));
    if (ticked) value += DigitOf(i);
  }
  item_.WriteFromEditor(value);
}

}  // namespace trct
