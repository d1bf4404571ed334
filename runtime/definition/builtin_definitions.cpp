// The built-in definitions: the TRCT form (definitions/trct.json), the
// termination-simulation statement (definitions/demonstrativo.json) and the
// two terms signed with the TRCT (definitions/termo_homologacao.json,
// definitions/termo_quitacao.json), whose bytes the build embeds into the
// library (cmake/embed_text.cmake).
#include <cstddef>
#include <string>

#include "runtime/definition/report_definition.h"

namespace trct {

namespace embedded {
extern const unsigned char kTrctDefinition[];
extern const std::size_t kTrctDefinitionSize;
extern const unsigned char kStatementDefinition[];
extern const std::size_t kStatementDefinitionSize;
extern const unsigned char kRatificationTermDefinition[];
extern const std::size_t kRatificationTermDefinitionSize;
extern const unsigned char kSettlementTermDefinition[];
extern const std::size_t kSettlementTermDefinitionSize;
}  // namespace embedded

namespace {

std::string EmbeddedText(const unsigned char* bytes, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

const std::string& BuiltinTrctDefinitionText() {
  static const std::string text = EmbeddedText(embedded::kTrctDefinition, embedded::kTrctDefinitionSize);
  return text;
}

const std::string& BuiltinStatementDefinitionText() {
  static const std::string text = EmbeddedText(embedded::kStatementDefinition, embedded::kStatementDefinitionSize);
  return text;
}

const std::string& BuiltinRatificationTermDefinitionText() {
  static const std::string text =
      EmbeddedText(embedded::kRatificationTermDefinition, embedded::kRatificationTermDefinitionSize);
  return text;
}

const std::string& BuiltinSettlementTermDefinitionText() {
  static const std::string text =
      EmbeddedText(embedded::kSettlementTermDefinition, embedded::kSettlementTermDefinitionSize);
  return text;
}

}  // namespace trct
