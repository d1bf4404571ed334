// Query texts for the PostgreSQL server, without a server: the numbering of
// named parameters, what is left as it stands, and the texts refused.
#include "runtime/data/postgres/postgres_sql_text.h"

#include <gtest/gtest.h>

#include "host/sysutils.h"
#include "tests/support/temp_database.h"

namespace trct::postgres {
namespace {

struct RewriteCase {
  const char* name;
  const char* text;
  const char* sql;
  std::vector<std::string> parameters;
};

class Rewrite : public ::testing::TestWithParam<RewriteCase> {};

TEST_P(Rewrite, NamesBecomeNumbersInOrderOfFirstAppearance) {
  const ServerText out = ToServerText(GetParam().text);
  EXPECT_EQ(out.sql, GetParam().sql);
  EXPECT_EQ(out.parameters, GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(
    PostgresSqlText, Rewrite,
    ::testing::Values(
        RewriteCase{"FirstAppearanceOrder", "SELECT :pB - :pA, :pB", "SELECT $1 - $2, $1", {"pB", "pA"}},
        RewriteCase{"CaseTellsNamesApart", "SELECT :pA, :pa", "SELECT $1, $2", {"pA", "pa"}},
        RewriteCase{
            "NameEndsAtPunctuation", "WHERE X=:pCodigo_1)AND Y=:p2;", "WHERE X=$1)AND Y=$2;", {"pCodigo_1", "p2"}},
        RewriteCase{"Casts", "SELECT :pA::text, X::int", "SELECT $1::text, X::int", {"pA"}},
        RewriteCase{
            "StringConstant", "SELECT ':pNao', 'it''s :pNao', :pSim", "SELECT ':pNao', 'it''s :pNao', $1", {"pSim"}},
        RewriteCase{"EscapeString", "SELECT E'\\' :pNao', :pSim", "SELECT E'\\' :pNao', $1", {"pSim"}},
        RewriteCase{"BackslashInAPlainString", "SELECT 'a\\', :pSim", "SELECT 'a\\', $1", {"pSim"}},
        RewriteCase{"DollarQuoted",
                    "SELECT $$ :pNao $$, $f$ ' :pNao $f$, :pSim",
                    "SELECT $$ :pNao $$, $f$ ' :pNao $f$, $1",
                    {"pSim"}},
        RewriteCase{"QuotedIdentifier",
                    "SELECT \"a:pNao\"\"b\" FROM T WHERE X = :pSim",
                    "SELECT \"a:pNao\"\"b\" FROM T WHERE X = $1",
                    {"pSim"}},
        RewriteCase{"LineComment", "SELECT 1 -- :pNao\n, :pSim", "SELECT 1 -- :pNao\n, $1", {"pSim"}},
        RewriteCase{"NestedBlockComment",
                    "SELECT /* :pNao /* :pNao */ :pNao */ :pSim",
                    "SELECT /* :pNao /* :pNao */ :pNao */ $1",
                    {"pSim"}},
        RewriteCase{"DollarInsideAWord", "SELECT a$b$c, :pSim", "SELECT a$b$c, $1", {"pSim"}},
        RewriteCase{"SliceWithNumbers", "SELECT A[1:2]", "SELECT A[1:2]", {}},
        RewriteCase{"NoParameters", "SELECT 1", "SELECT 1", {}},
        RewriteCase{"TrailingSemicolonAndComments",
                    "SELECT :pA; -- end\n/* note */;",
                    "SELECT $1; -- end\n/* note */;",
                    {"pA"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PostgresSqlText, WithBackslashEscapesAQuoteAfterABackslashDoesNotEndTheConstant) {
  const ServerText out = ToServerText("SELECT 'a\\' :pNao', :pSim", true);
  EXPECT_EQ(out.parameters, std::vector<std::string>{"pSim"});
}

// The statement as it can be enclosed in parentheses: what follows its
// last word or constant (the ";", a comment that would swallow the closing
// parenthesis) is left out, whatever came before stays.
struct StatementCase {
  const char* name;
  const char* text;
  const char* statement;
};

class Statement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(Statement, EndsAtItsLastWordOrConstant) {
  const ServerText out = ToServerText(GetParam().text);
  EXPECT_EQ(out.sql.substr(0, out.statementLength), GetParam().statement);
}

INSTANTIATE_TEST_SUITE_P(
    PostgresSqlText, Statement,
    ::testing::Values(StatementCase{"Plain", "SELECT :pA", "SELECT $1"},
                      StatementCase{"TrailingLineComment", "SELECT 1 -- fim", "SELECT 1"},
                      StatementCase{"SemicolonAndComments", "SELECT X FROM T;  /* nota */ -- fim\n", "SELECT X FROM T"},
                      StatementCase{"CommentInside", "SELECT 1 -- um\n + 2", "SELECT 1 -- um\n + 2"},
                      StatementCase{"EndsInAConstant", "SELECT 'a;b' ", "SELECT 'a;b'"},
                      StatementCase{"EndsInAParenthesis", "SELECT (1)\n;", "SELECT (1)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PostgresSqlText, ANameGivenAnExpressionTakesItAndNoNumber) {
  const ServerText out =
      ToServerText("SELECT :pA, :pK, ':pK' FROM T WHERE K = :pK AND B = :pB", false, {{"pK", "chave.k"}});
  EXPECT_EQ(out.sql, "SELECT $1, chave.k, ':pK' FROM T WHERE K = chave.k AND B = $2");
  EXPECT_EQ(out.parameters, (std::vector<std::string>{"pA", "pB"}));
}

std::string ErrorOf(std::string_view text) {
  try {
    ToServerText(text);
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

TEST(PostgresSqlText, ASecondStatementIsRefusedNamingWhereItStarts) {
  EXPECT_EQ(ErrorOf("SELECT 1; DROP TABLE T"),
            "O texto SQL tem mais de um comando; o excedente começa em \"DROP TABLE T\".");
  EXPECT_NE(ErrorOf("SELECT 1;\n'x'").find("mais de um comando"), std::string::npos);
  // A ";" inside a constant, identifier or comment ends nothing.
  EXPECT_EQ(ErrorOf("SELECT ';', \";\" -- ;\n /* ; */"), "");
}

TEST(PostgresSqlText, ATextWithoutAStatementIsRefused) {
  EXPECT_NE(ErrorOf("  -- nothing\n /* at all */ ;").find("não tem nenhum comando"), std::string::npos);
  EXPECT_NE(ErrorOf("").find("não tem nenhum comando"), std::string::npos);
}

TEST(PostgresSqlText, TheServersNumberedParametersAreRefused) {
  EXPECT_NE(ErrorOf("SELECT $1").find("$1"), std::string::npos);
  EXPECT_EQ(ErrorOf("SELECT a$1"), "");  // part of a name
}

TEST(PostgresSqlText, TheTablesOfThePayrollSchemaInTheirOrder) {
  const std::vector<std::string> tables = TablesCreatedBy(testing::PayrollSchema());
  ASSERT_EQ(tables.size(), 24u);
  EXPECT_EQ(tables.front(), "GRUPOCALCULO");
  EXPECT_EQ(tables[1], "EMPRESA");
  EXPECT_EQ(tables.back(), "FERIASEVENTO");
  EXPECT_EQ(std::count(tables.begin(), tables.end(), "RESCISAOEVENTO"), 1);
  EXPECT_EQ(std::count(tables.begin(), tables.end(), "RESCISAOEVENTO_EVENTO"), 0);  // an index
}

TEST(PostgresSqlText, TablesCreatedByReadsTheFormsOfCreateTable) {
  EXPECT_EQ(TablesCreatedBy("create table if not exists s.A (x int); -- CREATE TABLE B\n"
                            "CREATE TEMP TABLE \"C d\" (y int); INSERT INTO T VALUES ('CREATE TABLE E');"
                            "CREATE UNIQUE INDEX I ON A (x); CREATE UNLOGGED TABLE F (z int)"),
            (std::vector<std::string>{"s.A", "\"C d\"", "F"}));
}

}  // namespace
}  // namespace trct::postgres
