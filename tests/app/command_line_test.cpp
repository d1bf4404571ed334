// The command line as a user meets it: help, version, mistyped commands,
// the parameter listing, standard output as the document's destination, a
// print that writes nothing, the demo database that replaces only a demo,
// and the man page and completion written from the same option tables.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <filesystem>
#include <regex>
#include <set>

#include "runtime/definition/report_definition.h"
#include "tests/support/child_leak_suppressions.h"
#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"
#include "tests/support/run_trct.h"

namespace {

using trct::support::ReadFile;
using trct::support::RunTrct;
using trct::support::TrctResult;

// The commands that the general help must list and the man page must describe. The "man" and
// "completion" commands are run below but are not in this list.
const char* const kCommands[] = {"print", "serve", "params", "check-db", "definition", "demo-db", "help", "version"};

// Runs a script on a database file, to damage or reshape it for a test. A failed ASSERT returns
// from this function only; the calling test is marked as failed but goes on.
void Sql(const std::string& path, const std::string& script) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the database is closed before the
  // last check, so a failing script leaves no open handle.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The long options a command's help lists.
std::set<std::string> HelpOptions(const std::string& command) {
  // The options are read from the help's own text, so a new option is covered by the man page and
  // completion test without being named there.
  const TrctResult help = RunTrct("help " + command);
  std::set<std::string> options;
  // An option line starts with exactly two spaces and may give a short form first: "  -h, --help"
  // yields "--help". Options mentioned in the middle of a description are not taken.
  static const std::regex option(R"(^  (?:-\w, )?(--[a-z-]+))");
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, option)) options.insert(m[1]);
  }
  return options;
}

class CommandLine : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so each has its own TempDir.
  trct::testing::TempDir dir_;
};

// One run of the program. `says` need only occur somewhere in the output, so a row can pin a whole
// line by ending in a newline or just a telling part.
struct Call {
  const char* args;
  int status;
  const char* says;  // in standard output when the status is 0, else in standard error
};

TEST_F(CommandLine, CommandsHelpAndVersionAnswerInPortuguese) {
  // Status 2 marks a command line that was refused. A near miss such as "prnt" gets a suggestion,
  // while "foo" resembles no command and is sent to the help instead.
  const Call calls[] = {
      {"", 2, "'trct help' lista os comandos"},
      {"prnt", 2, "trct: 'prnt' não é um comando; quis dizer 'print'?\n"},
      {"chek-db", 2, "quis dizer 'check-db'?"},
      {"foo", 2, "trct: 'foo' não é um comando; veja 'trct help'\n"},
      {"help prnt", 2, "quis dizer 'print'?"},
      {"--version", 0, "trct 1.1.0\n"},
      {"version", 0, "trct 1.1.0\n"},
      {"help", 0, "uso: trct COMANDO [opções]"},
      {"--help", 0, "uso: trct COMANDO [opções]"},
      {"help print", 0, "uso: trct print [opções]\n"},
      {"print --help", 0, "--out ARQUIVO"},
      {"help demo-db", 0, "uso: trct demo-db ARQUIVO [opções]"},
      {"print --sem-opcao", 2, "trct: argumento não esperado: --sem-opcao (veja 'trct help print')\n"},
      {"print --jobs 0", 2, "--jobs: o valor 0 fica fora de 1 a 256"},
      {"print --jobs dois", 2, "--jobs: o valor dois fica fora de 1 a 256"},
      {"print --out", 2, "--out pede um valor"},
      {"print --format odt --out -", 2, "\"odt\" não é uma das escolhas"},
      {"demo-db", 2, "falta ARQUIVO"},
  };
  for (const auto& c : calls) {
    const TrctResult r = RunTrct(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out << r.err;
    // The text is looked for only in the stream it belongs to, so an error printed on standard
    // output would fail here.
    EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.says), std::string::npos) << c.args << "\n" << r.out << r.err;
    // Words that would show a piece of help or an error left in English. Both streams are
    // searched, whatever the status.
    for (const char* english : {"Usage", "Options", "Subcommands", "REQUIRED", "required", "Print this help"}) {
      EXPECT_EQ(r.out.find(english), std::string::npos) << c.args << ": " << english << "\n" << r.out;
      EXPECT_EQ(r.err.find(english), std::string::npos) << c.args << ": " << english << "\n" << r.err;
    }
    // The program must not show the directory it was run from, for instance in a usage line.
    EXPECT_EQ(r.out.find(TRCT_BIN_DIR), std::string::npos) << c.args << ": the build path\n" << r.out;
  }
  EXPECT_EQ(RunTrct("print --help").out, RunTrct("help print").out);
  const std::string overview = RunTrct("help").out;
  // The line break, the indent and the space after the name tie the match to a command's own line,
  // so a mention inside a sentence does not count.
  for (const char* command : kCommands)
    EXPECT_NE(overview.find("\n  " + std::string(command) + " "), std::string::npos) << command;
}

TEST_F(CommandLine, ParamsListsEveryParameterWithItsTypeDefaultChoicesAndLabel) {
  const TrctResult r = RunTrct("params");
  ASSERT_EQ(r.status, 0) << r.err;
  // The expected names, labels and choices come from the built-in definition, so this loop follows
  // any change to it. The fixed lines further down pin the layout and the wording.
  const trct::ReportDefinition trct = trct::LoadDefinition(trct::BuiltinTrctDefinitionText(), "trct.json");
  for (const auto& p : trct.parameters) {
    // The two spaces and the parenthesis end the name, so a parameter whose name merely begins
    // with this one does not satisfy the check.
    EXPECT_NE(r.out.find(p.name + "  ("), std::string::npos) << p.name;
    EXPECT_NE(r.out.find(p.label), std::string::npos) << p.name;
    for (const auto& item : p.items) EXPECT_NE(r.out.find(item), std::string::npos) << p.name << ": " << item;
  }
  // One sample for each kind of entry: a bounded integer, a date, a list of choices, a text with
  // an empty default, and a hidden parameter.
  for (const char* line : {"pCopias  (inteiro)  Cópias do termo de rescisão\n    valor inicial: \"2\"\n"
                           "    aceita: um número inteiro de 1 a 99\n",
                           "pData  (data)  Data\n", "    aceita: uma das escolhas 1, 2, 3, 4 ou 5\n",
                           "pCodigoEmpresa  (texto)  Empresas\n    valor inicial: \"\"\n"
                           "    aceita: códigos e intervalos separados por ; ou ,",
                           "pEmpresaAtiva  (texto, oculto)"}) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
}

// A print's document on standard output: complete, or nothing at all.
TEST_F(CommandLine, OutDashWritesTheDocumentToStandardOutput) {
  ASSERT_EQ(RunTrct("demo-db demo.sqlite").status, 0);
  TrctResult r = RunTrct("print --db demo.sqlite --out -");
  ASSERT_EQ(r.status, 0) << r.err;
  // The first bytes and the end marker together show that the document was not cut short.
  EXPECT_EQ(r.out.substr(0, 5), "%PDF-");
  EXPECT_NE(r.out.find("%%EOF"), std::string::npos);
  // With a file, the name's ending selects the format; standard output has no name, so the same
  // text needs --format txt. Both ways must give identical bytes.
  ASSERT_EQ(RunTrct("print --db demo.sqlite --out forms.txt").status, 0);
  r = RunTrct("print --db demo.sqlite --out - --format txt");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadFile("forms.txt"));
  // The document and the trace cannot share standard output, and a .pdf name contradicts the txt
  // format; both are refused as usage errors.
  EXPECT_EQ(RunTrct("print --db demo.sqlite --out - --trace -").status, 2);
  EXPECT_EQ(RunTrct("print --db demo.sqlite --out forms.pdf --format txt").status, 2);

  // The database still opens, but a column that the print reads is gone. The failure is then one
  // of the run (status 1), not of the command line (status 2).
  Sql("demo.sqlite", "ALTER TABLE RESCISAOEVENTO DROP COLUMN VALOREVENTO");
  r = RunTrct("print --db demo.sqlite --out -");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, "") << "a failed print sends nothing down the pipe";

  // A terminal would only be garbled by a PDF.
  const int raw = std::system(
      ("script -qec \"'" + std::string(TRCT_BIN_DIR) + "/trct' print --out -\" /dev/null >tty.txt 2>&1 </dev/null")
          .c_str());
  // `script` gives the command a pseudo-terminal as its standard output, and its -e option passes
  // on the command's exit status. What the terminal showed ends up in tty.txt.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2) << ReadFile("tty.txt");
  EXPECT_NE(ReadFile("tty.txt").find("a saída padrão é um terminal"), std::string::npos) << ReadFile("tty.txt");
  EXPECT_EQ(ReadFile("tty.txt").find("%PDF"), std::string::npos);
}

TEST_F(CommandLine, APrintWithoutOutputSaysNothingWasWrittenAndHow) {
  ASSERT_EQ(RunTrct("demo-db demo.sqlite").status, 0);
  const std::string notice =
      "trct: nenhum documento foi gravado; use --out ARQUIVO.pdf (ou .txt), --out - para a saída padrão ou --split "
      "PASTA\n";
  TrctResult r = RunTrct("print --db demo.sqlite");
  ASSERT_EQ(r.status, 0) << r.err;
  // Without this check, a shorter error text would make the subtraction below wrap around and
  // substr throw.
  ASSERT_GE(r.err.size(), notice.size());
  // The notice must be the last thing said; other messages may come before it.
  EXPECT_EQ(r.err.substr(r.err.size() - notice.size()), notice);
  // Each kind of destination must silence the notice, the folder of --split included.
  for (const char* writes : {"--out x.pdf", "--out x.txt", "--split pdfs"}) {
    r = RunTrct(std::string("print --db demo.sqlite ") + writes);
    ASSERT_EQ(r.status, 0) << writes << ": " << r.err;
    EXPECT_EQ(r.err.find("nenhum documento"), std::string::npos) << writes;
  }
}

// demo-db replaces a demo database, an empty file or nothing; anything else
// only with --force, and it is left byte for byte as it was otherwise.
TEST_F(CommandLine, DemoDbReplacesOnlyADemoDatabaseUnlessForced) {
  // The same file goes from demo to demo, to a synthetic database and back, so the synthetic one
  // must be recognised as a demo too.
  ASSERT_EQ(RunTrct("demo-db demo.sqlite").status, 0);
  EXPECT_EQ(RunTrct("demo-db demo.sqlite").status, 0) << "a demo is replaced";
  EXPECT_EQ(RunTrct("demo-db demo.sqlite --contracts 3").status, 0) << "by a synthetic one too";
  EXPECT_EQ(RunTrct("demo-db demo.sqlite").status, 0) << "and back";
  // An empty file holds nothing to lose, so it is replaced without --force.
  trct::support::WriteFile("empty.sqlite", "");
  EXPECT_EQ(RunTrct("demo-db empty.sqlite").status, 0);

  trct::support::WriteFile("notes.txt", "payroll notes\n");
  Sql("payroll.sqlite", "CREATE TABLE FOLHA (A INTEGER); INSERT INTO FOLHA VALUES (1);");
  // Two files that must survive: one that is no SQLite database at all, and a valid one with
  // somebody's own table. Each has its own reason in the message.
  const struct {
    const char* file;
    const char* says;
  } kept[] = {{"notes.txt", "\"notes.txt\" já existe e não é um banco de dados SQLite"},
              {"payroll.sqlite", "\"payroll.sqlite\" já existe e não é um banco de dados de demonstração"}};
  for (const auto& k : kept) {
    // The bytes are taken before the refused run and compared after it, which shows that the file
    // was not even opened and rewritten.
    const std::string before = ReadFile(k.file);
    const TrctResult r = RunTrct(std::string("demo-db ") + k.file);
    EXPECT_EQ(r.status, 2) << k.file;
    EXPECT_EQ(r.err, std::string("trct: demo-db: ") + k.says + "; nada foi mudado (--force o substitui)\n");
    EXPECT_EQ(ReadFile(k.file), before) << k.file;
    // The same file is then given up with --force, and check-db proves that a complete demo
    // database took its place.
    EXPECT_EQ(RunTrct(std::string("demo-db --force ") + k.file).status, 0) << k.file;
    EXPECT_EQ(RunTrct(std::string("check-db --db ") + k.file).status, 0) << k.file << ": now a demo";
  }
}

TEST_F(CommandLine, CheckDbPassesTheDemoAndViewsOverOnesOwnTables) {
  ASSERT_EQ(RunTrct("demo-db demo.sqlite").status, 0);
  // The untouched demo is checked first, so that a failure after the change below can only come
  // from the view.
  TrctResult r = RunTrct("check-db --db demo.sqlite");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("banco de dados demo.sqlite: as 24 tabelas e"), std::string::npos) << r.out;
  // The municipalities kept under a name of one's own, seen through a view.
  Sql("demo.sqlite",
      "ALTER TABLE MUNICIPIO RENAME TO CIDADES;"
      "CREATE VIEW MUNICIPIO AS SELECT CODIGOMUNIC, NOMEMUNIC, SIGLAESTADO FROM CIDADES;");
  r = RunTrct("check-db --db demo.sqlite");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // Passing the check is not enough: the print itself must also be able to read through the view.
  EXPECT_EQ(RunTrct("print --db demo.sqlite --out x.pdf").status, 0);
}

TEST_F(CommandLine, CheckDbReportsEveryMissingOrMistypedColumnByItsTable) {
  ASSERT_EQ(RunTrct("demo-db demo.sqlite").status, 0);
  // Makes one fault of each kind: a missing column, a missing table and a table with wrong types.
  // In the last, CODIGOSIND and CONTRPERAQUIS keep a right type and must not be reported.
  Sql("demo.sqlite",
      "ALTER TABLE RESCISAOEVENTO DROP COLUMN VALOREVENTO;"
      "DROP TABLE LICENCAMATERNIDADE;"
      "DROP TABLE SINDICATOFERIAS;"
      "CREATE TABLE SINDICATOFERIAS (CODIGOSIND INTEGER, DATAINICIAL VARCHAR(10), CONTRPERAQUIS INTEGER,"
      "                              DIASAVOFERIAS TEXT);");
  const TrctResult r = RunTrct("check-db --db demo.sqlite");
  EXPECT_EQ(r.status, 1) << r.err;
  // The whole report is compared. The four problems are two mistyped columns, one missing table
  // and one missing column; the table counts once, although it lacks 4 columns. The order is not
  // that of the statements above.
  EXPECT_EQ(r.out,
            "banco de dados demo.sqlite: 4 problemas nas 24 tabelas e 153 colunas que a impressão lê:\n"
            "  tabela SINDICATOFERIAS: a coluna DATAINICIAL é VARCHAR(10); a impressão lê uma data (DATE)\n"
            "  tabela SINDICATOFERIAS: a coluna DIASAVOFERIAS é TEXT; a impressão lê um número inteiro (INTEGER)\n"
            "  tabela LICENCAMATERNIDADE: falta a tabela (ou visão), com as suas 4 colunas\n"
            "  tabela RESCISAOEVENTO: falta a coluna VALOREVENTO (NUMERIC(15,2))\n"
            "O banco de dados de outro sistema pode ser lido por visões com esses nomes (docs/own-database.md).\n");
  // A database that does not exist is a usage error (2), unlike one that was read and found
  // wanting (1).
  EXPECT_EQ(RunTrct("check-db --db nada.sqlite").status, 2);
}

// The man page and the completion know every option the help lists, and
// the completion completes commands, options and choices in bash.
TEST_F(CommandLine, ManPageAndCompletionComeFromTheOptionTables) {
  const std::string man = RunTrct("man").out;
  const std::string completion = RunTrct("completion").out;
  // rfind with position 0 tests only the start of the text. The coding line must come first,
  // followed directly by the title line.
  ASSERT_EQ(man.rfind(".\\\" -*- coding: UTF-8 -*-\n.TH TRCT 1 ", 0), 0u) << man.substr(0, 80);
  // Writes a text as the man page holds it, with each hyphen escaped: "--out" becomes "\-\-out".
  // The completion script is searched for the plain form.
  const auto roff = [](const std::string& text) {
    std::string escaped;
    for (char c : text) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    return escaped;
  };
  for (const char* command : kCommands) {
    EXPECT_NE(man.find(".SS trct " + roff(command)), std::string::npos) << command;
    const std::set<std::string> options = HelpOptions(command);
    for (const std::string& option : options) {
      EXPECT_NE(man.find(roff(option)), std::string::npos) << command << " " << option;
      EXPECT_NE(completion.find(option), std::string::npos) << command << " " << option;
    }
  }
  // Guards the loop above: if HelpOptions stopped matching the help's layout, its sets would be
  // empty and the loop would check no option.
  EXPECT_EQ(HelpOptions("print").count("--out"), 1u);

  trct::support::WriteFile("completion.bash", completion);
  // `words` is the command line typed so far, its last word being the one to complete. The quoted
  // empty word in the --format case stands for nothing typed yet, so every choice is offered.
  const struct {
    const char* words;
    const char* expected;
  } cases[] = {{"trct pr", "print"},          {"trct print --ou", "--out"},     {"trct print --format ''", "pdf txt"},
               {"trct help che", "check-db"}, {"trct demo-db --fo", "--force"}, {"trct --ver", "--version"}};
  for (const auto& c : cases) {
    // Does by hand what bash does on Tab: it fills COMP_WORDS, points COMP_CWORD at the last word
    // and calls the function. For "trct print --format ''" there are four words, so the index is
    // 3. The echo joins the candidates with spaces.
    const std::string script = "source ./completion.bash; COMP_WORDS=(" + std::string(c.words) +
                               "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _trct; echo \"${COMPREPLY[*]}\"";
    trct::support::WriteFile("complete.sh", script);
    // Errors from bash go to the same file, so a warning while the script is sourced also breaks
    // the exact comparison below.
    ASSERT_EQ(std::system("bash complete.sh >completed.txt 2>&1"), 0) << ReadFile("completed.txt");
    EXPECT_EQ(ReadFile("completed.txt"), std::string(c.expected) + "\n") << c.words;
  }
}

}  // namespace
