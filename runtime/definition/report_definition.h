// A report definition: what a report prints and what it asks of the user.
//
// It declares the report's parameters (with editor kind, label and default),
// its report variables with their initial texts, the main dataset (a query
// with the selection filters of the parameters), the page and the numbered
// sections with their printable objects. Loaded from JSON, strictly: the
// format is documented in definitions/FORMAT.md, and any key, type or value
// outside it is an error naming the file and the JSON path. The built-in
// TRCT definition and the termination-simulation statement are embedded in
// the library at build time.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/sysutils.h"

namespace trct {

// A definition that cannot be loaded. The message names the origin and the
// JSON path at fault: `Definição "x.json": sections[2].objects[0].w: número esperado`.
struct DefinitionError : Exception {
  using Exception::Exception;
  ~DefinitionError() override;
};

enum class ParameterType { Text, Integer, Boolean, List, Date };
enum class EditorKind { Edit, Check, Combo, CheckList, Hidden };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Text;
  std::string defaultValue;  // as text
  EditorKind editor = EditorKind::Edit;
  std::string label;
  std::vector<std::string> items;  // check-list or combo items, in order
  std::optional<int32_t> minimum;  // integer parameters: the smallest value taken
  std::optional<int32_t> maximum;  // integer parameters: the largest value taken
};

// Why an integer parameter does not take `text` as its value ("aceita um
// número inteiro de 1 a 99, não \"1e9\""), or the empty text when it does:
// the text must be a whole number within the parameter's bounds.
std::string IntegerValueProblem(const ParameterDef& def, std::string_view text);

struct VariableDef {
  std::string name;
  std::string initial;
};

// A selection filter of the main dataset: the condition that
// FilterInterval builds from a parameter's interval text.
struct DatasetFilterDef {
  enum class Kind { Interval, Companies };
  Kind kind = Kind::Interval;
  std::string column;          // e.g. "C.CODIGOEMPRESA"
  std::string parameter;       // the interval text parameter
  std::string groupParameter;  // Companies: the calculation-group parameter
};

struct DatasetDef {
  std::string sql;  // holds "%s" once, replaced by the joined filter conditions
  std::vector<DatasetFilterDef> filters;
  std::map<std::string, std::string> labels;  // column name (upper case) -> display label
};

enum class Align { Left, Center, Right };

// One printable object of a section. Positions and sizes in millimetres,
// relative to the section's top-left corner.
struct ObjectDef {
  enum class Kind { Label, Field, Box, Line };
  Kind kind = Kind::Label;
  std::string name;      // objects are addressed by name (RepObjProperty)
  std::string text;      // Label: the text
  std::string variable;  // Field: the report variable shown, or
  std::string column;    // Field: the main dataset's column shown (current row)
  std::string format;    // Field: "" as it stands, "date" dd/mm/yyyy, "money" #,##0.00
  double x = 0, y = 0, w = 0, h = 0;
  double fontSize = 7;
  // The smallest size a text that does not fit its box is set in before it
  // is wrapped or cut (labels and fields; never above fontSize).
  double minFontSize = 5;
  // The object shows a figure (amount, date, number, code): never cut; a
  // figure that does not fit even at minFontSize fails the print.
  bool figure = false;
  bool bold = false;
  Align align = Align::Left;
  bool frame = false;   // draw a box around the object
  bool shade = false;   // grey background
  bool enabled = true;  // a disabled object prints nothing
};

struct SectionDef {
  int number = 0;
  double height = 0;  // millimetres
  std::vector<ObjectDef> objects;
  bool keepWithNext = false;  // goes on the page of the section printed after it
};

// The largest page a PDF holds: 14,400 points (200 inches) a side. Page
// sizes, margins, section heights and font sizes are bounded by it, so
// that every length the renderers write is a finite number within a page.
inline constexpr double kLargestPagePoints = 14400;
inline constexpr double kLargestPageMm = kLargestPagePoints / 72 * 25.4;  // 5080 mm

struct PageDef {
  double width = 210, height = 297;  // millimetres, A4 portrait
  double marginTop = 10, marginBottom = 10, marginLeft = 10, marginRight = 10;
  double usableHeight() const { return height - marginTop - marginBottom; }
};

// The definition's legible minimum for texts set smaller to fit their box,
// when an object does not fix its own.
inline constexpr double kDefaultMinFontSize = 5;

struct ReportDefinition {
  std::string name;
  std::string title;
  PageDef page;
  double minFontSize = kDefaultMinFontSize;  // points
  std::vector<ParameterDef> parameters;
  std::vector<VariableDef> variables;
  std::optional<DatasetDef> dataset;
  std::map<int, SectionDef> sections;
  // The section printed at the top of each continuation page (a page begun
  // because a section did not fit on the one before), if any.
  std::optional<int> runningHead;

  const SectionDef* FindSection(int number) const;
};

// Parses a definition; a malformed one raises trct::DefinitionError naming
// the file and what is wrong.
ReportDefinition LoadDefinition(const std::string& jsonText, const std::string& origin);
ReportDefinition LoadDefinitionFile(const std::string& path);
// The built-in definitions shipped with the program.
const std::string& BuiltinTrctDefinitionText();
const std::string& BuiltinStatementDefinitionText();
// The ratification term (Termo de Homologação) and the settlement term (Termo
// de Quitação) that go with the TRCT.
const std::string& BuiltinRatificationTermDefinitionText();
const std::string& BuiltinSettlementTermDefinitionText();

}  // namespace trct
