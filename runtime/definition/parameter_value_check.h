// A value the user gives a parameter, by `trct print --param NAME=VALUE` or
// in the parameter panel, checked one way for both.
//
// What each parameter takes follows from its definition:
// - a combo: one of its choices, the text before " - " of an item
//   ("4" of "4 - Formulário oficial");
// - a check list (type list): the digits of the ticked items, 1-based, each
//   once ("13" ticks the first and the third; empty: none);
// - a Boolean, or any parameter edited with a check box: the Boolean texts
//   of the definition format (1, true, t, s, sim, yes; 0, false, f, n, nao,
//   não, no, the empty text), held as "1" or "0";
// - an integer: a whole number within its bounds, held in decimal;
// - a date: a real date written dd/mm/aaaa, or the empty text;
// - a text: anything.
// Selections (the interval texts of the dataset's filters) are text here;
// their notation is checked where they become SQL conditions.
#pragma once

#include <string>
#include <string_view>

#include "runtime/definition/report_definition.h"

namespace trct {

// A value a parameter does not take. The message names the parameter by its
// label and name and says what it takes:
// `"Exibir" (pExibir) aceita uma das escolhas 1, 2, 3, 4 ou 5, não "9"`.
struct ParameterValueError : Exception {
  using Exception::Exception;
  ~ParameterValueError() override;
};

// The value of a combo item: "4" of "4 - Formulário oficial", the whole
// item when it has no " - ".
std::string ComboItemValue(const std::string& item);

// What the parameter takes, in words: "um número inteiro de 1 a 99".
std::string ParameterValueRule(const ParameterDef& def);

// The text the parameter holds for `text`; raises ParameterValueError when
// the parameter does not take it.
std::string CheckedParameterValue(const ParameterDef& def, std::string_view text);

// Whether `text` is a real date written dd/mm/aaaa (years 1 to 9999).
bool IsDateText(std::string_view text);

// A selection parameter (one the definition's main dataset is filtered by)
// takes the interval notation; any other value raises ParameterValueError
// with the notation's own message, which quotes the text. Other parameters,
// and the empty selection, pass.
void CheckSelectionValue(const ReportDefinition& definition, const ParameterDef& def, std::string_view text);

}  // namespace trct
