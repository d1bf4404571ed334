// The judicial-pension percentage of a contract on the termination date.
#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "host/velhrsfuncoes.h"
#include "tests/support/temp_database.h"

namespace {

// Contract 10: an ended pension, two in force (one open, one ending on the
// date), one starting after the date. Contract 20: none.
const std::string kPensions =
    trct::testing::PayrollSchema() +
    "INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (1, 'A');"
    "INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB) VALUES (1, 1);"
    "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB) VALUES (1, 10, 1), (1, 20, 1);"
    "INSERT INTO PENSAOJUDICIAL VALUES"
    " (1, 10, 1, 'Ex', '2018-01-01', '2024-05-30', 40, 40),"
    " (1, 10, 2, 'Filho', '2020-03-01', NULL, 15.1, 10),"
    " (1, 10, 3, 'Filha', '2021-07-01', '2024-05-31', 12.2, 8.5),"
    " (1, 10, 4, 'Neto', '2024-06-01', NULL, 7, 7);";

struct PensionCase {
  const char* name;
  int32_t contract;
  TDateTime date;
  bool fgts;
  double percent;
};

class JudicialPension : public ::testing::TestWithParam<PensionCase> {};

TEST_P(JudicialPension, IsTheSumOfThePensionsInForce) {
  trct::testing::TempDatabase t(kPensions);
  const PensionCase& c = GetParam();
  EXPECT_EQ(PegarPensaoJudicialPercentual(1, c.contract, c.date, c.fgts), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    PegarPensaoJudicialPercentual, JudicialPension,
    ::testing::Values(PensionCase{"TwoInForce", 10, EncodeDate(2024, 5, 31), false, 27.3},
                      PensionCase{"TwoInForceForFgts", 10, EncodeDate(2024, 5, 31), true, 18.5},
                      PensionCase{"TimeOfDayIgnored", 10, EncodeDate(2024, 5, 31) + 0.75, false, 27.3},
                      PensionCase{"DayBeforeTheFirstEnded", 10, EncodeDate(2024, 5, 30), false, 67.3},
                      PensionCase{"AfterOneEndedAndOneStarted", 10, EncodeDate(2024, 6, 1), false, 22.1},
                      PensionCase{"BeforeAny", 10, EncodeDate(2017, 12, 31), false, 0},
                      PensionCase{"ContractWithoutPension", 20, EncodeDate(2024, 5, 31), false, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A start or end that is not a date is an error naming the pension, not a
// text compared with the date (which took "abc" for a date after any other).
TEST(JudicialPension, ADateThatIsNotADateIsAnErrorNamingThePension) {
  for (const char* column : {"DATAINICIAL", "DATAFINAL"}) {
    SCOPED_TRACE(column);
    trct::testing::TempDatabase t(kPensions + "UPDATE PENSAOJUDICIAL SET " + column + " = 'abc' WHERE SEQPENSAO = 2;");
    try {
      PegarPensaoJudicialPercentual(1, 10, EncodeDate(2024, 5, 31), false);
      FAIL() << "the pension was read";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), std::string("A coluna \"") + column +
                                           "\" da tabela PENSAOJUDICIAL (CODIGOEMPRESA=1, CODIGOFUNCCONTR=10, "
                                           "SEQPENSAO=2) tem \"abc\", que não é uma data (aaaa-mm-dd).");
    }
  }
}

}  // namespace
