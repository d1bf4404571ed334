// Readings of a parameter's value text as an integer and as a Boolean.
#include "runtime/definition/parameter_value.h"

#include <array>
#include <charconv>
#include <string>

#include "host/sysutils.h"

namespace trct {

namespace {

// ASCII letters in lower case; the one non-ASCII letter the Boolean texts
// hold, "Ã" of "NÃO", becomes "ã".
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const std::string upperATilde = "\xC3\x83", lowerATilde = "\xC3\xA3";
  for (size_t at = lower.find(upperATilde); at != std::string::npos; at = lower.find(upperATilde, at)) {
    lower.replace(at, upperATilde.size(), lowerATilde);
  }
  return lower;
}

}  // namespace

std::optional<int32_t> ParameterInteger(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return 0;
  std::string_view digits = trimmed;
  const bool plus = digits.front() == '+';
  if (plus) digits.remove_prefix(1);
  if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParameterBoolean(std::string_view text) {
  static const std::array<std::string_view, 6> kTrue = {"1", "true", "t", "s", "sim", "yes"};
  static const std::array<std::string_view, 8> kFalse = {"", "0", "false", "f", "n", "nao", "n\xC3\xA3o", "no"};
  const std::string lower = LowerCase(Trim(text));
  for (std::string_view t : kTrue) {
    if (lower == t) return true;
  }
  for (std::string_view f : kFalse) {
    if (lower == f) return false;
  }
  return std::nullopt;
}

}  // namespace trct
