// The parameter panel of `trct serve`: a live instance of the plug-in's
// report class over a report object of its own, whose editors the browser
// edits one write at a time.
//
// Change events. Every write through an editor that changes its text raises
// the collection's editor-change callback, which the session hands to the
// instance's DoParamChange; the rules' own writes through other editors
// raise further events in turn, until the values settle. When the panel is
// opened (the constructor), the report's main dataset is opened with the
// default selection, the instance is created (its constructor prepares
// "pComLote"), AntesConfigurar and DepoisConfigurar run around the building
// of the editors, and then DoParamChange runs once for every parameter of
// the definition, in definition order (report variables excluded), as the
// panel does when it is first shown.
//
// Bad input raises PanelError and leaves every editor as it was: a name
// that is not a parameter of the panel, a hidden or disabled editor, a
// value that the parameter does not take (checked as `--param` checks it,
// see runtime/definition/parameter_value_check.h; a selection outside the
// interval notation too), a check-list item out of range or disabled. The
// messages name the parameter by its label.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/base_dll.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/report_object.h"

namespace trct {

// A refused edit, in Portuguese with the field's label; `field` is the
// parameter's name when the edit named one of the panel's parameters.
struct PanelError : std::runtime_error {
  PanelError(std::string fieldName, const std::string& message)
      : std::runtime_error(message), field(std::move(fieldName)) {}
  std::string field;
};

class PanelSession {
 public:
  PanelSession(const ReportDefinition& definition, const TvelrwBaseDllClass& reportClass);
  ~PanelSession();
  PanelSession(const PanelSession&) = delete;
  PanelSession& operator=(const PanelSession&) = delete;

  // The names DoParamChange received when the panel was opened, in order.
  const std::vector<std::string>& FirstEvents() const { return firstEvents_; }

  // Writes a value through the editor of `name`.
  void SetValue(const std::string& name, const std::string& value);
  // Ticks or unticks item `index` (from 0) of the check list of `name`.
  void SetItem(const std::string& name, int index, bool ticked);

  // Every parameter's editor: name, label, kind, type, hidden, enabled,
  // value, and for a combo or check list its items (a check list with
  // `checked` and `itemEnabled` per item).
  nlohmann::json State();

  // The values of every parameter (variables excluded), in definition order.
  std::vector<std::pair<std::string, std::string>> Values();

 private:
  ParamItem& Editable(const std::string& name);
  std::string CheckedValue(const ParamItem& item, const std::string& value) const;

  ReportDefinition definition_;
  std::unique_ptr<ReportObject> report_;
  std::unique_ptr<TvelrwBaseDll> instance_;
  std::vector<std::string> firstEvents_;
};

}  // namespace trct
