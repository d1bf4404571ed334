// The identification block on a real payroll database: the employer
// variables by the naming setting, section 8, and the heading lines of the
// contract's block in the calculation log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;

const char* const kRule = "___________________________________________________________";

// Company 7 "ALFA" with establishment 12 "MATRIZ" and the contracts of the
// complete payroll.
std::string CompanySevenSql(int contracts) {
  // The payroll's rows must exist before the updates run. The company code changes in the five
  // tables together, and the establishment code in both tables set here, so that contracts,
  // dependants and terminations still point at the same company.
  return trct::testing::CompletePayrollSql(contracts) + R"SQL(
UPDATE EMPRESA SET CODIGOEMPRESA = 7, NOMEEMPRESA = 'ALFA';
UPDATE ESTABELECIMENTO SET CODIGOEMPRESA = 7, CODIGOESTAB = 12;
UPDATE FUNCCONTR SET CODIGOEMPRESA = 7, CODIGOESTAB = 12;
UPDATE DEPENDENTE SET CODIGOEMPRESA = 7;
UPDATE RESCISAO SET CODIGOEMPRESA = 7;
)SQL";
}

// The built-in definition without the "pImpRazaoSocial" parameter.
std::string DefinitionWithoutEmployerNaming() {
  auto json = nlohmann::ordered_json::parse(trct::BuiltinTrctDefinitionText());
  auto& params = json["parameters"];
  for (auto it = params.begin(); it != params.end(); ++it) {
    if ((*it)["name"] == "pImpRazaoSocial") {
      // erase invalidates the iterator, so the loop has to end right here; only the first match is
      // removed.
      params.erase(it);
      break;
    }
  }
  return json.dump();
}

struct FormRun {
  // Declared before the probe, so it is destroyed after it: the probe is built on the fixture's
  // report.
  ReportFixture f;
  std::unique_ptr<ReportProbe> probe;
  FormRun(const std::string& sql, std::initializer_list<std::pair<const char*, const char*>> params,
          const std::string& definition = trct::BuiltinTrctDefinitionText())
      : f(sql, definition) {
    // The parameters go in before OpenDataSet and Prepare so that both already see the settings of
    // the case.
    for (const auto& [name, value] : params) f.report().Params().SetValues(name, value);
    f.report().OpenDataSet();
    probe = std::make_unique<ReportProbe>(f.report());
    probe->Prepare();
  }
  // The traced sections 8 so far.
  std::vector<nlohmann::ordered_json> Identifications() const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& r : f.Trace()) {
      if (r["op"] == "section" && r["n"] == 8) out.push_back(r);
    }
    return out;
  }
};

TEST(Identification, TheEmployerIsTheCompanyOrTheEstablishmentByTheNamingSetting) {
  struct Case {
    const char* name;
    const char* naming;
    std::string extraSql;
    const char* r1;
  };
  const Case cases[] = {
      {"0: the company, four-digit code", "0", "", "0007-ALFA"},
      {"1: the establishment", "1", "", "0012-MATRIZ"},
      {"any other value: the establishment", "2", "", "0012-MATRIZ"},
      {"a code longer than four digits stays whole", "1",
       "UPDATE ESTABELECIMENTO SET CODIGOESTAB = 12345; UPDATE FUNCCONTR SET CODIGOESTAB = 12345;", "12345-MATRIZ"},
  };
  for (const auto& c : cases) {
    // The case's SQL comes last so that its code 12345 replaces the 12 set by CompanySevenSql; it
    // changes the establishment and the contract together to keep them matched.
    FormRun run(CompanySevenSql(1) + c.extraSql, {{"pImpRazaoSocial", c.naming}});
    run.probe->ImprimirIdentificacao();
    const auto sections = run.Identifications();
    ASSERT_EQ(sections.size(), 1u) << c.name;
    EXPECT_EQ(sections[0]["vars"]["R0"], "12.345.678/0001-90") << c.name;
    EXPECT_EQ(sections[0]["vars"]["R1"], c.r1) << c.name;
    EXPECT_EQ(sections[0]["company"], 7) << c.name;
    EXPECT_EQ(sections[0]["contract"], 10) << c.name;
  }
}

TEST(Identification, WithoutTheNamingParameterTheVariablesAreLeftAloneAndTheLogStillWritten) {
  FormRun run(CompanySevenSql(1), {{"pGerarLog", "1"}}, DefinitionWithoutEmployerNaming());
  // With the parameter gone from the definition the field reads -1, a value distinct from the
  // settings 0, 1 and 2; the check also proves that the edited definition was used.
  ASSERT_EQ(run.probe->FImpRazaoSocial, -1);
  // Texts that the run itself would not produce show that the variables were not touched; empty
  // ones could not be told from cleared ones.
  run.f.report().Params().SetValues("R0", "inscrição anterior");
  run.f.report().Params().SetValues("R1", "nome anterior");
  run.probe->ImprimirIdentificacao();
  const auto sections = run.Identifications();
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0]["vars"]["R0"], "inscrição anterior");
  EXPECT_EQ(sections[0]["vars"]["R1"], "nome anterior");
  EXPECT_EQ(run.probe->FArquivoLog->Count(), 4);
}

TEST(Identification, TheLogHeadingNamesCompanyBranchAndContractThenARule) {
  FormRun run(CompanySevenSql(2), {{"pGerarLog", "1"}, {"pImpRazaoSocial", "0"}});
  run.f.report().DataSet().Next();  // contract 20
  // The heading must follow the current record of the data set, not the one it opened on.
  run.probe->ImprimirIdentificacao();
  const std::vector<std::string> expected = {"Empresa .....: 7", "Filial ......: MATRIZ",
                                             "Contrato .: 20 - EMPREGADO 20", kRule};
  EXPECT_EQ(run.probe->FArquivoLog->Lines(), expected);
  EXPECT_EQ(std::string(kRule).size(), 59u);
}

TEST(Identification, EveryCopyWritesTheVariablesSectionAndHeadingAgain) {
  FormRun run(CompanySevenSql(1), {{"pGerarLog", "1"}, {"pImpRazaoSocial", "1"}});
  run.probe->ImprimirIdentificacao();
  // Emptying R1 between the copies makes the second section prove that the variable was written
  // again, not left over from the first.
  run.f.report().Params().SetValues("R1", "");
  run.probe->ImprimirIdentificacao();
  const auto sections = run.Identifications();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1]["vars"]["R1"], "0012-MATRIZ");
  const auto& lines = run.probe->FArquivoLog->Lines();
  ASSERT_EQ(lines.size(), 8u);
  // The first four lines are the first copy's heading and the last four the second's; the log is
  // appended to, not replaced.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
            std::vector<std::string>(lines.begin() + 4, lines.end()));
}

TEST(Identification, WithoutTheLogNothingIsWritten) {
  FormRun run(CompanySevenSql(1), {{"pGerarLog", "0"}});
  // Without the log there is no object at all, so the call below has to work with a null
  // FArquivoLog and still trace its section.
  ASSERT_EQ(run.probe->FArquivoLog, nullptr);
  run.probe->ImprimirIdentificacao();
  EXPECT_EQ(run.Identifications().size(), 1u);
}

}  // namespace
