// What the TRCT report's parameters ask of the terms: which ones, how many
// copies, and the values refused before anything prints.
#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "runtime/definition/report_definition.h"
#include "runtime/modules/term_settings.h"
#include "runtime/params/param_collection.h"

namespace {

// The built-in TRCT definition's parameters, with these values.
class TermSettingsTest : public ::testing::Test {
 protected:
  // params_ is built from definition_, so definition_ must stay declared before it: members are
  // initialised in the order of their declaration, not of this list.
  TermSettingsTest()
      : definition_(trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json")), params_(definition_) {}
  // Sets the values in the order given and then reads the settings. Parameters left out keep what
  // they had, and params_ lives as long as the test, so a second Read in one test starts from the
  // values of the first.
  std::optional<trct::TermSettings> Read(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) params_.SetValues(name, value);
    return trct::ReadTermSettings(params_);
  }
  trct::ReportDefinition definition_;
  trct::ParamCollection params_;
};

TEST_F(TermSettingsTest, NoTermsOutsideTheOfficialFormOrWithNoReportTicked) {
  EXPECT_FALSE(Read({{"pExibir", "4"}, {"pRelatorios", ""}}));
  EXPECT_FALSE(Read({{"pExibir", "2"}, {"pRelatorios", "23"}}));
  EXPECT_FALSE(Read({{"pExibir", "5"}, {"pRelatorios", "23"}}));
  // A display mode that is not a number is the form's default, the official form.
  EXPECT_TRUE(Read({{"pExibir", "x"}, {"pRelatorios", "2"}}));
}

TEST_F(TermSettingsTest, TheAutomaticChoiceWinsOverTheOtherTicks) {
  // Each digit of pRelatorios is one ticked report: 1 the automatic choice, 2 the ratification, 3
  // the settlement. With 1 among them the flags of the other two stay false, yet both numbers of
  // copies are read.
  const auto settings = Read({{"pRelatorios", "123"}, {"pCopiasHomologacao", "5"}, {"pCopiasQuitacao", "2"}});
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->automatic);
  EXPECT_FALSE(settings->ratification);
  EXPECT_FALSE(settings->settlement);
  EXPECT_EQ(settings->Copies(trct::TermKind::Ratification), 5);
  EXPECT_EQ(settings->Copies(trct::TermKind::Settlement), 2);
}

// Zero copies would be refused for a ticked ratification term, but only the settlement is ticked
// and so the value does no harm. 99 is the highest number accepted.
TEST_F(TermSettingsTest, OnlyTheTickedTermsCopiesAreRead) {
  const auto settings = Read({{"pRelatorios", "3"}, {"pCopiasHomologacao", "0"}, {"pCopiasQuitacao", "99"}});
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->settlement);
  EXPECT_FALSE(settings->ratification);
  EXPECT_EQ(settings->Copies(trct::TermKind::Settlement), 99);
}

struct RefusedCase {
  const char* name;
  const char* reports;
  const char* copies;  // of both terms
  const char* named;
};

// Takes the fixture with its Read helper and adds the parameter interface, since TermSettingsTest
// itself has no parameter.
class RefusedTermSettings : public TermSettingsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTermSettings, RaiseAnErrorNamingTheParameterAndValue) {
  try {
    // Both terms get the same bad value, and the error names the parameter of the term that is
    // ticked: "3" with 100 copies names pCopiasQuitacao.
    Read({{"pRelatorios", GetParam().reports},
          {"pCopiasHomologacao", GetParam().copies},
          {"pCopiasQuitacao", GetParam().copies}});
    FAIL() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
  }
}

// In the last row the copies are valid, so the refusal comes from the 4 in "24", which is no
// report. With the automatic choice, "1", the ratification copies are the ones named.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedTermSettings,
    ::testing::Values(RefusedCase{"NoCopies", "2", "0",
                                  "(pCopiasHomologacao) deve ser um número inteiro de 1 a 99, não \"0\""},
                      RefusedCase{"TooManyCopies", "3", "100", "pCopiasQuitacao"},
                      RefusedCase{"Negative", "1", "-4", "pCopiasHomologacao"},
                      RefusedCase{"Empty", "2", "", "não \"\""}, RefusedCase{"NotANumber", "3", "quatro", "\"quatro\""},
                      RefusedCase{"UnknownReport", "24", "4", "pRelatorios tem \"24\""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
