// Validation of a contract: registry values the form needs, and due
// vacations that were never calculated.
#include <gtest/gtest.h>

#include "runtime/definition/report_definition.h"
#include "tests/report/source_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::ReportFixture;
using trct::testing::ReportProbe;

// Holds its own list of message groups, so the result stays usable after the fixture and the
// probe, both local to Validate, are gone.
struct Checked {
  bool valid;
  std::vector<TvelGrupoMensagem> groups;
};

// Runs one contract through the steps in the order they depend on each other: parameters, contract
// list, Prepare, header, validation. The extra SQL follows the payroll script and can therefore
// alter its rows.
Checked Validate(const std::string& extraSql, bool blank = false) {
  ReportFixture f(trct::testing::CompletePayrollSql(1) + extraSql, trct::BuiltinTrctDefinitionText());
  if (blank) f.report().Params().SetValues("pListarEmBranco", "1");
  f.report().OpenDataSet();
  ReportProbe probe(f.report());
  probe.Prepare();
  f.report().DataSet().First();
  probe.Load();
  // Validation has to finish before the groups are read, as it is what adds the messages.
  const bool valid = probe.Validate();
  return {valid, probe.FAvisos->Grupos()};
}

// The municipality row exists and only its name is null, so the establishment still points to a
// registered municipality and the message concerns the empty column.
const char* kMissingMunicipalityAndUnionName = R"SQL(
INSERT INTO MUNICIPIO VALUES (9999999, NULL, 'SP');
UPDATE ESTABELECIMENTO SET CODIGOMUNIC = 9999999;
UPDATE SINDICATO SET NOMESIND = NULL;
)SQL";

const char* kDueVacationEvent = R"SQL(
INSERT INTO EVENTO VALUES (300, 'Férias vencidas', 30066, '05.10.01.01', 0, 1, 4);
INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 300, 3000.00, 30, 3000.00);
)SQL";

// The rows meet the conditions of the vacation queries: a type 3 receipt, and a period ending
// 2025-02-02, before the vacation start 2026-11-30. The three rows share the period's start date,
// which joins them.
const char* kCalculatedReceipt = R"SQL(
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2024-02-03', '2025-02-02', 0, 0);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2024-02-03', '2026-11-30', 1, 3, 30);
INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-02-03', '2026-11-30', 1, 300, 30, 3000.00, 3000.00);
)SQL";

TEST(Validation, ACompleteContractPasses) {
  const Checked c = Validate("");
  EXPECT_TRUE(c.valid);
  EXPECT_TRUE(c.groups.empty());
}

// Both messages share one group, and the municipality comes before the union. Each line names
// company 1 and contract 10, so the user can find the record.
TEST(Validation, EveryMissingColumnGivesItsOwnMessageInTableOrder) {
  const Checked c = Validate(kMissingMunicipalityAndUnionName);
  EXPECT_FALSE(c.valid);
  ASSERT_EQ(c.groups.size(), 1u);
  EXPECT_EQ(c.groups[0].titulo, "Outras Inconsistências");
  EXPECT_EQ(c.groups[0].tipo, TvelTipoMensagem::Inconsistencia);
  ASSERT_EQ(c.groups[0].linhas.size(), 2u);
  EXPECT_EQ(c.groups[0].linhas[0].texto, "Campo \"Município do estabelecimento\" do Cadastro de Municípios sem valor.");
  EXPECT_EQ(c.groups[0].linhas[1].texto, "Campo \"Nome do sindicato\" do Cadastro de Sindicato sem valor.");
  EXPECT_EQ(c.groups[0].linhas[0].empresa, 1);
  EXPECT_EQ(c.groups[0].linhas[0].contrato, 10);
}

// The group's title carries the whole message, so the single line for the contract has an empty
// text.
TEST(Validation, DueVacationsWithoutACalculatedReceiptArePending) {
  const Checked c = Validate(kDueVacationEvent);
  EXPECT_FALSE(c.valid);
  ASSERT_EQ(c.groups.size(), 1u);
  EXPECT_EQ(c.groups[0].tipo, TvelTipoMensagem::Pendencia);
  EXPECT_EQ(c.groups[0].titulo,
            "Existem Férias Vencidas não calculadas. Para calcular acesse Funcionários/Férias/Recibo Rescisão.");
  ASSERT_EQ(c.groups[0].linhas.size(), 1u);
  EXPECT_EQ(c.groups[0].linhas[0].tipo, TvelLinhaMensagem::Tipo::Inconsistencia);
  EXPECT_EQ(c.groups[0].linhas[0].texto, "");
}

// The event is the same as in the pending case; the receipt rows are the only difference, so they
// are what clears it.
TEST(Validation, ACalculatedReceiptClearsThePendingVacation) {
  EXPECT_TRUE(Validate(std::string(kDueVacationEvent) + kCalculatedReceipt).valid);
}

// The missing fields do not end the validation early: the pending vacation is still reported, in a
// second group of its own type.
TEST(Validation, MissingFieldsComeBeforeThePendingVacation) {
  const Checked c = Validate(std::string(kMissingMunicipalityAndUnionName) + kDueVacationEvent);
  EXPECT_FALSE(c.valid);
  ASSERT_EQ(c.groups.size(), 2u);
  EXPECT_EQ(c.groups[0].tipo, TvelTipoMensagem::Inconsistencia);
  EXPECT_EQ(c.groups[1].tipo, TvelTipoMensagem::Pendencia);
}

// The same data gives two groups on a filled form, so the empty result comes from the blank-form
// parameter alone.
TEST(Validation, ABlankFormIsAlwaysValidAndReportsNothing) {
  const Checked c = Validate(std::string(kMissingMunicipalityAndUnionName) + kDueVacationEvent, true);
  EXPECT_TRUE(c.valid);
  EXPECT_TRUE(c.groups.empty());
}

TEST(Validation, AShortStructureCodeNeverMarksADueVacation) {
  const Checked c = Validate(
      "INSERT INTO EVENTO VALUES (301, 'Curto', 30095, '05.1', 0, 1, 2);"
      "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 301, 0, 0, 10.00);");
  EXPECT_TRUE(c.valid);
}

}  // namespace
