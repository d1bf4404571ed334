// The definition loader: a small valid definition read into its structures,
// and a table of malformed ones, each a small change to that definition,
// with the error that must name the file and the JSON path.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "runtime/definition/report_definition.h"

namespace trct {
namespace {

using Json = nlohmann::ordered_json;

// Builds a new value at each call, so a test can change its copy without touching another's. The
// numbers sit on the limits on purpose: the usable width is 100 - 5 - 5 = 90 mm, which the title
// fills, and the box is as tall as its 10 mm section. A change of one millimetre is then enough to
// break a rule.
Json BaseDefinition() {
  // The ordered JSON type keeps keys in the order they were added. That decides which of two
  // clashing keys comes second and is named in the error: "CODIGO" added after "Codigo" is the one
  // reported.
  return Json::parse(R"({
    "name": "teste",
    "page": {"width_mm": 100, "height_mm": 60, "margins_mm": {"top": 5, "bottom": 5, "left": 5, "right": 5}},
    "parameters": [
      {"name": "pNumero", "type": "integer", "default": "1"},
      {"name": "pLista", "type": "list", "default": "2", "items": ["um", "dois"]}
    ],
    "variables": [{"name": "V1", "initial": "x"}],
    "dataset": {
      "sql": ["SELECT C FROM T", "WHERE 1 = 1 %s"],
      "filters": [{"kind": "interval", "column": "T.C", "parameter": "pNumero"}],
      "labels": {"Codigo": "Código"}
    },
    "sections": [
      {"number": 1, "height_mm": 10, "objects": [
        {"kind": "label", "name": "Titulo", "text": "Título", "x": 0, "y": 0, "w": 90, "h": 4, "align": "center"},
        {"kind": "field", "variable": "V1", "x": 0, "y": 4, "w": 40, "h": 4},
        {"kind": "field", "column": "C", "format": "date", "x": 40, "y": 4, "w": 40, "h": 4},
        {"kind": "box", "x": 0, "y": 0, "w": 90, "h": 10, "shade": true}
      ]}
    ]
  })");
}

// Turns the value back into text first, so these tests pass through the parser as well as the
// checks on the structure.
ReportDefinition Load(const Json& json) { return LoadDefinition(json.dump(), "t.json"); }

// Gives the message of a refused definition. Just DefinitionError is caught here; an exception of
// an unrelated type leaves the function and fails the test by itself.
std::string ErrorOf(const std::string& text) {
  try {
    LoadDefinition(text, "t.json");
  } catch (const DefinitionError& e) {
    return e.what();
  }
  // A text that equals no expected message, so a definition that loads by mistake fails the
  // comparison and says why.
  return "(carregou sem erro)";
}

TEST(DefinitionLoader, ReadsEveryPartOfAValidDefinition) {
  const ReportDefinition def = Load(BaseDefinition());
  EXPECT_EQ(def.name, "teste");
  // The page height less both margins: 60 - 5 - 5 = 50 mm.
  EXPECT_DOUBLE_EQ(def.page.usableHeight(), 50);
  ASSERT_EQ(def.parameters.size(), 2u);
  EXPECT_EQ(def.parameters[0].type, ParameterType::Integer);
  // No editor is given for this parameter, so an integer falls back to the plain edit field.
  EXPECT_EQ(def.parameters[0].editor, EditorKind::Edit);
  EXPECT_EQ(def.parameters[0].label, "pNumero") << "the label defaults to the name";
  EXPECT_EQ(def.parameters[1].editor, EditorKind::CheckList) << "a list defaults to a check list";
  EXPECT_EQ(def.parameters[1].items, (std::vector<std::string>{"um", "dois"}));
  ASSERT_EQ(def.variables.size(), 1u);
  EXPECT_EQ(def.variables[0].initial, "x");
  ASSERT_TRUE(def.dataset.has_value());
  // The lines are joined with a newline between them, and the "%s" for the filter conditions is
  // still in place after loading.
  EXPECT_EQ(def.dataset->sql, "SELECT C FROM T\nWHERE 1 = 1 %s");
  ASSERT_EQ(def.dataset->filters.size(), 1u);
  EXPECT_EQ(def.dataset->filters[0].column, "T.C");
  EXPECT_EQ(def.dataset->labels.at("CODIGO"), "Código") << "labels are kept under the upper-case column";

  const SectionDef* section = def.FindSection(1);
  // The pointer is used below, so a missing section has to end the test here.
  ASSERT_NE(section, nullptr);
  // An undeclared number gives null and not an exception, so callers need to test the result.
  EXPECT_EQ(def.FindSection(2), nullptr);
  ASSERT_EQ(section->objects.size(), 4u);
  const ObjectDef& title = section->objects[0];
  EXPECT_EQ(title.name, "Titulo");
  EXPECT_EQ(title.align, Align::Center);
  // The definition gives no font size, so this is the default of 7. The row
  // MinimumAboveTheFontSize relies on the same value.
  EXPECT_DOUBLE_EQ(title.fontSize, 7);
  EXPECT_TRUE(title.enabled);
  EXPECT_EQ(section->objects[1].variable, "V1");
  EXPECT_EQ(section->objects[2].column, "C");
  EXPECT_EQ(section->objects[2].format, "date");
  EXPECT_EQ(section->objects[3].kind, ObjectDef::Kind::Box);
  EXPECT_TRUE(section->objects[3].shade);
  // Both pagination settings are optional. Left out, a section is not tied to the next one and
  // there is no running head.
  EXPECT_FALSE(section->keepWithNext);
  EXPECT_FALSE(def.runningHead.has_value());
}

TEST(DefinitionLoader, ReadsAKeepWithNextSectionAndTheRunningHead) {
  Json doc = BaseDefinition();
  // This section has no "objects" key and must still load, so the list of objects is optional.
  doc["sections"].push_back({{"number", 2}, {"height_mm", 6}, {"keep_with_next", true}});
  // The value is the number of a declared section, not its position in the list.
  doc["running_head"] = 1;
  const ReportDefinition def = Load(doc);
  EXPECT_TRUE(def.FindSection(2)->keepWithNext);
  EXPECT_FALSE(def.FindSection(1)->keepWithNext);
  // The running head is an optional value, so an unset one would compare as unequal to 1 and fail
  // here too.
  EXPECT_EQ(def.runningHead, 1);
}

// One row of the table: the name becomes part of the test's name, the function changes a fresh
// base definition in place, and the error is the message after the part that names the file.
struct MalformedCase {
  const char* name;
  std::function<void(Json&)> change;
  const char* error;
};

// Returns a reference, so an assignment through it changes doc itself. The index picks from the
// first section: 0 is the label, 1 the field of a variable, 2 the field of a column and 3 the box.
Json& Object(Json& doc, size_t index) { return doc["sections"][0]["objects"][index]; }

// The legible minimum: the definition's default, bounded by each object's
// font size, or the object's own; figures by format or by their own key.
TEST(DefinitionLoader, ReadsTheMinimumSizeAndTheFigureFlag) {
  Json doc = BaseDefinition();
  doc["min_font_size"] = 6;
  // The font size of 5 lies below the definition's minimum of 6, so the inherited minimum comes
  // down to 5. An inherited value is lowered quietly, whereas an object's own minimum above its
  // font size is an error.
  Object(doc, 0)["font_size"] = 5;
  Object(doc, 1)["font_size"] = 9;
  // The object's own minimum wins over the definition's, even though 4.5 is smaller than 6.
  Object(doc, 1)["min_font_size"] = 4.5;
  Object(doc, 1)["figure"] = true;
  const ReportDefinition def = Load(doc);
  EXPECT_DOUBLE_EQ(def.minFontSize, 6);
  const auto& objects = def.FindSection(1)->objects;
  EXPECT_DOUBLE_EQ(objects[0].minFontSize, 5) << "never above the font size";
  // The title neither has the "figure" key nor a format, so it is not a figure.
  EXPECT_FALSE(objects[0].figure);
  EXPECT_DOUBLE_EQ(objects[1].minFontSize, 4.5);
  EXPECT_TRUE(objects[1].figure);
  EXPECT_TRUE(objects[2].figure) << "a date is a figure";

  // With no minimum anywhere the default is 5, and the title's font size of 7 leaves it unchanged.
  const ReportDefinition plain = Load(BaseDefinition());
  EXPECT_DOUBLE_EQ(plain.minFontSize, 5);
  EXPECT_DOUBLE_EQ(plain.FindSection(1)->objects[0].minFontSize, 5);
}

// Each row breaks a single rule, so the expected message is the one that rule gives. Positions in
// the paths count from 0. Several rows go just past a limit: y = 7 with a height of 4 ends at 11
// in a 10 mm section, a width of 91 exceeds the usable 90, a top margin of 55 leaves 60 - 55 - 5 =
// 0, and texts of 129 and 4097 characters pass the limits of 128 and 4096. When the base
// definition changes, these numbers need checking.
const MalformedCase kMalformed[] = {
    {"UnknownTopLevelKey", [](Json& d) { d["cor"] = 1; }, "cor: chave desconhecida"},
    {"UnknownObjectKey", [](Json& d) { Object(d, 0)["cor"] = "azul"; },
     "sections[0].objects[0].cor: chave desconhecida"},
    {"KeyOfAnotherKind", [](Json& d) { Object(d, 3)["text"] = "x"; },
     "sections[0].objects[3].text: chave desconhecida"},
    {"WidthNotANumber", [](Json& d) { Object(d, 0)["w"] = "90"; }, "sections[0].objects[0].w: número esperado"},
    {"NegativeHeight", [](Json& d) { Object(d, 1)["h"] = -1; }, "sections[0].objects[1].h: valor negativo"},
    {"NegativeSectionHeight", [](Json& d) { d["sections"][0]["height_mm"] = -2; },
     "sections[0].height_mm: valor negativo"},
    {"MissingSectionHeight", [](Json& d) { d["sections"][0].erase("height_mm"); },
     "sections[0].height_mm: chave obrigatória ausente"},
    {"SectionNumberZero", [](Json& d) { d["sections"][0]["number"] = 0; },
     "sections[0].number: o número da seção deve ser positivo"},
    {"SectionNumberFraction", [](Json& d) { d["sections"][0]["number"] = 1.5; },
     "sections[0].number: inteiro esperado"},
    {"RepeatedSection",
     [](Json& d) {
       // The base already has a section 1, so the added one is at index 1 and the error names the
       // later of the two.
       d["sections"].push_back({{"number", 1}, {"height_mm", 1}});
     },
     "sections[1].number: seção 1 repetida"},
    {"SectionsNotAList", [](Json& d) { d["sections"] = Json::object(); }, "sections: lista esperada"},
    {"RepeatedParameterIgnoringCase",
     [](Json& d) {
       // Differs from "pNumero" in case alone, so names are compared without regard to case. The
       // new entry follows the two base parameters and gets index 2; the message also points back
       // to the first declaration.
       d["parameters"].push_back({{"name", "PNUMERO"}});
     },
     "parameters[2].name: nome \"PNUMERO\" repetido (já declarado em parameters[0].name)"},
    {"VariableNamedLikeAParameter",
     [](Json& d) {
       // Parameters and variables share one set of names, since a field's "variable" key may refer
       // to either. An equal name in the other list is therefore a repeat.
       d["variables"].push_back({{"name", "pLista"}});
     },
     "variables[1].name: nome \"pLista\" repetido (já declarado em parameters[1].name)"},
    {"RepeatedObjectName", [](Json& d) { Object(d, 3)["name"] = "titulo"; },
     "sections[0].objects[3].name: objeto \"titulo\" repetido (já declarado em sections[0].objects[0].name)"},
    {"NameWithBlank", [](Json& d) { d["variables"][0]["name"] = "V 1"; },
     "variables[0].name: nome \"V 1\" inválido: use letras, dígitos e \"_\", sem começar por dígito"},
    {"NameTooLong", [](Json& d) { d["variables"][0]["name"] = std::string(129, 'v'); },
     "variables[0].name: nome com mais de 128 caracteres"},
    {"SqlWithoutPlaceholder", [](Json& d) { d["dataset"]["sql"] = "SELECT 1"; },
     "dataset.sql: o texto deve ter \"%s\" exatamente uma vez, onde entram as condições dos filtros (tem 0)"},
    {"SqlWithTwoPlaceholders",
     [](Json& d) {
       // There is one marker on each line, so this shows that they are counted over the whole
       // query and not line by line.
       d["dataset"]["sql"] = Json::array({"SELECT %s", "WHERE 1 %s"});
     },
     "dataset.sql: o texto deve ter \"%s\" exatamente uma vez, onde entram as condições dos filtros (tem 2)"},
    {"SqlLineNotText", [](Json& d) { d["dataset"]["sql"][1] = 3; }, "dataset.sql[1]: texto esperado"},
    {"FilterOfUndeclaredParameter", [](Json& d) { d["dataset"]["filters"][0]["parameter"] = "pOutro"; },
     "dataset.filters[0].parameter: parâmetro \"pOutro\" não declarado"},
    {"FilterOfAVariable", [](Json& d) { d["dataset"]["filters"][0]["parameter"] = "V1"; },
     "dataset.filters[0].parameter: parâmetro \"V1\" não declarado"},
    {"GroupParameterOnIntervalFilter", [](Json& d) { d["dataset"]["filters"][0]["group_parameter"] = "pNumero"; },
     "dataset.filters[0].group_parameter: só para filtros companies"},
    {"FilterColumnNotAName", [](Json& d) { d["dataset"]["filters"][0]["column"] = "T.C; DROP TABLE T"; },
     "dataset.filters[0].column: coluna \"T.C; DROP TABLE T\" inválida (esperado COLUNA ou TABELA.COLUNA)"},
    {"UnknownFilterKind", [](Json& d) { d["dataset"]["filters"][0]["kind"] = "range"; },
     "dataset.filters[0].kind: filtro \"range\" inválido (esperado interval ou companies)"},
    {"LabelsRepeatedIgnoringCase", [](Json& d) { d["dataset"]["labels"]["CODIGO"] = "Outro"; },
     "dataset.labels.CODIGO: coluna repetida (maiúsculas e minúsculas não contam)"},
    {"IntegerDefaultNotANumber", [](Json& d) { d["parameters"][0]["default"] = "um"; },
     "parameters[0].default: \"um\" não é um número inteiro"},
    {"DefaultNotText", [](Json& d) { d["parameters"][0]["default"] = 1; }, "parameters[0].default: texto esperado"},
    {"ListDefaultOutsideItems", [](Json& d) { d["parameters"][1]["default"] = "3"; },
     "parameters[1].default: \"3\" não marca itens da lista (um dígito por item marcado, de 1 a 2)"},
    {"ListWithoutCheckList", [](Json& d) { d["parameters"][1]["editor"] = "edit"; },
     "parameters[1].editor: um parâmetro do tipo list pede o editor checklist"},
    {"CheckListTooLong",
     [](Json& d) {
       // A list default marks each chosen item with one digit counted from 1, so a tenth item
       // would have no digit of its own. Ten items are one too many.
       d["parameters"][1]["items"] = Json::array({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
     },
     "parameters[1].items: uma lista de marcação tem no máximo 9 itens"},
    {"ItemsOnAnEdit", [](Json& d) { d["parameters"][0]["items"] = Json::array({"a"}); },
     "parameters[0].items: itens são só para os editores combo e checklist"},
    {"UnknownType", [](Json& d) { d["parameters"][0]["type"] = "money"; },
     "parameters[0].type: tipo \"money\" inválido (esperado text, integer, boolean, list ou date)"},
    {"UnknownAlign", [](Json& d) { Object(d, 0)["align"] = "middle"; },
     "sections[0].objects[0].align: alinhamento \"middle\" inválido (esperado left, center ou right)"},
    {"BoldNotBoolean", [](Json& d) { Object(d, 0)["bold"] = 1; },
     "sections[0].objects[0].bold: booleano esperado (true ou false)"},
    {"FieldWithVariableAndColumn", [](Json& d) { Object(d, 1)["column"] = "C"; },
     "sections[0].objects[1]: um campo mostra exatamente uma de \"variable\" ou \"column\""},
    {"FieldOfUndeclaredVariable", [](Json& d) { Object(d, 1)["variable"] = "V2"; },
     "sections[0].objects[1].variable: variável ou parâmetro \"V2\" não declarado"},
    {"FormatOnVariableField", [](Json& d) { Object(d, 1)["format"] = "money"; },
     "sections[0].objects[1].format: formato só se aplica a um campo de coluna"},
    {"UnknownFormat", [](Json& d) { Object(d, 2)["format"] = "percent"; },
     "sections[0].objects[2].format: formato \"percent\" inválido (esperado date ou money)"},
    {"ColumnWithoutDataset", [](Json& d) { d.erase("dataset"); },
     "sections[0].objects[2].column: a definição não tem conjunto de dados (\"dataset\") de onde vem a coluna"},
    {"ObjectBelowItsSection", [](Json& d) { Object(d, 1)["y"] = 7; },
     "sections[0].objects[1]: objeto passa da altura da seção (y + h = 11 mm, height_mm = 10 mm)"},
    {"ObjectBeyondUsableWidth", [](Json& d) { Object(d, 0)["w"] = 91; },
     "sections[0].objects[0]: objeto passa da largura útil da página (x + w = 91 mm, largura útil 90 mm)"},
    {"MarginsFillThePage", [](Json& d) { d["page"]["margins_mm"]["top"] = 55; },
     "page: as margens não deixam área útil na página"},
    {"ZeroPageWidth", [](Json& d) { d["page"]["width_mm"] = 0; }, "page.width_mm: deve ser maior que zero"},
    // Lengths past the largest page a PDF holds (14,400 pt = 5080 mm).
    {"PageWiderThanAPdfHolds", [](Json& d) { d["page"]["width_mm"] = 1e308; },
     "page.width_mm: no máximo 5080 mm (14.400 pt, a maior página de um PDF)"},
    {"PageTallerThanAPdfHolds", [](Json& d) { d["page"]["height_mm"] = 5080.01; },
     "page.height_mm: no máximo 5080 mm (14.400 pt, a maior página de um PDF)"},
    {"MarginPastAPdfPage", [](Json& d) { d["page"]["margins_mm"]["left"] = 1e308; },
     "page.margins_mm.left: no máximo 5080 mm (14.400 pt, a maior página de um PDF)"},
    {"SectionTallerThanAPdfPage", [](Json& d) { d["sections"][0]["height_mm"] = 1e300; },
     "sections[0].height_mm: no máximo 5080 mm (14.400 pt, a maior página de um PDF)"},
    {"FontLargerThanAPdfPage", [](Json& d) { Object(d, 0)["font_size"] = 1e308; },
     "sections[0].objects[0].font_size: no máximo 14.400 pt, a maior página de um PDF"},
    {"LabelTextPastTheLongest", [](Json& d) { Object(d, 0)["text"] = std::string(4097, 'x'); },
     "sections[0].objects[0].text: texto com mais de 4096 caracteres"},
    {"ObjectFarBeyondThePage", [](Json& d) { Object(d, 0)["x"] = 1e308; },
     "sections[0].objects[0]: objeto passa da largura útil da página (x + w = 1e+308 mm, largura útil 90 mm)"},
    {"MissingName", [](Json& d) { d.erase("name"); }, "name: chave obrigatória ausente"},
    {"KeepWithNextNotBoolean", [](Json& d) { d["sections"][0]["keep_with_next"] = "sim"; },
     "sections[0].keep_with_next: booleano esperado (true ou false)"},
    {"RunningHeadOfUndeclaredSection", [](Json& d) { d["running_head"] = 2; },
     "running_head: seção 2 não declarada em sections"},
    {"RunningHeadNotASectionNumber", [](Json& d) { d["running_head"] = "1"; }, "running_head: inteiro esperado"},
    {"RunningHeadAsTallAsThePage",
     [](Json& d) {
       // The height of 50 mm equals the usable height of the page exactly, so the limit itself is
       // already refused: such a head would leave no room for other sections.
       d["sections"].push_back({{"number", 2}, {"height_mm", 50}});
       // Points at the section just added. Without that section the loader would report an
       // undeclared number instead of the height.
       d["running_head"] = 2;
     },
     "running_head: a seção 2 ocupa a altura útil da página inteira"},
    {"MinimumAboveTheFontSize", [](Json& d) { Object(d, 0)["min_font_size"] = 8; },
     "sections[0].objects[0].min_font_size: tamanho mínimo 8 maior que o tamanho da fonte (7)"},
    {"MinimumZero", [](Json& d) { Object(d, 1)["min_font_size"] = 0; },
     "sections[0].objects[1].min_font_size: deve ser maior que zero"},
    {"MinimumNotANumber", [](Json& d) { Object(d, 1)["min_font_size"] = "5"; },
     "sections[0].objects[1].min_font_size: número esperado"},
    {"MinimumOnABox", [](Json& d) { Object(d, 3)["min_font_size"] = 5; },
     "sections[0].objects[3].min_font_size: chave desconhecida"},
    {"DefaultMinimumNegative", [](Json& d) { d["min_font_size"] = -1; }, "min_font_size: deve ser maior que zero"},
    {"FigureNotBoolean", [](Json& d) { Object(d, 1)["figure"] = "sim"; },
     "sections[0].objects[1].figure: booleano esperado (true ou false)"},
};

// Holds no state of its own; it ties the rows of the table to the test below, which runs once for
// each row.
class MalformedDefinition : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDefinition, IsRefusedNamingThePath) {
  Json doc = BaseDefinition();
  GetParam().change(doc);
  // Compares the complete message, so a changed word, path or quotation mark in the loader fails
  // the row concerned.
  EXPECT_EQ(ErrorOf(doc.dump()), std::string("Definição \"t.json\": ") + GetParam().error);
}

// Names each run after its row instead of its index. GoogleTest accepts only letters, digits and
// underscores in such names and wants them unique, which a new row must respect.
INSTANTIATE_TEST_SUITE_P(Table, MalformedDefinition, testing::ValuesIn(kMalformed),
                         [](const testing::TestParamInfo<MalformedCase>& row) { return row.param.name; });

TEST(DefinitionLoader, RefusesARepeatedKeyNamingItsPath) {
  // The text is written out because a JSON value cannot hold the same key twice. A parser that
  // silently kept one of the two numbers would hide the mistake, so the repeat has to be noticed
  // while reading.
  EXPECT_EQ(ErrorOf(R"({"name": "a", "sections": [{"number": 1, "height_mm": 2, "number": 3}]})"),
            "Definição \"t.json\": sections[0].number: chave repetida");
  // The same rule at the top level, where the path is just the key.
  EXPECT_EQ(ErrorOf(R"({"name": "a", "name": "b", "sections": []})"), "Definição \"t.json\": name: chave repetida");
}

TEST(DefinitionLoader, ReportsTheLineAndColumnOfASyntaxError) {
  // Lines and columns count from 1. On the third line two blanks, the quoted key of ten
  // characters, the colon, a blank and the bracket fill columns 1 to 15, so the stray comma is at
  // 16.
  EXPECT_EQ(ErrorOf("{\n  \"name\": \"a\",\n  \"sections\": [,]\n}"),
            "Definição \"t.json\": JSON inválido (linha 3, coluna 16)");
  // Valid JSON, but the top level has to be an object; the error then has no path to name.
  EXPECT_EQ(ErrorOf("[]"), "Definição \"t.json\": objeto esperado");
}

TEST(DefinitionLoader, RefusesANumberBeyondTheRangeOfADouble) {
  // A double ends near 1.8e308, so 1e400 has no finite value. The message quotes the number as
  // written, not a path, because the reading itself fails.
  EXPECT_EQ(ErrorOf(R"({"name": "a", "page": {"width_mm": 1e400}})"),
            "Definição \"t.json\": JSON inválido: número fora do intervalo (1e400)");
  // The number is out of range before the stray semicolon is reached, so the range error is the
  // one reported.
  EXPECT_EQ(ErrorOf("84e8887;"), "Definição \"t.json\": JSON inválido: número fora do intervalo (84e8887)");
  // The range applies to negative numbers as well, and this error comes before the check that a
  // section number is positive.
  EXPECT_EQ(ErrorOf(R"({"name": "a", "sections": [{"number": -1e999}]})"),
            "Definição \"t.json\": JSON inválido: número fora do intervalo (-1e999)");
}

TEST(DefinitionLoader, LoadsAFileAndNamesItInErrors) {
  const std::string path = testing::TempDir() + "definicao_teste.json";
  {
    // The inner block closes the stream, so the text is written out completely before the loader
    // opens the file.
    std::ofstream file(path, std::ios::binary);
    file << BaseDefinition().dump(2);
  }
  EXPECT_EQ(LoadDefinitionFile(path).name, "teste");
  {
    // Opening for output empties the file first, so nothing of the valid definition remains behind
    // the shorter text.
    std::ofstream file(path, std::ios::binary);
    file << R"({"name": "a", "sections": [{"number": -1, "height_mm": 2}]})";
  }
  try {
    LoadDefinitionFile(path);
    // Reached if no exception comes. Without it, a definition accepted by mistake would pass
    // unnoticed.
    FAIL() << "a negative section number loaded";
  } catch (const DefinitionError& e) {
    // The file version puts the path it was given into the place where LoadDefinition has the name
    // passed by its caller.
    EXPECT_EQ(std::string(e.what()),
              "Definição \"" + path + "\": sections[0].number: o número da seção deve ser positivo");
  }
  // Removing the file also prepares the next step, which needs a path where nothing exists.
  std::remove(path.c_str());
  try {
    LoadDefinitionFile(path);
    FAIL() << "a missing file loaded";
  } catch (const Exception& e) {
    // A missing file is reported in the same form, with the path first. The test asks here for an
    // Exception and does not insist on DefinitionError.
    EXPECT_EQ(std::string(e.what()), "Definição \"" + path + "\": arquivo não encontrado ou sem permissão de leitura");
  }
}

// Keeps the documentation correct: the example is read from the document itself, so a change to
// the format that breaks it fails here.
TEST(DefinitionLoader, TheExampleOfTheFormatDocumentLoads) {
  std::ifstream file(std::string(TRCT_SOURCE_DIR) + "/definitions/FORMAT.md", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  const std::string doc = text.str();
  const size_t start = doc.find("```json\n");
  // Without the opening fence the offsets below would be meaningless, so the test stops.
  ASSERT_NE(start, std::string::npos);
  // The opening fence with its newline is 8 characters long. Searching from start + 8 finds the
  // closing fence; searching from start would find the opening one again.
  const size_t end = doc.find("```", start + 8);
  // Takes the text between the fences: it begins 8 characters after start and is end - start - 8
  // characters long.
  const ReportDefinition def = LoadDefinition(doc.substr(start + 8, end - start - 8), "FORMAT.md");
  EXPECT_EQ(def.name, "exemplo");
  // The example's name and object count are fixed here, so editing the example in the document
  // means editing these checks too.
  EXPECT_EQ(def.FindSection(1)->objects.size(), 4u);
}

}  // namespace
}  // namespace trct
