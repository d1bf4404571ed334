// Numbers and dates read and written the same under the C locale and a
// Brazilian clerk's locale: the form's texts never follow the process's
// locale, which a desktop sets from the user's language.
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "host/variant.h"

namespace {

class UnderLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_ALL, nullptr);
    // The install step generates pt_BR.UTF-8; without it this test would
    // check nothing, so a missing locale fails.
    ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "locale " << GetParam() << " is not installed";
  }
  void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

 private:
  std::string previous_;
};

TEST_P(UnderLocale, NumbersAndDatesKeepTheFormsConventions) {
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.891), "1.234.567,89");
  EXPECT_EQ(FormatFloat("###,##0.00%", 20), "20,00%");
  EXPECT_EQ(FloatToStrBr(7.5), "7,5");
  EXPECT_EQ(DateToStrBr(EncodeDate(2024, 2, 29)), "29/02/2024");
  EXPECT_EQ(DateTimeToIsoText(IsoTextToDateTime("2024-10-15 08:30")), "2024-10-15 08:30:00");
  // A number stored as text in the database, with the database's point.
  EXPECT_DOUBLE_EQ(Variant("5632.18").AsDouble(), 5632.18);
}

INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale, ::testing::Values("C", "pt_BR.UTF-8"),
                         [](const auto& test) { return std::string(test.param[0] == 'C' ? "C" : "ptBR"); });

}  // namespace
