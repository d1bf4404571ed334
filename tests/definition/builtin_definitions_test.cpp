// The built-in definitions: embedded as they stand in definitions/, loaded
// without error, holding what the TRCT report and the statement module
// rely on, and laid out so that a usual form fits on one A4 page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "runtime/definition/report_definition.h"
#include "runtime/engine/page_engine.h"

namespace trct {
namespace {

// Reads in binary mode so that no line ending is translated before a comparison byte by byte. A
// file that cannot be opened gives empty text, and the mismatch then shows in the calling test.
std::string ReadSourceFile(const std::string& relative) {
  std::ifstream file(std::string(TRCT_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const ReportDefinition& Trct() {
  // Loaded at the first call and kept until the program ends, so tests may hold references and
  // pointers into it. If loading throws, the static stays uninitialised and the next test that
  // calls this tries again and reports the same error.
  static const ReportDefinition def = LoadDefinition(BuiltinTrctDefinitionText(), "trct.json");
  return def;
}

const ReportDefinition& Statement() {
  // The second argument is the name that loading errors quote, so a broken statement definition is
  // told apart from a broken form definition.
  static const ReportDefinition def = LoadDefinition(BuiltinStatementDefinitionText(), "demonstrativo.json");
  return def;
}

// Names shown by the fields of a section, variables and columns alike.
std::set<std::string> ShownNames(const SectionDef& section) {
  // A set drops repeats and order: a name shown by two fields counts once. Labels and boxes have
  // neither a variable nor a column, and the tests for empty names keep them from adding an empty
  // entry.
  std::set<std::string> names;
  for (const ObjectDef& object : section.objects) {
    if (!object.variable.empty()) names.insert(object.variable);
    if (!object.column.empty()) names.insert(object.column);
  }
  return names;
}

// Unlike ShownNames this keeps repeats and the order in which the objects are declared. The check
// of the official field numbers depends on that order.
std::vector<std::string> LabelTexts(const SectionDef& section) {
  std::vector<std::string> texts;
  for (const ObjectDef& object : section.objects) {
    if (object.kind == ObjectDef::Kind::Label) texts.push_back(object.text);
  }
  return texts;
}

// Searches the sections in turn and stops at the first object whose name matches exactly, case
// included. When nothing matches it returns null and leaves sectionNumber as it was, so callers
// must test the pointer before trusting the number.
const ObjectDef* FindObject(const ReportDefinition& def, const std::string& name, int* sectionNumber) {
  for (const auto& [number, section] : def.sections) {
    for (const ObjectDef& object : section.objects) {
      if (object.name == name) {
        *sectionNumber = number;
        // The loops bind by reference, so this points into def itself and stays valid as long as
        // def does. Looping over copies would leave it dangling.
        return &object;
      }
    }
  }
  return nullptr;
}

// Compares whole texts, so even a changed blank or line ending counts. An edit to either JSON file
// must be followed by a build that embeds it again.
TEST(BuiltinDefinitions, EmbedTheFilesAsTheyStand) {
  EXPECT_EQ(BuiltinTrctDefinitionText(), ReadSourceFile("definitions/trct.json"));
  EXPECT_EQ(BuiltinStatementDefinitionText(), ReadSourceFile("definitions/demonstrativo.json"));
}

// One expected row of the parameter table. The loaded names and defaults are strings, so comparing
// them with these pointers compares the text and not the addresses.
struct ExpectedParameter {
  const char* name;
  ParameterType type;
  const char* defaultValue;
  EditorKind editor;
};

// The position counts as well as the content: row i is compared with parameter i. A parameter
// inserted in the middle therefore shifts each later row, and the fixed indexes 7 and 16 further
// down must move with it.
TEST(BuiltinTrct, DeclaresTheReportParametersInOrder) {
  using T = ParameterType;
  using E = EditorKind;
  const ExpectedParameter expected[] = {
      {"pEmpresaAtiva", T::Text, "1", E::Hidden},
      {"pCodigoGrupoProc", T::Integer, "0", E::Edit},
      {"pCodigoEmpresa", T::Text, "", E::Edit},
      {"pCodigoFuncContr", T::Text, "", E::Edit},
      {"pListarEmBranco", T::Boolean, "0", E::Check},
      {"pListarZerados", T::Boolean, "0", E::Check},
      {"pGerarLog", T::Boolean, "0", E::Check},
      {"pExibir", T::Integer, "4", E::Combo},
      {"pCopias", T::Integer, "2", E::Edit},
      {"pSepararEvHorasExtras", T::Integer, "0", E::Check},
      {"pSepararEv64_66_67", T::Boolean, "0", E::Check},
      {"pCampo27", T::Integer, "2", E::Combo},
      {"pImpRazaoSocial", T::Integer, "0", E::Combo},
      {"pImprHoraCentes", T::Boolean, "0", E::Check},
      {"pListarReferenciaEventos95And115", T::Integer, "0", E::Check},
      {"pPreencherNomeFunc", T::Boolean, "1", E::Check},
      {"pRelatorios", T::List, "", E::CheckList},
      {"pCopiasHomologacao", T::Integer, "4", E::Edit},
      {"pCopiasQuitacao", T::Integer, "4", E::Edit},
      {"pListarLiquidoHomolog", T::Boolean, "0", E::Check},
      {"pListarLiquidoQuit", T::Boolean, "0", E::Check},
      {"pLocal", T::Text, "", E::Edit},
      {"pData", T::Date, "", E::Edit},
      {"pInfoCaixa", T::Text, "", E::Edit},
      {"pLote", T::Text, "", E::Edit},
      {"pComLote", T::Boolean, "0", E::Hidden},
      {"pOrgaoHomolog", T::Text, "", E::Edit},
      {"oStep_1", T::Text, "0", E::Hidden},
  };
  const auto& parameters = Trct().parameters;
  // Must stop the test on a mismatch, since the loop uses one index for both lists and would run
  // past the end of the table.
  ASSERT_EQ(parameters.size(), std::size(expected));
  for (size_t i = 0; i < parameters.size(); ++i) {
    // Adds the parameter's name to a failure inside the loop, which would otherwise show just the
    // differing values.
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(parameters[i].name, expected[i].name);
    EXPECT_EQ(parameters[i].type, expected[i].type);
    EXPECT_EQ(parameters[i].defaultValue, expected[i].defaultValue);
    EXPECT_EQ(parameters[i].editor, expected[i].editor);
    // The table has no column for labels, so a label is checked merely for being present.
    EXPECT_FALSE(parameters[i].label.empty());
  }
  EXPECT_EQ(parameters[7].items.size(), 5u);
  // Index 7 is pExibir. Its default is "4", and the item that starts with "4" is the fourth, at
  // index 3; the default and the item texts have to change together.
  EXPECT_EQ(parameters[7].items[3], "4 - Formulário oficial");
  // Index 16 is pRelatorios. A list value names its items by digits counted from 1, so the order
  // of these three texts decides what a stored digit selects; reordering them would change its
  // meaning.
  EXPECT_EQ(parameters[16].items,
            (std::vector<std::string>{"Automático", "Termo de Homologação", "Termo de Quitação"}));
}

TEST(BuiltinTrct, DeclaresTheReportVariables) {
  std::vector<std::string> names;
  for (const VariableDef& variable : Trct().variables) {
    names.push_back(variable.name);
    // The variables start out empty, so a form shows nothing in these fields until a value is
    // assigned.
    EXPECT_EQ(variable.initial, "");
  }
  // A vector comparison covers order and count too: a renamed, moved or additional variable fails
  // here.
  EXPECT_EQ(names, (std::vector<std::string>{"R0", "R1", "RCodigoEntid", "RNomeEntid", "RCodigoSaque",
                                             "RPensaoJudicial", "RPensaoJudicialFGTS", "CAB1", "CAB2", "CAB3", "C1",
                                             "C2", "C3", "C4", "C5", "C6"}));
}

TEST(BuiltinTrct, QueriesTheContractListWithItsFiltersAndLabels) {
  // Reading an empty optional is undefined, so the test stops here if the definition has no
  // dataset.
  ASSERT_TRUE(Trct().dataset.has_value());
  const DatasetDef& dataset = *Trct().dataset;
  // The query exists both as a file under db/ and as lines in the definition, and the two must
  // stay the same text. The loader joins its lines with newlines and adds none after the last, so
  // the file's trailing newlines are cut before comparing. The "%s" marker stays in both.
  std::string sql = ReadSourceFile("db/contract_list.sql");
  while (!sql.empty() && sql.back() == '\n') sql.pop_back();
  EXPECT_EQ(dataset.sql, sql);
  // Stops before the indexing below if a filter is missing. The filters are compared by position,
  // companies first and the contract interval second.
  ASSERT_EQ(dataset.filters.size(), 2u);
  EXPECT_EQ(dataset.filters[0].kind, DatasetFilterDef::Kind::Companies);
  EXPECT_EQ(dataset.filters[0].column, "RS.CODIGOEMPRESA");
  EXPECT_EQ(dataset.filters[0].parameter, "pCodigoEmpresa");
  // Of the two filters this one alone is checked for a second parameter, the company group. The
  // loader refuses such a parameter on an interval filter.
  EXPECT_EQ(dataset.filters[0].groupParameter, "pCodigoGrupoProc");
  EXPECT_EQ(dataset.filters[1].kind, DatasetFilterDef::Kind::Interval);
  EXPECT_EQ(dataset.filters[1].column, "RS.CodigoFuncContr");
  EXPECT_EQ(dataset.filters[1].parameter, "pCodigoFuncContr");
  for (const char* column : {"TIPOAFASTSEFIP",
                             "NOMEESTAB",
                             "INSCRFEDERAL",
                             "DESCRTIPOLOGRAD_1",
                             "ENDERESTAB",
                             "NUMERO",
                             "BAIRRO",
                             "SIGLAESTADO",
                             "CEP",
                             "CODIGOATIVFEDERAL",
                             "TIPOINSCR",
                             "CODIGOSIND",
                             "CODIGOTIPOCONTR",
                             "NOMEFUNC",
                             "DATANASC",
                             "PISFUNC",
                             "DATAADM",
                             "NUMEROCTPS",
                             "SERIECTPS",
                             "SIGLAESTADOCTPS",
                             "CATEGORIA",
                             "CPFFUNC",
                             "TIPOCONTRHOMOLOGNET_CODIGO",
                             "TIPOCONTRHOMOLOGNET",
                             "NOMEMUNIC",
                             "PORTEEMP",
                             "NOMEMAE",
                             "CAUSAAFASTHOMOLOGNET_CODIGO",
                             "CAUSAAFASTHOMOLOGNET",
                             "CODIGOENTID",
                             "NOMESIND",
                             "INSCRFEDERALSINDICATO"}) {
    // The loader stores labels under upper-case column names, so the lookups must be in upper
    // case. Streaming the column tells which one is missing.
    EXPECT_EQ(dataset.labels.count(column), 1u) << column;
  }
  // This is the text a user meets when the value is missing: the print test on the synthetic
  // database looks for it in the message for contract 1008.
  EXPECT_EQ(dataset.labels.at("NOMEMUNIC"), "Município do estabelecimento");
}

TEST(BuiltinTrct, HasTheFormSectionsWithTheirVariables) {
  for (int number : {8, 9, 10, 11, 12, 13}) EXPECT_NE(Trct().FindSection(number), nullptr) << number;
  const auto identification = ShownNames(*Trct().FindSection(8));
  // Checks that these names are among those shown, so section 8 may gain further fields without
  // failing. The checks of the sections after it compare complete sets.
  for (const char* name : {"R0", "R1", "RCodigoEntid", "RNomeEntid", "RCodigoSaque", "RPensaoJudicial",
                           "RPensaoJudicialFGTS", "INSCRTOMADOR", "NOMEFUNC", "DATAADM", "RemunMesAnt"}) {
    EXPECT_EQ(identification.count(name), 1u) << name;
  }
  // An exact set: CAB2 is declared as a variable, yet a field showing it here would fail the test.
  EXPECT_EQ(ShownNames(*Trct().FindSection(9)), (std::set<std::string>{"CAB1", "CAB3"}));
  const std::set<std::string> grid = {"C1", "C2", "C3", "C4", "C5", "C6"};
  // Sections 10 and 11 show the same six variables. The printing code can thus fill C1 to C6 for
  // an item row or a totals row alike and just choose the section.
  EXPECT_EQ(ShownNames(*Trct().FindSection(10)), grid);
  EXPECT_EQ(ShownNames(*Trct().FindSection(11)), grid);
  EXPECT_EQ(ShownNames(*Trct().FindSection(13)), (std::set<std::string>{"NOMEFUNC", "CPFFUNC"}));
}

TEST(BuiltinTrct, NumbersTheOfficialFieldsInOrder) {
  std::vector<std::string> numbers;
  // Section 8 is read before section 12, which is what makes the collected numbers run from 01 to
  // 32 and then from 150 to 156.
  for (int section : {8, 12}) {
    for (const std::string& text : LabelTexts(*Trct().FindSection(section))) {
      // A numbered label starts with a digit and goes on after its number, so a label reading "01
      // X" yields "01". Texts of three characters or fewer are passed over, which keeps a bare
      // number out of the list.
      if (text.size() > 3 && text[0] >= '0' && text[0] <= '9') numbers.push_back(text.substr(0, text.find(' ')));
    }
  }
  std::vector<std::string> expected;
  // Pads to two digits, so 9 becomes "09" and 10 stays "10". The comparison is between texts, and
  // an unpadded label would fail.
  for (int n = 1; n <= 32; ++n) expected.push_back((n < 10 ? "0" : "") + std::to_string(n));
  for (int n = 150; n <= 156; ++n) expected.push_back(std::to_string(n));
  EXPECT_EQ(numbers, expected);
}

TEST(BuiltinTrct, HasTheTwoObjectsTheReportAddresses) {
  int section = 0;
  // The name is matched exactly and must stay as it is in the definition, even when the heading's
  // text changes.
  const ObjectDef* heading = FindObject(Trct(), "EtiCabecalho", &section);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(section, 8);
  EXPECT_EQ(heading->text, "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO");
  EXPECT_EQ(heading->align, Align::Center);
  const ObjectDef* signature = FindObject(Trct(), "EtqAssinaturaFunc", &section);
  ASSERT_NE(signature, nullptr);
  // The second lookup has overwritten the number of the first, so this is the section of the
  // signature.
  EXPECT_EQ(section, 12);
  EXPECT_EQ(signature->column, "NOMEFUNC");
}

// Prints one form copy as the report does: identification, the earnings
// table, the deductions table, the three totals and, optionally, the
// signature block; rows are item rows including the balancing blank rows.
int PagesOfAForm(int earningsRows, int deductionsRows, bool signature) {
  const ReportDefinition& def = Trct();
  // A new engine for each form, so the page count starts afresh and no earlier form takes up
  // space.
  PageEngine engine(def.page);
  // Each field gets the same one-letter text, so the count reflects the layout of the sections and
  // not the length of real data.
  const FieldText text = [](const ObjectDef&) { return std::string("X"); };
  const auto print = [&](int number) { engine.PrintSection(*def.FindSection(number), text); };
  print(8);
  print(9);
  for (int i = 0; i < earningsRows; ++i) print(10);
  print(11);
  print(9);
  for (int i = 0; i < deductionsRows; ++i) print(10);
  print(11);
  // Two totals rows follow each other here: the one that closes the deductions and the third total
  // of the form.
  print(11);
  if (signature) print(12);
  return engine.PageCount();
}

TEST(BuiltinTrct, AUsualFormFitsOnePageAndALongerOneSpills) {
  // About 20 earnings and 8 deductions entries: 7 and 3 rows, balanced to
  // 10 and 4 with blank rows.
  EXPECT_EQ(PagesOfAForm(10, 4, true), 1);
  EXPECT_EQ(PagesOfAForm(10, 4, false), 1);
  // Long lists (12 earnings rows and 3 deductions rows need no balancing).
  EXPECT_EQ(PagesOfAForm(12, 3, true), 2);
}

TEST(BuiltinStatement, DeclaresTheModuleParametersAndItsSections) {
  const char* expected[] = {"pEmpresaAtiva",
                            "pComLote",
                            "pLote",
                            "pDataInicial",
                            "pDataFinal",
                            "pComplementarCheck",
                            "pDemonstMed",
                            "pDetalharFaltas",
                            "pTipoEvento",
                            "pCopias",
                            "pCodigoGrupoProc",
                            "pCodigoEmpresa",
                            "pCodigoEstab",
                            "pCodigoFuncContr",
                            "pCodigoSind",
                            "pCodigoTipoContr",
                            "pDetalharEventosProfessores",
                            "pDetalharValorHora",
                            "pSepararEv64_66_67",
                            "pPlanoSaude",
                            "pPensaoJudicial",
                            "pMediasNaoUtilizadas",
                            "oStep_1"};
  const auto& parameters = Statement().parameters;
  // Guards the shared index of the loop below, as in the test of the form's parameters.
  ASSERT_EQ(parameters.size(), std::size(expected));
  for (size_t i = 0; i < parameters.size(); ++i) {
    EXPECT_EQ(parameters[i].name, expected[i]);
    // The module's parameters are all plain text with an empty default, even those whose names
    // suggest dates or switches, so the loader checks no number or date in them.
    EXPECT_EQ(parameters[i].type, ParameterType::Text);
    EXPECT_EQ(parameters[i].defaultValue, "");
  }
  // Without a dataset the loader refuses any field that shows a column. The D_ names below must
  // therefore be declared as variables or parameters.
  EXPECT_FALSE(Statement().dataset.has_value());
  for (int number : {1, 2, 3, 4, 5}) EXPECT_NE(Statement().FindSection(number), nullptr) << number;
  // Takes the first label declared in the section, so a label placed before the title in the JSON
  // would fail here.
  EXPECT_EQ(LabelTexts(*Statement().FindSection(1)).front(), "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA");
  // Complete sets again: adding or dropping a shown value in one of these sections has to be
  // matched here.
  EXPECT_EQ(ShownNames(*Statement().FindSection(3)),
            (std::set<std::string>{"D_CODIGO", "D_DESCRICAO", "D_REFERENCIA", "D_BASE", "D_PROVENTO", "D_DESCONTO"}));
  EXPECT_EQ(ShownNames(*Statement().FindSection(4)),
            (std::set<std::string>{"D_TOTALPROV", "D_TOTALDESC", "D_LIQUIDO"}));
  EXPECT_EQ(ShownNames(*Statement().FindSection(5)), (std::set<std::string>{"D_GRUPO"}));
}

}  // namespace
}  // namespace trct
