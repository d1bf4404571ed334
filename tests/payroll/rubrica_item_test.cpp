// TRubricaItem::Armazenar: one entry per distinct description, with exact
// sums of whole-cent amounts.
#include <gtest/gtest.h>

#include "host/rubrica_item.h"
#include "runtime/payroll/whole_cents.h"

namespace {

// Feeds descriptions, references and amounts into a TRubricaItem and reads its Itens back.
// Armazenar returns the index of the entry that took the amount, which shows whether an existing
// entry was found or a new one appended. The closing tests call IsWholeCents and AddAmounts
// directly, for amounts that are whole cents and for amounts that are not.
TEST(Armazenar, NewGroupStartsEmpty) {
  const TRubricaItem group(63);
  EXPECT_EQ(group.Codigo, 63);
  EXPECT_EQ(group.Count(), 0);
}

TEST(Armazenar, EqualDescriptionsAddUpInOrderOfArrival) {
  TRubricaItem group(112);
  EXPECT_EQ(group.Armazenar("Base INSS", 1, 10.5, TTipoRubrica::Normal), 0);
  EXPECT_EQ(group.Armazenar("Base 13", 2, 3.25, TTipoRubrica::Normal), 1);
  // The description is already stored, so index 0 comes back and both numbers add up: 1 + 0.5 =
  // 1.5 and 10.5 + 4.5 = 15.
  EXPECT_EQ(group.Armazenar("Base INSS", 0.5, 4.5, TTipoRubrica::Normal), 0);
  ASSERT_EQ(group.Count(), 2);
  EXPECT_EQ(group.Itens[0].Descricao, "Base INSS");
  EXPECT_EQ(group.Itens[0].Referencia, 1.5);
  EXPECT_EQ(group.Itens[0].Valor, 15.0);
  EXPECT_EQ(group.Itens[1].Descricao, "Base 13");
  EXPECT_EQ(group.Itens[1].Referencia, 2);
  EXPECT_EQ(group.Itens[1].Valor, 3.25);
}

TEST(Armazenar, DescriptionsMatchExactly) {
  TRubricaItem group(95);
  group.Armazenar("Outras", 0, 1, TTipoRubrica::Normal);
  // A different case or a trailing blank makes another description, so each of these calls appends
  // an entry.
  EXPECT_EQ(group.Armazenar("outras", 0, 1, TTipoRubrica::Normal), 1);
  EXPECT_EQ(group.Armazenar("Outras ", 0, 1, TTipoRubrica::Normal), 2);
  EXPECT_EQ(group.Count(), 3);
}

TEST(Armazenar, TwoEmptyDescriptionsGiveOneEntryWithTheSum) {
  TRubricaItem group(50);
  // An empty description is a key like any other and does not open a new entry on each call.
  EXPECT_EQ(group.Armazenar("", 0, 0.1, TTipoRubrica::Normal), 0);
  EXPECT_EQ(group.Armazenar("", 0, 0.2, TTipoRubrica::Normal), 0);
  ASSERT_EQ(group.Count(), 1);
  EXPECT_EQ(group.Itens[0].Valor, 0.3);  // the literal, not 0.30000000000000004
}

TEST(Armazenar, CentSumsCancelToExactZero) {
  TRubricaItem group(114);
  // Counted in cents the running sum is 10, 30, 100, 70, 0, so no binary remainder may be left at
  // the end.
  for (const double amount : {0.1, 0.2, 0.7, -0.3, -0.7}) group.Armazenar("IRRF", 0, amount, TTipoRubrica::Normal);
  EXPECT_EQ(group.Itens[0].Valor, 0.0);
}

TEST(Armazenar, ReferencesAddPlainly) {
  TRubricaItem group(56);
  group.Armazenar("HE", 0.1, 1, TTipoRubrica::Normal);
  group.Armazenar("HE", 0.2, 1, TTipoRubrica::Normal);
  // The expected value is the computed sum, which differs from the literal 0.3: references are not
  // brought to cents.
  EXPECT_EQ(group.Itens[0].Referencia, 0.1 + 0.2);
}

TEST(WholeCents, RecognisesAmountsThatAreWholeCents) {
  EXPECT_TRUE(trct::IsWholeCents(0.1));
  EXPECT_TRUE(trct::IsWholeCents(-1234567.89));
  EXPECT_TRUE(trct::IsWholeCents(0));
  EXPECT_FALSE(trct::IsWholeCents(0.001));
  EXPECT_FALSE(trct::IsWholeCents(0.1 + 0.2));  // one binary step away from 0.3
  // 1e14 has no fraction at all, so it is refused for its size.
  EXPECT_FALSE(trct::IsWholeCents(1e14));
}

TEST(WholeCents, OtherAmountsAddPlainly) {
  EXPECT_EQ(trct::AddAmounts(0.001, 0.002), 0.001 + 0.002);
  // Both amounts are whole cents, so the sum must be the very double that the literal gives.
  EXPECT_EQ(trct::AddAmounts(1234567.89, 0.01), 1234567.90);
}

}  // namespace
