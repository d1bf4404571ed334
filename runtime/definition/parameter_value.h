// The texts that a parameter value of each type reads as.
//
// A parameter holds its value as text; these are the readings of that text
// as an integer and as a Boolean, shared by the definition loader (which
// checks the defaults) and the parameter items (which convert on demand).
// - Integer: the text trimmed, a decimal 32-bit integer with an optional
//   sign; the empty (or blank) text reads 0.
// - Boolean: the text trimmed, case ignored: "1", "true", "t", "s", "sim",
//   "yes" read true; the empty text, "0", "false", "f", "n", "nao", "não",
//   "no" read false.
// Any other text has no reading (nullopt).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trct {

std::optional<int32_t> ParameterInteger(std::string_view text);
std::optional<bool> ParameterBoolean(std::string_view text);

}  // namespace trct
