// The kind of time sheet and the daily workload of a contract.
#include <gtest/gtest.h>

#include "host/velhrsfuncoes.h"
#include "tests/support/temp_database.h"

namespace {

// One row of the table: the two inputs and the 0 or 1 expected from them. The name becomes the
// last part of the test's name, so it must be unique.
struct SheetCase {
  const char* name;
  int32_t folhaHoraDia;
  int32_t tipoSalario;
  int32_t inHours;
};

class TimeSheet : public ::testing::TestWithParam<SheetCase> {};

// Either input alone is enough: a folhaHoraDia of 1, or a tipoSalario of 2. So (0, 2) gives 1,
// while (0, 3) and (0, 5) give 0.
TEST_P(TimeSheet, IsInHoursForAnHourSheetOrAnHourlySalary) {
  EXPECT_EQ(PegarFolhaHoraDia(GetParam().folhaHoraDia, GetParam().tipoSalario), GetParam().inHours);
}

INSTANTIATE_TEST_SUITE_P(PegarFolhaHoraDia, TimeSheet,
                         ::testing::Values(SheetCase{"MonthlyInDays", 0, 1, 0}, SheetCase{"MonthlyInHours", 1, 1, 1},
                                           SheetCase{"HourlyInDays", 0, 2, 1}, SheetCase{"HourlyInHours", 1, 2, 1},
                                           SheetCase{"DailyInDays", 0, 3, 0}, SheetCase{"TaskInDays", 0, 5, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// Both companies have a contract 10, with 440 and 360 minutes, so a lookup by contract number
// alone would fail one of the two expectations.
const std::string kContracts = trct::testing::PayrollSchema() +
                               "INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (1, 'A'), (2, 'B');"
                               "INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB) VALUES (1, 1), (2, 1);"
                               "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB, CARGAHORARIA)"
                               "  VALUES (1, 10, 1, 440), (2, 10, 1, 360);";

TEST(PegarCargaHoraDiaria, IsTheContractsWorkloadInMinutes) {
  trct::testing::TempDatabase t(kContracts);
  EXPECT_EQ(PegarCargaHoraDiaria(1, 10, EncodeDate(2024, 5, 31)), 440);
  EXPECT_EQ(PegarCargaHoraDiaria(2, 10, EncodeDate(2024, 5, 31)), 360);
}

// Contract 20 is in neither company, and the error must carry both numbers in its text.
TEST(PegarCargaHoraDiaria, AContractNotInTheRegistryNamesCompanyAndContract) {
  trct::testing::TempDatabase t(kContracts);
  try {
    PegarCargaHoraDiaria(1, 20, EncodeDate(2024, 5, 31));
    // Reached only when the call returns; without it a missing exception would let the test pass.
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("contrato 20 da empresa 1"), std::string::npos) << e.what();
  }
}

}  // namespace
