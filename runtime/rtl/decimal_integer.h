// Strict decimal integers in text.
//
// Numbers typed by users or kept as text in the database are read only when
// they are plainly decimal: an optional sign followed by ASCII digits,
// nothing before or after, no blanks, no hexadecimal or exponent form. Any
// other text is not a number, rather than being read in part.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trct {

// The value of "[+|-]digits" within the 64-bit range, or nullopt.
std::optional<int64_t> ParseDecimalInteger(std::string_view text);

}  // namespace trct
