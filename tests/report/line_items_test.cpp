// Line items of a contract: the due-vacation split over the receipts, the
// receipts as the source of item 66, and the per-contract lists with their
// counts.
#include <gtest/gtest.h>

#include "runtime/definition/report_definition.h"
#include "tests/report/line_items_probe.h"
#include "tests/support/payroll_fixture.h"
#include "tests/support/report_fixture.h"

namespace {

using trct::testing::LineItemsProbe;
using trct::testing::ReportFixture;

// The official items these tests use.
const char* kOfficialItems = R"SQL(
INSERT INTO EVENTOHOMOLOGNET VALUES (30050, 'Saldo de Salário');
INSERT INTO EVENTOHOMOLOGNET VALUES (30051, 'Comissões');
INSERT INTO EVENTOHOMOLOGNET VALUES (30061, 'Multa Art. 479/CLT');
INSERT INTO EVENTOHOMOLOGNET VALUES (30066, 'Férias Vencidas');
INSERT INTO EVENTOHOMOLOGNET VALUES (30095, 'Outras Verbas');
INSERT INTO EVENTOHOMOLOGNET VALUES (30099, 'Ajuste do Saldo Devedor');
INSERT INTO EVENTOHOMOLOGNET VALUES (30100, 'Pensão Alimentícia');
INSERT INTO EVENTOHOMOLOGNET VALUES (30104, 'Multa Art. 480/CLT');
INSERT INTO EVENTOHOMOLOGNET VALUES (30112, 'Previdência Social');
INSERT INTO EVENTOHOMOLOGNET VALUES (30114, 'IRRF');
INSERT INTO EVENTO VALUES (660, 'Férias Vencidas', 30066, '05.10.01.01', 0, 1, 4);
INSERT INTO SINDICATOFERIAS VALUES (1, '2000-01-01', 1, 15);
)SQL";

// Two acquisition periods with termination receipts.
const char* kTwoPeriods = R"SQL(
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2023-02-03', '2024-02-02', 0, 0);
INSERT INTO PERIODOAQUIS VALUES (1, 10, '2024-02-03', '2025-02-02', 0, 0);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 3, 30);
INSERT INTO RECIBOFERIAS VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 3, 30);
)SQL";

// Members are destroyed in reverse order, so the probe goes before the fixture whose report it was
// built from. Keep f declared first.
struct Built {
  std::unique_ptr<ReportFixture> f;
  std::unique_ptr<LineItemsProbe> probe;
};

// Builds a fresh database and report, with the probe standing on the first contract. The order
// counts: parameters are written before the data set opens, and First places the cursor before
// Load runs. The returned fixture must outlive any group or list read through the probe.
Built Prepare(const std::string& extraSql, std::initializer_list<std::pair<const char*, const char*>> params = {}) {
  Built b;
  // The extra SQL is joined last, so it can refer to the official items, change the one contract's
  // rows or empty a table filled just before, as the last test does with its DELETE.
  b.f = std::make_unique<ReportFixture>(trct::testing::CompletePayrollSql(1) + kOfficialItems + extraSql,
                                        trct::BuiltinTrctDefinitionText());
  for (const auto& [name, value] : params) b.f->report().Params().SetValues(name, value);
  b.f->report().OpenDataSet();
  b.probe = std::make_unique<LineItemsProbe>(b.f->report());
  b.probe->Prepare();
  b.f->report().DataSet().First();
  b.probe->Load();
  return b;
}

// Keeps the order of Itens, so a comparison with an expected list checks which period an amount
// landed on, not just the set of amounts.
std::vector<double> Amounts(const TRubricaItem& group) {
  std::vector<double> amounts;
  for (const auto& entry : group.Itens) amounts.push_back(entry.Valor);
  return amounts;
}

// RESCISAOEVENTO holds the amount to be divided, and the FERIASEVENTO amounts act as weights. With
// 1000.00 and weights 600 and 400, the shares are 600.00 and 400.00.
TEST(DueVacations, AnEventSplitInProportionToItsReceiptsWithTheRemainderOnTheLastPeriod) {
  struct Case {
    const char* name;
    std::string events;
    // Expected shares from the oldest acquisition period to the newest, since the remainder has to
    // fall on the last element.
    std::vector<double> amounts;
  };
  // In the thirds case each share of 100.00 is 33.333..., cut to 33.33; the last period takes
  // 100.00 - 66.66 = 33.34, so the sum stays exact. In the negative case the one receipt event
  // belongs to the second period and stores 50.00, yet the result is the full -100.00: the receipt
  // decides where the money goes, not how much or with which sign.
  const Case cases[] = {
      {"600 and 400 with nothing left over",
       std::string(kTwoPeriods) +
           "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 660, 0, 30, 1000.00);"
           "INSERT INTO FERIASEVENTO VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 660, 30, 600.00, 0);"
           "INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 660, 30, 400.00, 0);",
       {600.00, 400.00}},
      {"three thirds of 100,00 leave one cent on the last period",
       std::string(kTwoPeriods) +
           "INSERT INTO PERIODOAQUIS VALUES (1, 10, '2025-02-03', '2026-02-02', 0, 0);"
           "INSERT INTO RECIBOFERIAS VALUES (1, 10, '2025-02-03', '2026-12-01', 1, 3, 30);"
           "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 660, 0, 30, 100.00);"
           "INSERT INTO FERIASEVENTO VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 660, 10, 1.00, 0);"
           "INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 660, 10, 1.00, 0);"
           "INSERT INTO FERIASEVENTO VALUES (1, 10, '2025-02-03', '2026-12-01', 1, 660, 10, 1.00, 0);",
       {33.33, 33.33, 33.34}},
      {"a negative event keeps its sign",
       std::string(kTwoPeriods) +
           "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 660, 0, 30, -100.00);"
           "INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 660, 30, 50.00, 0);",
       {-100.00}},
      {"an event without receipts is stored whole",
       std::string(kTwoPeriods) + "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 660, 0, 30, 1234.56);",
       {1234.56}},
  };
  // Each case gets its own database, so the inserts of one case cannot weigh on the split of the
  // next.
  for (const auto& c : cases) {
    Built b = Prepare(c.events);
    auto group = b.probe->Build(30066);
    // A null group ends the whole test here, not just this case, because the next line
    // dereferences it.
    ASSERT_NE(group, nullptr) << c.name;
    // The doubles are compared without tolerance, so a share must be rounded to the cent:
    // 33.333... in place of 33.33 would fail.
    EXPECT_EQ(Amounts(*group), c.amounts) << c.name;
  }
}

// TIPORESCISAO = 1 turns the source around: the 9999.99 of the termination event appears nowhere
// in the result. The first period holds 3000.00 from event 660 and 0.00 from event 661, which come
// out as one entry of 3000.00; the second gives 1500.00.
TEST(DueVacations, ATerminationPaidFromTheReceiptsTakesEveryReceiptEventAsStored) {
  Built b = Prepare(std::string(kTwoPeriods) +
                    "UPDATE RESCISAO SET TIPORESCISAO = 1;"
                    "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 660, 0, 30, 9999.99);"
                    "INSERT INTO EVENTO VALUES (661, '1/3 Férias Vencidas', 30066, '05.10.02.01', 0, 1, 4);"
                    "INSERT INTO FERIASEVENTO VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 660, 30, 3000.00, 0);"
                    "INSERT INTO FERIASEVENTO VALUES (1, 10, '2023-02-03', '2026-12-01', 1, 661, 30, 0.00, 0);"
                    "INSERT INTO FERIASEVENTO VALUES (1, 10, '2024-02-03', '2026-12-01', 1, 660, 30, 1500.00, 0);");
  auto group = b.probe->Build(30066);
  ASSERT_NE(group, nullptr);
  // One entry per period (the events of a period share its description).
  EXPECT_EQ(Amounts(*group), (std::vector<double>{3000.00, 1500.00}));
}

// The expected values are the entry count divided by three and rounded up: 3 entries fill one row,
// a fourth opens the second, and 7 need three. Zero entries need no row.
TEST(ItemLists, RowsNeededForAnEntryCount) {
  struct Case {
    int entries, rows;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{7, 3}}) {
    EXPECT_EQ(LineItemsProbe::QuantidadeLinhas(c.entries), c.rows) << c.entries;
  }
}

// The single earning goes to official code 30050, which the list shows as 50. Items 51, 66 and 95
// stay in the list without entries, so four groups are listed while the entry count is 1.
TEST(ItemLists, AContractWithOneEarningListsEveryItemOfItsRangeButTheDroppedOnes) {
  Built b = Prepare(
      "INSERT INTO EVENTO VALUES (101, 'Saldo de Salário', 30050, '01.01.01.01', 0, 1, 4);"
      "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 3000, 30, 3000.00);",
      {{"pExibir", "1"}});
  // The counts are filled while the lists are built, so they can be read after this call and not
  // before.
  b.probe->BuildLists();
  std::vector<int> items;
  for (const auto& group : *b.probe->FRubricasVerbas) items.push_back(group->Codigo);
  EXPECT_EQ(items, (std::vector<int>{50, 51, 66, 95})) << "61 is dropped when empty; 99 is in neither list";
  EXPECT_EQ(b.probe->FQuantVerbas, 1);
  EXPECT_EQ(b.probe->FLinhasVerbas, 1);
  std::vector<int> deductions;
  for (const auto& group : *b.probe->FRubricasDeducoes) deductions.push_back(group->Codigo);
  EXPECT_EQ(deductions, (std::vector<int>{100, 112, 114})) << "104 is dropped when empty";
  EXPECT_EQ(b.probe->FQuantDeducoes, 4) << "the fixed sub-lines of 112 and 114";
  // Four entries at three to a row take two rows. Item 100 is listed but adds nothing to the
  // count, having no entry.
  EXPECT_EQ(b.probe->FLinhasDeducoes, 2);
}

// Items 61 and 104, which the test above sees dropped for being empty, stay on a blank form. The
// earnings therefore count 5 x 1, and the deductions 1 + 1 + 2 + 2 = 6.
TEST(ItemLists, ABlankFormHasOneEntryPerItemAndTwoFor112And114) {
  Built b = Prepare("", {{"pListarEmBranco", "1"}});
  b.probe->BuildLists();
  EXPECT_EQ(b.probe->FQuantVerbas, 5) << "50, 51, 61, 66 and 95";
  EXPECT_EQ(b.probe->FQuantDeducoes, 6) << "100, 104, and two each for 112 and 114";
}

TEST(ItemLists, EveryCopyRebuildsTheListsWithTheSameCounts) {
  Built b = Prepare(
      "INSERT INTO EVENTO VALUES (101, 'Saldo de Salário', 30050, '01.01.01.01', 0, 1, 4);"
      "INSERT INTO RESCISAOEVENTO VALUES (1, 10, 0, 101, 3000, 30, 3000.00);");
  b.probe->BuildLists();
  // Kept as an address to compare with; it must not be dereferenced once the lists have been built
  // again.
  const TListaRubricas* first = b.probe->FRubricasVerbas.get();
  // Copied by value because the second build writes the same field. Counts that added up over the
  // copies would give 2 here instead of 1.
  const int entries = b.probe->FQuantVerbas;
  b.probe->BuildLists();
  EXPECT_NE(b.probe->FRubricasVerbas.get(), first);
  EXPECT_EQ(b.probe->FQuantVerbas, entries);
}

// The lists must exist even with nothing in them, because they are dereferenced below. The four
// counts are added up so that one comparison covers them.
TEST(ItemLists, AnEmptyOfficialItemTableGivesEmptyLists) {
  Built b = Prepare("DELETE FROM EVENTOHOMOLOGNET;");
  b.probe->BuildLists();
  EXPECT_TRUE(b.probe->FRubricasVerbas->empty());
  EXPECT_TRUE(b.probe->FRubricasDeducoes->empty());
  EXPECT_EQ(b.probe->FQuantVerbas + b.probe->FQuantDeducoes + b.probe->FLinhasVerbas + b.probe->FLinhasDeducoes, 0);
}

}  // namespace
