// Checking a value given for a parameter (see parameter_value_check.h).
#include "runtime/definition/parameter_value_check.h"

#include "runtime/payroll/interval_notation.h"

#include "host/sysutils.h"
#include "runtime/definition/parameter_value.h"

namespace trct {

// Turns the text given for a parameter into the text the parameter holds, or raises
// ParameterValueError. CheckedParameterValue asks Accepted, which chooses a rule by editor and
// then by type and answers nullopt for a refusal; the message is then worded by
// ParameterValueRule. Those two functions test combo, list, switch and the remaining types in the
// same order, and must keep doing so, or a message would describe a rule other than the one
// applied. CheckSelectionValue is a separate check that needs the whole definition and returns no
// text.
ParameterValueError::~ParameterValueError() = default;

namespace {

// The check-box editor counts whatever the type, so an integer parameter edited that way holds "1"
// or "0" and its bounds are not consulted. Callers rule out combos and lists first.
bool IsSwitch(const ParameterDef& def) { return def.type == ParameterType::Boolean || def.editor == EditorKind::Check; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "1, 2 ou 3"
std::string Alternatives(const std::vector<std::string>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? " ou " : ", ";
    text += values[i];
  }
  return text;
}

std::vector<std::string> ComboValues(const ParameterDef& def) {
  std::vector<std::string> values;
  for (const auto& item : def.items) values.push_back(ComboItemValue(item));
  return values;
}

// Each character stands for one item, so only the first nine items can be ticked. A repeated digit
// is found by its earlier position: in "131" the last "1" is at 2 but find gives 0. Order is free
// ("31" passes), and so does the empty text.
bool IsCheckListValue(std::string_view text, size_t itemCount) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '1' || static_cast<size_t>(c - '0') > itemCount || text.find(c) != i) return false;
  }
  return true;
}

// The empty text passes; IsDateText hands over pieces of fixed length, so it never meets that
// case.
bool IsDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// `month` must be 1 to 12, as it indexes the table. Of the century years only multiples of 400 are
// leap: 2000 has 29 days in February, 1900 has 28.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// The held text, or nullopt when the parameter does not take `text`.
std::optional<std::string> Accepted(const ParameterDef& def, std::string_view text) {
  const std::string trimmed = Trim(text);
  if (def.editor == EditorKind::Combo) {
    for (const auto& value : ComboValues(def)) {
      if (value == trimmed) return value;
    }
    return std::nullopt;
  }
  if (def.type == ParameterType::List) {
    if (IsCheckListValue(trimmed, def.items.size())) return trimmed;
    return std::nullopt;
  }
  if (IsSwitch(def)) {
    const std::optional<bool> value = ParameterBoolean(text);
    if (!value) return std::nullopt;
    return std::string(*value ? "1" : "0");
  }
  switch (def.type) {
    case ParameterType::Integer:
      if (!IntegerValueProblem(def, text).empty()) return std::nullopt;
      // Dereferencing relies on the check above having found a whole number. Writing the number
      // back gives one spelling for equal values: " +07 " is held as "7".
      return std::to_string(*ParameterInteger(text));
    case ParameterType::Date:
      // The empty text is let through here because IsDateText refuses it.
      if (!trimmed.empty() && !IsDateText(trimmed)) return std::nullopt;
      return trimmed;
    case ParameterType::Text:
    case ParameterType::Boolean:
    case ParameterType::List:
      break;
  }
  // A text parameter keeps the spaces around its value, hence `text` and not `trimmed`.
  return std::string(text);
}

}  // namespace

std::string ComboItemValue(const std::string& item) {
  // The first " - " separates, so "4 - A - B" gives "4". The result is trimmed because Accepted
  // compares it with trimmed input.
  const auto dash = item.find(" - ");
  return Trim(dash == std::string::npos ? item : item.substr(0, dash));
}

bool IsDateText(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
  const std::string_view day = text.substr(0, 2), month = text.substr(3, 2), year = text.substr(6, 4);
  // Must come before std::stoi, which would take a sign or leading space ("+1") and throw on
  // letters.
  if (!IsDigits(day) || !IsDigits(month) || !IsDigits(year)) return false;
  const int d = std::stoi(std::string(day)), m = std::stoi(std::string(month)), y = std::stoi(std::string(year));
  // The month is tested before DaysInMonth is called with it. "29/02/2023" fails here, 29 being
  // more than 28.
  return y >= 1 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

std::string ParameterValueRule(const ParameterDef& def) {
  if (def.editor == EditorKind::Combo) return "uma das escolhas " + Alternatives(ComboValues(def));
  if (def.type == ParameterType::List) {
    return "os números dos itens marcados, de 1 a " + std::to_string(def.items.size()) +
           ", cada um uma vez (\"13\" marca o primeiro e o terceiro; vazio: nenhum)";
  }
  if (IsSwitch(def)) return "sim ou não (1, true, t, s, sim, yes; 0, false, f, n, nao, não, no, ou vazio)";
  switch (def.type) {
    case ParameterType::Integer: {
      std::string rule = "um número inteiro";
      if (def.minimum && def.maximum) {
        rule += " de " + std::to_string(*def.minimum) + " a " + std::to_string(*def.maximum);
      } else if (def.minimum) {
        rule += " de no mínimo " + std::to_string(*def.minimum);
      } else if (def.maximum) {
        rule += " de no máximo " + std::to_string(*def.maximum);
      }
      return rule;
    }
    case ParameterType::Date:
      return "uma data dd/mm/aaaa, ou vazio";
    case ParameterType::Text:
    case ParameterType::Boolean:
    case ParameterType::List:
      break;
  }
  return "um texto";
}

std::string CheckedParameterValue(const ParameterDef& def, std::string_view text) {
  if (std::optional<std::string> held = Accepted(def, text)) return *held;
  throw ParameterValueError(Quoted(def.label) + " (" + def.name + ") aceita " + ParameterValueRule(def) + ", não " +
                            Quoted(text));
}

void CheckSelectionValue(const ReportDefinition& definition, const ParameterDef& def, std::string_view text) {
  const std::string value = Trim(text);
  if (!definition.dataset || value.empty()) return;
  for (const auto& filter : definition.dataset->filters) {
    // A parameter may feed several filters or none; with none the loop ends without a check.
    if (!SameText(filter.parameter, def.name)) continue;
    try {
      ParseIntervalNotation(value);
    } catch (const Exception& e) {
      // Rethrown under this type so that callers handle one kind of error for a refused value;
      // only the message is carried over.
      throw ParameterValueError(e.what());
    }
  }
}

}  // namespace trct
