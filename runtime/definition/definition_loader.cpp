// Loading a report definition from its JSON text: the top-level keys, the
// page, and the order in which the parts are read and cross-checked.
#include <fstream>
#include <sstream>

#include "runtime/definition/definition_readers.h"
#include "runtime/definition/report_definition.h"
#include "runtime/definition/strict_json.h"

namespace trct {

namespace {

// 14,400 points at 72 to the inch are 200 inches, and 200 x 25.4 is 5080 mm. The number is plain
// text here, while the checks use kLargestPageMm, so the two must change together.
constexpr const char* kTooLarge = "no máximo 5080 mm (14.400 pt, a maior página de um PDF)";

// Only a number present in the JSON is checked; an absent key returns the fallback as it is.
double PositiveNumber(const JsonObject& object, std::string_view key, double fallback) {
  const auto value = object.Find(key);
  if (!value) return fallback;
  const double number = value->AsNumber();
  if (number <= 0) value->Fail("deve ser maior que zero");
  if (number > kLargestPageMm) value->Fail(kTooLarge);
  return number;
}

// Differs from PositiveNumber in accepting zero, which is a valid margin.
double MarginNumber(const JsonObject& object, std::string_view key, double fallback) {
  const auto value = object.Find(key);
  if (!value) return fallback;
  const double number = value->AsNumber();
  if (number < 0) value->Fail("valor negativo");
  if (number > kLargestPageMm) value->Fail(kTooLarge);
  return number;
}

// The running head names one of the sections and leaves room below it for
// the sections that continue on the page.
int ReadRunningHead(const JsonValue& value, const ReportDefinition& def) {
  const int number = value.AsInteger();
  const SectionDef* section = def.FindSection(number);
  if (section == nullptr) value.Fail("seção " + std::to_string(number) + " não declarada em sections");
  // Equality is refused too, since a head exactly as tall as the usable height leaves nothing
  // below it.
  if (section->height >= def.page.usableHeight()) {
    value.Fail("a seção " + std::to_string(number) + " ocupa a altura útil da página inteira");
  }
  return number;
}

}  // namespace

// Each field of the new PageDef serves as its own fallback, so a definition may give only the
// sizes or margins it wants to change.
PageDef ReadPage(const JsonValue& value) {
  const JsonObject page = value.AsObject({"width_mm", "height_mm", "margins_mm"});
  PageDef def;
  def.width = PositiveNumber(page, "width_mm", def.width);
  def.height = PositiveNumber(page, "height_mm", def.height);
  if (const auto margins = page.Find("margins_mm")) {
    const JsonObject m = margins->AsObject({"top", "bottom", "left", "right"});
    def.marginTop = MarginNumber(m, "top", def.marginTop);
    def.marginBottom = MarginNumber(m, "bottom", def.marginBottom);
    def.marginLeft = MarginNumber(m, "left", def.marginLeft);
    def.marginRight = MarginNumber(m, "right", def.marginRight);
  }
  // Checked on the final values, after defaults are mixed in, because a page narrowed on its own
  // can collide with default margins. With width 100 and side margins of 60 and 40, 0 mm remain
  // and the page is refused.
  if (def.usableHeight() <= 0 || def.width - def.marginLeft - def.marginRight <= 0) {
    value.Fail("as margens não deixam área útil na página");
  }
  return def;
}

// The order of reading matters: later parts are checked against what earlier ones have put in def
// and names, whatever the order of the keys in the JSON.
ReportDefinition LoadDefinition(const std::string& jsonText, const std::string& origin) {
  const auto document = ParseStrictJson(jsonText, origin);
  const JsonObject root = JsonValue(document, "", origin)
                              .AsObject({"name", "title", "page", "min_font_size", "parameters", "variables", "dataset",
                                         "sections", "running_head"});
  ReportDefinition def;
  def.name = root.Required("name").AsText();
  if (def.name.empty()) root.Required("name").Fail("nome vazio");
  def.title = root.Text("title", "");
  if (const auto page = root.Find("page")) def.page = ReadPage(*page);
  if (const auto minimum = root.Find("min_font_size")) {
    def.minFontSize = minimum->AsNumber();
    if (def.minFontSize <= 0) minimum->Fail("deve ser maior que zero");
  }

  // Filled by ReadParameters and ReadVariables, then used by the dataset and the sections. Were
  // the dataset read first, each filter would fail because its parameter would not be declared
  // yet.
  DeclaredNames names;
  if (const auto parameters = root.Find("parameters")) def.parameters = ReadParameters(*parameters, names);
  if (const auto variables = root.Find("variables")) def.variables = ReadVariables(*variables, names);
  if (const auto dataset = root.Find("dataset")) def.dataset = ReadDataset(*dataset, names);
  // Needs the final page, the minimum font size and whether a dataset exists, so all three are
  // settled above.
  def.sections = ReadSections(root.Required("sections"), def.page, names, def.dataset.has_value(), def.minFontSize);
  // Comes last because FindSection can find the section only once def.sections is filled.
  if (const auto head = root.Find("running_head")) def.runningHead = ReadRunningHead(*head, def);
  return def;
}

ReportDefinition LoadDefinitionFile(const std::string& path) {
  // Binary mode keeps the bytes as stored, without newline translation on Windows.
  std::ifstream file(path, std::ios::binary);
  if (!file) FailDefinition(path, "", "arquivo não encontrado ou sem permissão de leitura");
  std::ostringstream text;
  // An empty file puts text in a failed state, but str() still returns an empty string, which goes
  // on to the JSON parser.
  text << file.rdbuf();
  if (file.bad()) FailDefinition(path, "", "erro de leitura do arquivo");
  return LoadDefinition(text.str(), path);
}

}  // namespace trct
