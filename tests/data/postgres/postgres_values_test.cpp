// Values between Variants and the PostgreSQL text format, without a server:
// the types values are bound as, and the reading of fields by column type.
#include "runtime/data/postgres/postgres_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/sysutils.h"

namespace trct::postgres {
namespace {

constexpr TypeOid kInt8 = 20, kInt4 = 23, kNumeric = 1700, kFloat8 = 701, kDate = 1082, kTimestamp = 1114,
                  kTimestampTz = 1184, kBpchar = 1042, kVarchar = 1043, kText = 25, kBool = 16, kBytea = 17;

TEST(PostgresValues, EachKindIsBoundAsItsType) {
  struct Case {
    const char* name;
    Variant value;
    TypeOid type;
    const char* text;
    bool null;
  };
  const Case cases[] = {
      {"integer", Variant(int64_t{-2147483648}), kInt4, "-2147483648", false},
      {"integer beyond 32 bits", Variant(int64_t{-9000000000}), kInt8, "-9000000000", false},
      {"float", Variant(0.1), kNumeric, "0.1", false},
      {"float of many digits", Variant(1.0 / 3.0), kNumeric, "0.3333333333333333", false},
      {"large float", Variant(1e300), kNumeric, "1e+300", false},
      {"infinity", Variant(std::numeric_limits<double>::infinity()), kNumeric, "Infinity", false},
      {"date", Variant::FromDateTime(EncodeDate(2024, 3, 5)), kDate, "2024-03-05", false},
      {"date and time", Variant::FromDateTime(EncodeDate(2024, 3, 5) + 0.5), kTimestamp, "2024-03-05 12:00:00", false},
      {"true", Variant(true), kInt4, "1", false},
      {"text", Variant("D'Ávila"), 0, "D'Ávila", false},
      {"null", Variant(), 0, "", true},
  };
  for (const Case& c : cases) {
    const BoundValue bound = BindValue(c.value);
    EXPECT_EQ(bound.type, c.type) << c.name;
    EXPECT_EQ(bound.text, c.text) << c.name;
    EXPECT_EQ(bound.null, c.null) << c.name;
  }
}

TEST(PostgresValues, ATextWithANulCharacterIsRefused) {
  EXPECT_THROW(BindValue(Variant(std::string("a\0b", 3))), Exception);
}

TEST(PostgresValues, ColumnTypesGiveTheKindOfTheirValues) {
  EXPECT_EQ(KindOfType(kInt4), ColumnKind::Integer);
  EXPECT_EQ(KindOfType(kInt8), ColumnKind::Integer);
  EXPECT_EQ(KindOfType(21), ColumnKind::Integer);
  EXPECT_EQ(KindOfType(kNumeric), ColumnKind::Float);
  EXPECT_EQ(KindOfType(kFloat8), ColumnKind::Float);
  EXPECT_EQ(KindOfType(700), ColumnKind::Float);
  EXPECT_EQ(KindOfType(kDate), ColumnKind::DateTime);
  EXPECT_EQ(KindOfType(kTimestamp), ColumnKind::DateTime);
  EXPECT_EQ(KindOfType(kTimestampTz), ColumnKind::DateTime);
  EXPECT_EQ(KindOfType(kBool), ColumnKind::Boolean);
  EXPECT_EQ(KindOfType(kBpchar), ColumnKind::PaddedText);
  EXPECT_EQ(KindOfType(kVarchar), ColumnKind::Text);
  EXPECT_EQ(KindOfType(kText), ColumnKind::Text);
  EXPECT_EQ(KindOfType(kBytea), ColumnKind::Binary);
  EXPECT_EQ(KindOfType(2950), ColumnKind::Text);  // uuid: its text
}

TEST(PostgresValues, FieldsAreReadByTheKindOfTheirColumn) {
  const TDateTime day = EncodeDate(2024, 3, 5);
  struct Case {
    const char* name;
    ColumnKind kind;
    const char* text;
    Variant value;
  };
  const Case cases[] = {
      {"integer", ColumnKind::Integer, "-42", Variant(int64_t{-42})},
      {"numeric", ColumnKind::Float, "1234.50", Variant(1234.5)},
      {"float", ColumnKind::Float, "1e-07", Variant(1e-7)},
      {"date", ColumnKind::DateTime, "2024-03-05", Variant::FromDateTime(day)},
      {"timestamp", ColumnKind::DateTime, "2024-03-05 18:00:00", Variant::FromDateTime(day + 0.75)},
      {"fraction of a second", ColumnKind::DateTime, "2024-03-05 00:00:43.2",
       Variant::FromDateTime(day + 43.2 / 86400.0)},
      {"zone offset", ColumnKind::DateTime, "2024-03-05 18:00:00-03", Variant::FromDateTime(day + 0.75)},
      {"zone offset with minutes", ColumnKind::DateTime, "2024-03-05 18:00:00+05:30",
       Variant::FromDateTime(day + 0.75)},
      {"true", ColumnKind::Boolean, "t", Variant(true)},
      {"padded", ColumnKind::PaddedText, "SP  ", Variant("SP")},
      {"all blanks", ColumnKind::PaddedText, "    ", Variant("")},
      {"text keeps its blanks", ColumnKind::Text, " a ", Variant(" a ")},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadValue(c.kind, c.text, "COLUNA"), c.value) << c.name;
}

TEST(PostgresValues, AFieldThatIsNotOfItsKindNamesTheColumnAndTheText) {
  struct Case {
    ColumnKind kind;
    const char* text;
  };
  const Case cases[] = {{ColumnKind::Integer, "12a"},
                        {ColumnKind::Float, "1,5"},
                        {ColumnKind::DateTime, "31/12/2024"},
                        {ColumnKind::DateTime, "infinity"},
                        {ColumnKind::DateTime, "0044-03-15 BC"},
                        {ColumnKind::DateTime, "2024-03-05 18:00:00x"},
                        {ColumnKind::Boolean, "talvez"}};
  for (const Case& c : cases) {
    try {
      ReadValue(c.kind, c.text, "DATARESC");
      ADD_FAILURE() << c.text << " was read";
    } catch (const Exception& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("\"DATARESC\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.text), std::string::npos) << message;
    }
  }
  EXPECT_THROW(ReadValue(ColumnKind::Binary, "\\x01", "FOTO"), Exception);
}

}  // namespace
}  // namespace trct::postgres
