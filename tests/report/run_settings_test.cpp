// The run settings read from the report parameters, and the constructor's
// preparation of the batch flag.
#include <gtest/gtest.h>

#include "report/velhrORTermoRescisaoCtroTrabSimul.h"
#include "tests/support/report_fixture.h"

namespace {

// The inherited constructors let a probe be built from the fixture's report, and the
// using-declarations make the inherited members public. The fields hold the run's settings only
// after Read.
class SettingsProbe : public TvelhrORTermoRescisaoCtroTrabSimul {
 public:
  using TvelhrORTermoRescisaoCtroTrabSimul::TvelhrORTermoRescisaoCtroTrabSimul;
  void Read() { LerConfiguracoes(); }
  using TvelhrORTermoRescisaoCtroTrabSimul::FCampo27Origem;
  using TvelhrORTermoRescisaoCtroTrabSimul::FCopias;
  using TvelhrORTermoRescisaoCtroTrabSimul::FEmBranco;
  using TvelhrORTermoRescisaoCtroTrabSimul::FExibir;
  using TvelhrORTermoRescisaoCtroTrabSimul::FGerarLog;
  using TvelhrORTermoRescisaoCtroTrabSimul::FImpRazaoSocial;
  using TvelhrORTermoRescisaoCtroTrabSimul::FListarZerados;
  using TvelhrORTermoRescisaoCtroTrabSimul::FSepararEv64_66_67;
  using TvelhrORTermoRescisaoCtroTrabSimul::FSepararEvHoraExtra;
};

// No row is inserted: these tests depend on the parameters, not on contract data.
const char* kTable = "CREATE TABLE T (CODIGOEMPRESA INTEGER, CodigoFuncContr INTEGER);";
// WHERE 1=1 keeps the statement valid whether %s becomes an empty text or a condition starting
// with AND.
const std::string kQuery = "SELECT CODIGOEMPRESA, CodigoFuncContr FROM T T WHERE 1=1 %s";

// Each row changes one parameter but states the expected value of four fields, so it also checks
// that the other three keep their defaults: 1 copy, display 4, field 27 origin 2 and no blank
// form.
struct Setting {
  const char* name;
  const char* parameter;
  const char* text;
  int copies, exibir, campo27;
  bool emBranco;
};

// For copies, "-3" is a number below the minimum and becomes 1, "x" is no number and takes the
// default 1, and "2" is kept. The blank form needs exactly "1": a leading blank or a word such as
// "sim" leaves it off.
TEST(RunSettings, IntegerTextsFallBackToTheirDefaultsAndCopiesAreAtLeastOne) {
  const Setting cases[] = {
      {"copies empty", "pCopias", "", 1, 4, 2, false},
      {"copies zero", "pCopias", "0", 1, 4, 2, false},
      {"copies negative", "pCopias", "-3", 1, 4, 2, false},
      {"copies not a number", "pCopias", "x", 1, 4, 2, false},
      {"copies two", "pCopias", "2", 2, 4, 2, false},
      {"display empty", "pExibir", "", 1, 4, 2, false},
      {"display two", "pExibir", "2", 1, 2, 2, false},
      {"field 27 empty", "pCampo27", "", 1, 4, 2, false},
      {"field 27 one", "pCampo27", "1", 1, 4, 1, false},
      {"blank form with a blank before", "pListarEmBranco", " 1", 1, 4, 2, false},
      {"blank form with a word", "pListarEmBranco", "sim", 1, 4, 2, false},
      {"blank form", "pListarEmBranco", "1", 1, 4, 2, true},
  };
  for (const auto& c : cases) {
    // A new fixture for each row keeps a parameter set by one case from reaching the next.
    trct::testing::ReportFixture f(kTable, trct::testing::MinimalTrctDefinition(kQuery));
    f.report().OpenDataSet();
    // The value has to be in place before Read, which turns the parameter texts into fields.
    f.report().Params().SetValues(c.parameter, c.text);
    SettingsProbe probe(f.report());
    probe.Read();
    EXPECT_EQ(probe.FCopias, c.copies) << c.name;
    EXPECT_EQ(probe.FExibir, c.exibir) << c.name;
    EXPECT_EQ(probe.FCampo27Origem, c.campo27) << c.name;
    EXPECT_EQ(probe.FEmBranco, c.emBranco) << c.name;
  }
}

TEST(RunSettings, ReadsTheBooleanAndIntegerSettings) {
  trct::testing::ReportFixture f(kTable, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  auto& params = f.report().Params();
  params.SetValues("pListarZerados", "1");
  params.SetValues("pGerarLog", "1");
  params.SetValues("pSepararEv64_66_67", "1");
  params.SetValues("pSepararEvHorasExtras", "257");  // only the low eight bits count
  params.SetValues("pImpRazaoSocial", "1");
  SettingsProbe probe(f.report());
  probe.Read();
  EXPECT_TRUE(probe.FListarZerados);
  EXPECT_TRUE(probe.FGerarLog);
  EXPECT_TRUE(probe.FSepararEv64_66_67);
  // 257 is 256 + 1, so the low eight bits leave 1; a field that took the whole number would fail
  // here.
  EXPECT_EQ(probe.FSepararEvHoraExtra, 1);
  EXPECT_EQ(probe.FImpRazaoSocial, 1);
}

// This parameter may be absent from a definition: -1 then marks it as not there, distinct from the
// 1 read when it is set to "1".
TEST(RunSettings, AReportWithoutTheEmployerNamingParameterReadsMinusOne) {
  auto definition = nlohmann::json::parse(trct::testing::MinimalTrctDefinition(kQuery));
  auto& params = definition["parameters"];
  // Erasing invalidates the iterator, so the loop has to leave straight after the erase.
  for (auto it = params.begin(); it != params.end(); ++it) {
    if ((*it)["name"] == "pImpRazaoSocial") {
      params.erase(it);
      break;
    }
  }
  trct::testing::ReportFixture f(kTable, definition.dump());
  f.report().OpenDataSet();
  SettingsProbe probe(f.report());
  probe.Read();
  EXPECT_EQ(probe.FImpRazaoSocial, -1);
}

// Unlike the employer naming parameter, pGerarLog has no substitute value when it is absent. The
// probe is built outside EXPECT_THROW, so the error must come from reading the settings and not
// from the constructor.
TEST(RunSettings, AMissingRequiredParameterIsAnError) {
  auto definition = nlohmann::json::parse(trct::testing::MinimalTrctDefinition(kQuery));
  auto& params = definition["parameters"];
  for (auto it = params.begin(); it != params.end(); ++it) {
    if ((*it)["name"] == "pGerarLog") {
      params.erase(it);
      break;
    }
  }
  trct::testing::ReportFixture f(kTable, definition.dump());
  f.report().OpenDataSet();
  SettingsProbe probe(f.report());
  EXPECT_THROW(probe.Read(), Exception);
}

TEST(RunSettings, TheConstructorHidesTheBatchFlagAndMakesItOptional) {
  trct::testing::ReportFixture f(kTable, trct::testing::MinimalTrctDefinition(kQuery));
  f.report().OpenDataSet();
  // A reference to the report's own item, so what the probe's constructor does to the parameter is
  // seen through it.
  TvelpqParamItem& comLote = f.report().Params().Param("pComLote");
  // Both flags are first set to true, so finding them false afterwards can only be the
  // constructor's work, not a default of the definition.
  comLote.SetVisivel(true);
  comLote.SetObrigatorio(true);
  SettingsProbe probe(f.report());
  EXPECT_FALSE(comLote.Visivel());
  EXPECT_FALSE(comLote.Obrigatorio());
}

}  // namespace
