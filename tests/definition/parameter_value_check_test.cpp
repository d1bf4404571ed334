// A value given for a parameter: what each kind of parameter of the TRCT
// definition takes, the text it then holds, and the message of a refusal.
#include <gtest/gtest.h>

#include "runtime/definition/parameter_value_check.h"
#include "runtime/definition/report_definition.h"

namespace trct {
namespace {

// Runs tables of given texts through CheckedParameterValue, using parameters that this lookup
// finds by name in the built-in definition. An accepted row compares the returned text, and a
// refused row expects a ParameterValueError whose message contains the listed words. The last two
// tests leave the built-in definition aside: one calls IsDateText directly, the other loads a
// small definition whose date default is impossible.
const ParameterDef& Parameter(const std::string& name) {
  // Static because the function returns a reference into this object: a plain local would leave
  // callers with a dangling reference. It also means the definition is loaded once, on the first
  // call.
  static const ReportDefinition definition = LoadDefinition(BuiltinTrctDefinitionText(), "trct.json");
  for (const auto& p : definition.parameters) {
    if (p.name == name) return p;
  }
  throw std::runtime_error("no parameter " + name);
}

struct Accepted {
  const char* parameter;
  const char* given;
  // The normalized text, which can differ from what was given: "sim" is held as "1" and " 5 " as
  // "5".
  const char* held;
};

TEST(ParameterValueCheck, AcceptedValuesAndTheTextTheyHold) {
  const Accepted cases[] = {
      {"pGerarLog", "sim", "1"},
      {"pGerarLog", "NÃO", "0"},
      {"pGerarLog", "true", "1"},
      {"pGerarLog", "", "0"},
      {"pSepararEvHorasExtras", "s", "1"},  // integer with a check box
      {"pExibir", "4", "4"},
      {"pExibir", " 5 ", "5"},
      {"pCampo27", "1", "1"},
      {"pRelatorios", "", ""},
      {"pRelatorios", "23", "23"},
      {"pCopias", "+7", "7"},
      {"pCopias", "99", "99"},
      {"pData", "29/02/2024", "29/02/2024"},
      {"pData", "", ""},
      {"pLocal", "São Paulo", "São Paulo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckedParameterValue(Parameter(c.parameter), c.given), c.held) << c.parameter << "=" << c.given;
  }
}

struct Refused {
  const char* parameter;
  const char* given;
  // Matched as a substring, so a row may give the whole sentence or just its end, such as the
  // quoted value.
  const char* message;
};

TEST(ParameterValueCheck, RefusalsNameTheLabelAndWhatItTakes) {
  // pRelatorios is read digit by digit: "23" is accepted above as items 2 and 3, while "11" is
  // refused for repeating an item although 1 is in range.
  const Refused cases[] = {
      {"pExibir", "9", "\"Exibir\" (pExibir) aceita uma das escolhas 1, 2, 3, 4 ou 5, não \"9\""},
      {"pExibir", "Itens principais",
       "\"Exibir\" (pExibir) aceita uma das escolhas 1, 2, 3, 4 ou 5, não \"Itens principais\""},
      {"pImpRazaoSocial", "2", "\"Razão social impressa\" (pImpRazaoSocial) aceita uma das escolhas 0 ou 1, não \"2\""},
      {"pRelatorios", "7", "\"Relatórios\" (pRelatorios) aceita os números dos itens marcados, de 1 a 3"},
      {"pRelatorios", "x", "não \"x\""},
      {"pRelatorios", "11", "não \"11\""},
      {"pGerarLog", "talvez", "\"Gerar log do cálculo\" (pGerarLog) aceita sim ou não"},
      {"pCopias", "0", "\"Cópias do termo de rescisão\" (pCopias) aceita um número inteiro de 1 a 99, não \"0\""},
      {"pCopias", "1e9", "não \"1e9\""},
      {"pCopias", "", "não \"\""},
      {"pData", "31/02/2024", "\"Data\" (pData) aceita uma data dd/mm/aaaa, ou vazio, não \"31/02/2024\""},
      {"pData", "29/02/2023", "não \"29/02/2023\""},
      {"pData", "2024-02-01", "não \"2024-02-01\""},
      {"pData", "1/2/2024", "não \"1/2/2024\""},
      {"pData", "00/01/2024", "não \"00/01/2024\""},
  };
  for (const auto& c : cases) {
    try {
      CheckedParameterValue(Parameter(c.parameter), c.given);
      // Without this an accepted value would pass unnoticed; it is non-fatal, so the remaining
      // rows still run.
      ADD_FAILURE() << c.parameter << "=" << c.given << " was accepted";
    } catch (const ParameterValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ParameterValueCheck, DatesAreCalendarDays) {
  EXPECT_TRUE(IsDateText("29/02/2000"));   // divisible by 400
  EXPECT_FALSE(IsDateText("29/02/1900"));  // divisible by 100
  EXPECT_TRUE(IsDateText("31/12/9999"));
  // April has 30 days, so a plain limit of 31 would let this through.
  EXPECT_FALSE(IsDateText("31/04/2024"));
  EXPECT_FALSE(IsDateText("01/13/2024"));
  EXPECT_FALSE(IsDateText("01/01/0000"));
}

TEST(ParameterValueCheck, ADateDefaultMustBeADate) {
  // The default has the right dd/mm/yyyy shape, but February 2024 ends on the 29th, so only a
  // calendar check can refuse it.
  const std::string text = R"({"name": "d", "parameters": [{"name": "pD", "type": "date", "default": "30/02/2024"}],
                               "sections": [{"number": 1, "height_mm": 1}]})";
  try {
    LoadDefinition(text, "d.json");
    ADD_FAILURE() << "a date default that is no date was accepted";
  } catch (const DefinitionError& e) {
    // The message must give the zero-based path of the bad entry, so a DefinitionError raised for
    // another reason does not pass.
    EXPECT_NE(std::string(e.what()).find("parameters[0].default"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace trct
