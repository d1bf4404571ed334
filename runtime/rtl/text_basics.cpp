// Small text services: strict integer reading, trimming and ASCII
// case-insensitive comparison.
#include <limits>

#include "host/sysutils.h"
#include "runtime/rtl/decimal_integer.h"

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
  const std::optional<int64_t> value = trct::ParseDecimalInteger(text);
  // The text is read as 64 bits and then checked, so "2147483648" gives the fallback rather than a
  // wrapped negative number.
  if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
    return fallback;
  }
  return static_cast<int32_t>(*value);
}

std::string Trim(std::string_view text) {
  // The cast matters where char is signed: the bytes of "é" would be negative there, count as
  // blank and be cut off.
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool SameText(std::string_view a, std::string_view b) {
  // Lengths are compared in bytes, which lowering ASCII letters never changes. "ç" and "Ç" stay
  // different.
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
