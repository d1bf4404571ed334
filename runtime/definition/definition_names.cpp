// Names in a definition: what a valid name is, and how names compare (ASCII
// case ignored, as the host looks them up).
#include <string>

#include "runtime/definition/definition_readers.h"

namespace trct {

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

}  // namespace

std::string NameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

std::string ReadName(const JsonValue& value) {
  std::string name = value.AsText();
  if (name.empty()) value.Fail("nome vazio");
  if (name.size() > kMaxNameLength) {
    value.Fail("nome com mais de " + std::to_string(kMaxNameLength) + " caracteres");
  }
  bool valid = IsNameStart(name.front());
  for (char c : name) valid = valid && IsNameChar(c);
  if (!valid) value.Fail("nome \"" + name + "\" inválido: use letras, dígitos e \"_\", sem começar por dígito");
  return name;
}

bool DeclaredNames::Has(std::string_view name) const {
  const std::string key = NameKey(name);
  return parameters.count(key) != 0 || variables.count(key) != 0;
}

}  // namespace trct
