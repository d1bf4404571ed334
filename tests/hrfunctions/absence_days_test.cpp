// The absence days of a contract's termination events, walked on the
// termination-event cursor the way the report hands it over.
#include <gtest/gtest.h>

#include "host/velhrsfuncoes.h"
#include "host/velutildb.h"
#include "tests/support/temp_database.h"

namespace {

// Contract 10 has absences of structure 03.01 in days or minutes, events
// of neighbouring structures that are no absences, and contract 20 an
// absence of its own that the range must keep out.
const std::string kEvents =
    trct::testing::PayrollSchema() +
    "INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA) VALUES (1, 'A');"
    "INSERT INTO ESTABELECIMENTO (CODIGOEMPRESA, CODIGOESTAB) VALUES (1, 1);"
    "INSERT INTO FUNCCONTR (CODIGOEMPRESA, CODIGOFUNCCONTR, CODIGOESTAB) VALUES (1, 10, 1), (1, 20, 1);"
    "INSERT INTO RESCISAO (CODIGOEMPRESA, CODIGOFUNCCONTR, DATARESC) VALUES (1, 10, '2024-05-31'), (1, 20, "
    "'2024-05-31');"
    "INSERT INTO EVENTO (CODIGOEVENTO, DESCREVENTO, CODIGOEVENTOHOMOLOGNET, CODIGOESTRUT, TIPOEVENTO, REFEREVENTO) "
    "VALUES"
    " (1, 'Faltas', 30050, '03.01.01.01', 3, 4),"
    " (2, 'Faltas DSR', 30050, '03.01.02.00', 3, 4),"
    " (3, 'Atrasos', 30050, '03.02.01.00', 3, 1),"
    " (4, 'Saldo', 30050, '01.01.01.00', 1, 4),"
    " (5, 'Outro grupo', 30050, '03.010.1', 3, 4);"
    "INSERT INTO RESCISAOEVENTO (CODIGOEMPRESA, CODIGOFUNCCONTR, COMPLEMENTAR, CODIGOEVENTO, REFEREVENTO) VALUES"
    " (1, 10, 0, 1, 2.1), (1, 10, 0, 2, 0.2), (1, 10, 0, 3, 9), (1, 10, 0, 4, 30), (1, 10, 0, 5, 7),"
    " (1, 20, 0, 1, 5);";

const char* kQuery =
    "select R.CODIGOEMPRESA , R.CodigoFuncContr , R.COMPLEMENTAR , R.CODIGOEVENTO , R.REFEREVENTO ,"
    " E.CODIGOESTRUT , E.REFEREVENTO EventoRefer from RESCISAOEVENTO R JOIN EVENTO E on E.CODIGOEVENTO = R.CODIGOEVENTO"
    " ORDER BY 1, 2, 3, 4";

class AbsenceDays : public ::testing::Test {
 protected:
  AbsenceDays() : db(kEvents), events(ExecutarSQL(kQuery, std::vector<Variant>{}, true, false, -1, "", nullptr, true)) {
    CDS(*events).SetIndexFieldNames("CODIGOEMPRESA;CODIGOFUNCCONTR;COMPLEMENTAR");
    CDS(*events).SetRange({1, 10, 0}, {1, 10, 0});
  }
  trct::testing::TempDatabase db;
  TCursor events;
};

TEST_F(AbsenceDays, InDaysAreTheQuantitiesOfGroup0301Added) {
  // 2.1 + 0.2 exactly, not 2.3000000000000003.
  EXPECT_EQ(PegarDiasFaltas(*events, 0, 480), 2.3);
  EXPECT_TRUE(events->Eof());
}

TEST_F(AbsenceDays, InHoursTheMinutesAreDividedByTheDailyWorkload) {
  // The same quantities read as minutes, over 460 minutes a day.
  EXPECT_DOUBLE_EQ(PegarDiasFaltas(*events, 1, 460), 2.3 / 460);
  CDS(*events).SetRange({1, 20, 0}, {1, 20, 0});
  EXPECT_DOUBLE_EQ(PegarDiasFaltas(*events, 1, 480), 5.0 / 480);
}

TEST_F(AbsenceDays, AContractWithoutAbsencesHasNone) {
  CDS(*events).SetRange({1, 30, 0}, {1, 30, 0});
  EXPECT_EQ(PegarDiasFaltas(*events, 1, 0), 0);
}

TEST_F(AbsenceDays, MinutesWithoutAWorkloadCannotBecomeDays) {
  EXPECT_THROW(PegarDiasFaltas(*events, 1, 0), Exception);
  EXPECT_THROW(PegarDiasFaltas(*events, 2, 480), Exception);
}

TEST(AbsenceDaysColumns, ACursorWithoutTheStructureCodeIsNamed) {
  trct::testing::TempDatabase db(kEvents);
  TCursor events =
      ExecutarSQL("SELECT REFEREVENTO FROM RESCISAOEVENTO", std::vector<Variant>{}, true, false, -1, "", nullptr, true);
  try {
    PegarDiasFaltas(*events, 0, 480);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("CODIGOESTRUT"), std::string::npos) << e.what();
  }
}

}  // namespace
