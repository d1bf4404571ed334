// What a term signed with the TRCT shows of its contract: the texts of the
// TRCT report that has just printed the contract's forms, so that the term
// repeats the form's identification exactly as the form printed it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/sysutils.h"

namespace trct {

class TermContract {
 public:
  virtual ~TermContract() = default;
  // The current text of one of the report's variables or parameters (empty
  // when the report has none of that name).
  virtual std::string VariableText(const std::string& name) const = 0;
  // A column of the contract's row as the form prints it ("date":
  // dd/mm/yyyy, "money": #,##0.00, "": as it stands); empty when null.
  virtual std::string ColumnText(const std::string& column, const std::string& format) const = 0;
  // A column of the contract's row as a date or a whole number; nullopt when
  // null. A value of another kind raises Exception naming the column.
  virtual std::optional<TDateTime> ColumnDate(const std::string& column) const = 0;
  virtual std::optional<int64_t> ColumnInteger(const std::string& column) const = 0;
};

}  // namespace trct
