// PostgreSQL URIs, without a server: which names are URIs, how messages name
// the server, and that no password of a URI survives into a message.
#include "runtime/data/postgres/postgres_uri.h"

#include <gtest/gtest.h>

namespace trct::postgres {
namespace {

TEST(PostgresUri, OnlyThePostgresSchemesAreUris) {
  EXPECT_TRUE(IsPostgresUri("postgresql://h/db"));
  EXPECT_TRUE(IsPostgresUri("postgres://h/db"));
  EXPECT_TRUE(IsPostgresUri("PostgreSQL://h/db"));
  EXPECT_FALSE(IsPostgresUri("demo.sqlite"));
  EXPECT_FALSE(IsPostgresUri("/tmp/postgresql://x"));
  EXPECT_FALSE(IsPostgresUri("postgresql:/h"));
}

TEST(PostgresUri, TheDescriptionNamesTheServerAndDatabaseWithoutThePassword) {
  struct Case {
    const char* uri;
    const char* description;
  };
  const Case cases[] = {
      {"postgresql://trct:segredo@127.0.0.1:5432/payroll", "postgresql://trct@127.0.0.1:5432/payroll"},
      {"postgresql://db.example:6000/folha?sslmode=disable&password=outro", "postgresql://db.example:6000/folha"},
      {"postgres://ana@servidor/folha", "postgresql://ana@servidor/folha"},
      {"postgresql:///folha?host=/var/run/postgresql&user=rh", "postgresql://rh@/var/run/postgresql/folha"},
      // A URI libpq refuses is taken apart by its syntax.
      {"postgresql://rh:se%zzgredo@servidor:5433/folha", "postgresql://rh@servidor:5433/folha"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeUri(c.uri), c.description) << c.uri;
}

TEST(PostgresUri, EveryPasswordOfTheUriIsMasked) {
  const std::string uri = "postgresql://rh:p%40ss-word@servidor/folha?password=outra-senha";
  EXPECT_EQ(WithoutSecrets("p@ss-word p%40ss-word outra-senha servidor", uri), "*** *** *** servidor");
  EXPECT_EQ(WithoutSecrets("nada a esconder", "postgresql://rh@servidor/folha"), "nada a esconder");
}

}  // namespace
}  // namespace trct::postgres
