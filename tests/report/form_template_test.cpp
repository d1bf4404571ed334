// Amount texts and grid variable names of the form.
#include <gtest/gtest.h>

#include "report/form_template.h"

namespace {

using namespace trct::form;

TEST(FormTemplate, AmountTexts) {
  struct Case {
    const char* name;
    double value;
    const char* text;
  };
  // At -0.001 the amount rounds to zero cents, and a zero must not keep the minus sign.
  const Case cases[] = {
      {"thousands", 1234.5, "1.234,50"},
      {"negative", -10, "-10,00"},
      {"zero", 0, "0,00"},
      {"negative below half a cent", -0.001, "0,00"},
      {"millions", 1234567.89, "1.234.567,89"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextoValor(c.value), c.text) << c.name;
}

TEST(FormTemplate, GridVariablesAreNamedByColumn) {
  EXPECT_EQ(VariavelTexto(1), "C1");
  EXPECT_EQ(VariavelTexto(3), "C3");
  // Amounts sit three variables after the text of their column, so column 3 pairs C3 with C6.
  EXPECT_EQ(VariavelValor(1), "C4");
  EXPECT_EQ(VariavelValor(3), "C6");
}

}  // namespace
