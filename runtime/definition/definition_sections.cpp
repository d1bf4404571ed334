// Reading a definition's numbered sections and their printable objects.
//
// Each kind of object takes its own keys: every object has a position and
// size (x, y, w, h in millimetres from the section's top-left corner), a
// name and an enabled flag; labels and fields have a font, an alignment and
// optional frame and shade, a legible minimum size and a figure flag; a label has its text, a field shows exactly one
// report variable or dataset column (a column with an optional format); a
// box may be shaded; a line has nothing more. An object must lie within its
// section's height and the page's usable width. Object names, when given,
// are unique in the definition: the host finds objects by name.
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>

#include "runtime/definition/definition_readers.h"
#include "runtime/rtl/utf8.h"

namespace trct {

namespace {

constexpr double kTolerance = 1e-6;  // millimetres

// The longest text a label may have: far more than any box on a page holds,
// and few enough that laying it out stays quick.
constexpr std::size_t kLongestLabel = 4096;

double NonNegative(const JsonObject& object, std::string_view key) {
  const auto value = object.Find(key);
  if (!value) return 0;
  const double number = value->AsNumber();
  if (number < 0) value->Fail("valor negativo");
  return number;
}

ObjectDef::Kind ReadKind(const JsonValue& value) {
  const std::string text = value.AsText();
  if (text == "label") return ObjectDef::Kind::Label;
  if (text == "field") return ObjectDef::Kind::Field;
  if (text == "box") return ObjectDef::Kind::Box;
  if (text == "line") return ObjectDef::Kind::Line;
  value.Fail("tipo de objeto \"" + text + "\" inválido (esperado label, field, box ou line)");
}

Align ReadAlign(const JsonValue& value) {
  const std::string text = value.AsText();
  if (text == "left") return Align::Left;
  if (text == "center") return Align::Center;
  if (text == "right") return Align::Right;
  value.Fail("alinhamento \"" + text + "\" inválido (esperado left, center ou right)");
}

// The object's keys, closed according to its kind.
JsonObject ObjectKeys(const JsonValue& value, ObjectDef::Kind kind) {
  switch (kind) {
    case ObjectDef::Kind::Label:
      return value.AsObject({"kind", "name", "x", "y", "w", "h", "enabled", "font_size", "min_font_size", "figure",
                             "bold", "align", "frame", "shade", "text"});
    case ObjectDef::Kind::Field:
      return value.AsObject({"kind", "name", "x", "y", "w", "h", "enabled", "font_size", "min_font_size", "figure",
                             "bold", "align", "frame", "shade", "variable", "column", "format"});
    case ObjectDef::Kind::Box:
      return value.AsObject({"kind", "name", "x", "y", "w", "h", "enabled", "shade"});
    case ObjectDef::Kind::Line:
      break;
  }
  return value.AsObject({"kind", "name", "x", "y", "w", "h", "enabled"});
}

// The object's own minimum must lie between zero and its font size; the
// definition's default applies only as far as the font size goes, so a
// small caption is simply never set smaller.
void ReadTextStyle(const JsonObject& object, ObjectDef& def, double defaultMinimum) {
  if (const auto size = object.Find("font_size")) {
    def.fontSize = size->AsNumber();
    if (def.fontSize <= 0) size->Fail("deve ser maior que zero");
    if (def.fontSize > kLargestPagePoints) size->Fail("no máximo 14.400 pt, a maior página de um PDF");
  }
  def.minFontSize = std::min(defaultMinimum, def.fontSize);
  if (const auto minimum = object.Find("min_font_size")) {
    def.minFontSize = minimum->AsNumber();
    if (def.minFontSize <= 0) minimum->Fail("deve ser maior que zero");
    if (def.minFontSize > def.fontSize) {
      minimum->Fail(
          fmt::format("tamanho mínimo {:g} maior que o tamanho da fonte ({:g})", def.minFontSize, def.fontSize));
    }
  }
  def.bold = object.Boolean("bold", false);
  if (const auto align = object.Find("align")) def.align = ReadAlign(*align);
  def.frame = object.Boolean("frame", false);
}

// Amounts and dates are figures by their format; any other object says so
// itself.
void ReadFigure(const JsonObject& object, ObjectDef& def) {
  def.figure = object.Boolean("figure", def.format == "money" || def.format == "date");
}

void ReadFieldSource(const JsonObject& object, ObjectDef& def, const DeclaredNames& names, bool hasDataset) {
  const auto variable = object.Find("variable");
  const auto column = object.Find("column");
  if (variable.has_value() == column.has_value()) {
    object.Self().Fail("um campo mostra exatamente uma de \"variable\" ou \"column\"");
  }
  if (variable) {
    def.variable = variable->AsText();
    if (!names.Has(def.variable)) variable->Fail("variável ou parâmetro \"" + def.variable + "\" não declarado");
    if (const auto format = object.Find("format")) format->Fail("formato só se aplica a um campo de coluna");
    return;
  }
  def.column = column->AsText();
  if (def.column.empty()) column->Fail("nome de coluna vazio");
  if (!hasDataset) column->Fail("a definição não tem conjunto de dados (\"dataset\") de onde vem a coluna");
  if (const auto format = object.Find("format")) {
    def.format = format->AsText();
    if (def.format != "" && def.format != "date" && def.format != "money") {
      format->Fail("formato \"" + def.format + "\" inválido (esperado date ou money)");
    }
  }
}

void CheckWithinSection(const JsonValue& value, const ObjectDef& def, double height, const PageDef& page) {
  if (def.y + def.h > height + kTolerance) {
    value.Fail(
        fmt::format("objeto passa da altura da seção (y + h = {:g} mm, height_mm = {:g} mm)", def.y + def.h, height));
  }
  const double usableWidth = page.width - page.marginLeft - page.marginRight;
  if (def.x + def.w > usableWidth + kTolerance) {
    value.Fail(fmt::format("objeto passa da largura útil da página (x + w = {:g} mm, largura útil {:g} mm)",
                           def.x + def.w, usableWidth));
  }
}

struct SectionContext {
  const PageDef& page;
  const DeclaredNames& names;
  bool hasDataset;
  double minFontSize;
  std::map<std::string, std::string> objectNames;  // NameKey -> path where declared
};

ObjectDef ReadObject(const JsonValue& value, double height, SectionContext& context) {
  ObjectDef def;
  def.kind = ReadKind(value.AsAnyObject().Required("kind"));
  const JsonObject object = ObjectKeys(value, def.kind);
  if (const auto name = object.Find("name")) {
    def.name = ReadName(*name);
    const auto [it, added] = context.objectNames.emplace(NameKey(def.name), name->Path());
    if (!added) name->Fail("objeto \"" + def.name + "\" repetido (já declarado em " + it->second + ")");
  }
  def.x = NonNegative(object, "x");
  def.y = NonNegative(object, "y");
  def.w = NonNegative(object, "w");
  def.h = NonNegative(object, "h");
  def.enabled = object.Boolean("enabled", true);
  def.shade = object.Boolean("shade", false);
  const bool text = def.kind == ObjectDef::Kind::Label || def.kind == ObjectDef::Kind::Field;
  if (text) ReadTextStyle(object, def, context.minFontSize);
  if (def.kind == ObjectDef::Kind::Label) {
    def.text = object.Text("text", "");
    if (Utf8Length(def.text) > kLongestLabel) {
      object.Required("text").Fail(fmt::format("texto com mais de {} caracteres", kLongestLabel));
    }
  }
  if (def.kind == ObjectDef::Kind::Field) ReadFieldSource(object, def, context.names, context.hasDataset);
  if (text) ReadFigure(object, def);
  CheckWithinSection(value, def, height, context.page);
  return def;
}

SectionDef ReadSection(const JsonValue& value, SectionContext& context) {
  const JsonObject object = value.AsObject({"number", "height_mm", "objects", "keep_with_next"});
  SectionDef def;
  const JsonValue number = object.Required("number");
  def.number = number.AsInteger();
  if (def.number <= 0) number.Fail("o número da seção deve ser positivo");
  const JsonValue height = object.Required("height_mm");
  def.height = height.AsNumber();
  if (def.height < 0) height.Fail("valor negativo");
  def.keepWithNext = object.Boolean("keep_with_next", false);
  if (def.height > kLargestPageMm) height.Fail("no máximo 5080 mm (14.400 pt, a maior página de um PDF)");
  if (const auto objects = object.Find("objects")) {
    for (const JsonValue& element : objects->AsArray()) def.objects.push_back(ReadObject(element, def.height, context));
  }
  return def;
}

}  // namespace

std::map<int, SectionDef> ReadSections(const JsonValue& value, const PageDef& page, const DeclaredNames& names,
                                       bool hasDataset, double minFontSize) {
  SectionContext context{page, names, hasDataset, minFontSize, {}};
  std::map<int, SectionDef> sections;
  for (const JsonValue& element : value.AsArray()) {
    SectionDef section = ReadSection(element, context);
    const int number = section.number;
    if (!sections.emplace(number, std::move(section)).second) {
      element.AsAnyObject().Required("number").Fail("seção " + std::to_string(number) + " repetida");
    }
  }
  return sections;
}

}  // namespace trct
