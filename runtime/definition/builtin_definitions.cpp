// The built-in definitions: the TRCT form (definitions/trct.json) and the
// termination-simulation statement (definitions/demonstrativo.json), whose
// bytes the build embeds into the library (embed_text.cmake).
#include <cstddef>
#include <string>

#include "runtime/definition/report_definition.h"

namespace trct {

namespace embedded {
extern const unsigned char kTrctDefinition[];
extern const std::size_t kTrctDefinitionSize;
extern const unsigned char kStatementDefinition[];
extern const std::size_t kStatementDefinitionSize;
}  // namespace embedded

const std::string& BuiltinTrctDefinitionText() {
  static const std::string text(reinterpret_cast<const char*>(embedded::kTrctDefinition),
                                embedded::kTrctDefinitionSize);
  return text;
}

const std::string& BuiltinStatementDefinitionText() {
  static const std::string text(reinterpret_cast<const char*>(embedded::kStatementDefinition),
                                embedded::kStatementDefinitionSize);
  return text;
}

}  // namespace trct
