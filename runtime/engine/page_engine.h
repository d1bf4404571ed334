// The banded page engine: prints sections one below the other on pages of
// the definition's size.
//
// Print a section with PrintSection: its objects are placed at the current
// position with the variables' current texts, and the position moves down by
// the section's height. A section that does not fit in the room left starts
// a new page first. Fits() tells whether sections of a total height still fit;
// EndPage() makes the next section start a new page (a page with nothing on
// it is never ended, so no empty page comes out).
#pragma once

#include <functional>
#include <string>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_model.h"

namespace trct {

// The current text of a report variable.
using VariableText = std::function<std::string(const std::string& name)>;

class PageEngine {
 public:
  explicit PageEngine(PageDef page);

  // Room left on the current page, in millimetres (a full page when no page
  // is open yet or the last one was ended).
  double RoomLeft() const;
  bool Fits(double height) const { return height <= RoomLeft() + 1e-9; }
  // Places a section; objects disabled in `enabled` print nothing.
  void PrintSection(const SectionDef& section, const VariableText& variables,
                    const std::function<bool(const ObjectDef&)>& enabled);
  void EndPage();

  const PageModel& Model() const { return model_; }
  PageModel TakeModel();
  int PageCount() const { return static_cast<int>(model_.pages.size()); }

 private:
  void OpenPage();
  PageModel model_;
  double y_ = 0;          // position below the top margin on the open page
  bool pageOpen_ = false;
};

}  // namespace trct
