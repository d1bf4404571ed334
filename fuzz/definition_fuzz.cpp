// The report-definition loader over any text.
//
// Properties: LoadDefinition either gives a definition or raises
// DefinitionError naming the origin; no other exception, crash or leak. A
// definition it gives is usable: a report object is built over it (its
// parameter collection and page engine), every parameter's default reads
// as its type says, and its dataset query holds "%s" exactly once.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "runtime/definition/report_definition.h"
#include "runtime/framework/report_object.h"

namespace {

using trct::fuzz::Require;

void CheckUsable(const trct::ReportDefinition& definition) {
  if (definition.dataset) {
    const std::string& sql = definition.dataset->sql;
    const size_t at = sql.find("%s");
    Require(at != std::string::npos && sql.find("%s", at + 2) == std::string::npos,
            "the dataset query holds %s exactly once", sql);
  }
  trct::ReportObject report(definition);
  for (const trct::ParameterDef& p : definition.parameters) {
    TvelpqParamItem& item = report.Params().Param(p.name);
    Require(item.GetAsString() == p.defaultValue, "a parameter starts at its default", p.name);
    if (p.type == trct::ParameterType::Integer) item.GetAsInteger();  // raises if the loader let a bad one in
    if (p.type == trct::ParameterType::Boolean) item.GetAsBoolean();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = trct::fuzz::Text(data, size);
  try {
    const trct::ReportDefinition definition = trct::LoadDefinition(text, "fuzz.json");
    try {
      CheckUsable(definition);
    } catch (const Exception& e) {
      trct::fuzz::Broken("a definition the loader takes is usable", e.what());
    }
  } catch (const trct::DefinitionError& e) {
    Require(std::string(e.what()).rfind("Definição \"fuzz.json\": ", 0) == 0, "the error names the origin", e.what());
  }
  return 0;
}
