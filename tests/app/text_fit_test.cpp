// Texts and amounts that do not fit, printed by `trct print` over the demo
// database with one contract's data changed: names outside Windows-1252,
// decomposed, with line breaks or invalid UTF-8, in the calculation log;
// very long names in the text output; very large amounts.
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/report_fixture.h"

namespace {

const std::string kTrct = std::string(TRCT_BIN_DIR) + "/trct";

using trct::support::ReadFile;

std::vector<std::string> LinesOf(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t stop = text.find(end, start);
    if (stop == std::string::npos) stop = text.size();
    lines.push_back(text.substr(start, stop - start));
    start = stop + end.size();
  }
  return lines;
}

// Characters of a UTF-8 line (continuation bytes not counted).
size_t Width(const std::string& line) {
  return static_cast<size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Run("demo-db demo.sqlite"), 0); }
  static int Run(const std::string& args) {
    const std::string command = "'" + kTrct + "' " + args + " >stdout.txt 2>stderr.txt </dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // Sets contract 101's name; the text goes in as bytes, valid UTF-8 or not.
  static void SetName(const std::string& name) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("demo.sqlite", &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE FUNCCONTR SET NOMEFUNC = ? WHERE CODIGOFUNCCONTR = 101", -1, &stmt, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  static void Exec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open("demo.sqlite", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  trct::testing::TempDir dir_;
};

TEST_F(TextFit, NamesReachTheLogAsOneLineInWindows1252) {
  struct Case {
    const char* name;
    std::string stored;
    std::string logged;
  };
  const Case cases[] = {
      {"composed", "Jo\xC3\xA3o Concei\xC3\xA7\xC3\xA3o", "Jo\xE3o Concei\xE7\xE3o"},
      {"decomposed",
       "Joa\xCC\x83o Conceic\xCC\xA7"
       "a\xCC\x83o",
       "Jo\xE3o Concei\xE7\xE3o"},
      {"outside Windows-1252", "\xC5\x81ukasz Nguy\xE1\xBB\x85n \xE5\xBC\xA0", "?ukasz Nguy?n ?"},
      {"line feed", "ANA\nContrato .: 999 - FORJADO", "ANA Contrato .: 999 - FORJADO"},
      {"carriage return and line feed", "ANA\r\nSILVA", "ANA SILVA"},
      {"invalid UTF-8", "ANA \xFF\xC3 SILVA", "ANA ?? SILVA"},
  };
  for (const auto& c : cases) {
    SetName(c.stored);
    ASSERT_EQ(Run("print --db demo.sqlite --param pGerarLog=1"), 0) << c.name << ": " << ReadFile("stderr.txt");
    const auto lines = LinesOf(ReadFile("TermoRescisaoTRCT_Log.txt"), "\r\n");
    const std::string heading = "Contrato .: 101 - ";
    const auto found =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(heading, 0) == 0; });
    ASSERT_NE(found, lines.end()) << c.name;
    EXPECT_EQ(*found, heading + c.logged) << c.name;
    for (const auto& line : lines) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << c.name << ": a bare line break";
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Contrato .: 999", 0) == 0; }),
              0)
        << c.name << ": no forged line";
  }
}

TEST_F(TextFit, AVeryLongNameStaysInsideItsFieldInTheTextOutput) {
  ASSERT_EQ(Run("print --db demo.sqlite --out normal.txt"), 0) << ReadFile("stderr.txt");
  size_t widest = 0;
  for (const auto& line : LinesOf(ReadFile("normal.txt"), "\n")) widest = std::max(widest, Width(line));

  std::string longName;
  for (int i = 0; i < 40; ++i) longName += "JOS\xC3\x89 ";
  longName += "FIM";
  SetName(longName);
  ASSERT_EQ(Run("print --db demo.sqlite --out long.txt"), 0) << ReadFile("stderr.txt");
  const std::string text = ReadFile("long.txt");
  EXPECT_EQ(text.find("FIM"), std::string::npos) << "the name is cut to its field";
  EXPECT_NE(text.find("JOS\xC3\x89 JOS\xC3\x89"), std::string::npos) << "the name is there";
  const auto normalLines = LinesOf(ReadFile("normal.txt"), "\n");
  const auto longLines = LinesOf(text, "\n");
  EXPECT_EQ(longLines.size(), normalLines.size()) << "no line is added";
  for (const auto& line : longLines) EXPECT_LE(Width(line), widest) << line;
}

// An amount the form's 16 mm value column holds at the smallest size is
// printed whole, in the log and in the text output; a larger one stops the
// print with the value, exact to the cent, and the box it did not fit, and
// no output file comes of it.
TEST_F(TextFit, LargeAmountsArePrintedExactToTheCent) {
  struct Case {
    const char* name;
    const char* stored;
    const char* printed;
    bool fitsTheForm;
  };
  const Case cases[] = {
      {"largest amount the form holds", "123456789.12", "123.456.789,12", true},
      {"largest exact amount", "9999999999999.99", "9.999.999.999.999,99", false},
      {"large with one cent", "1234567890123.01", "1.234.567.890.123,01", false},
      {"negative", "-9999999999999.99", "-9.999.999.999.999,99", false},
  };
  // The contract's other events are zero, so that its statement's totals
  // stay within exact cents too (past them the print is refused).
  Exec("UPDATE RESCISAOEVENTO SET VALOREVENTO = 0 WHERE CODIGOFUNCCONTR = 101 AND CODIGOEVENTO <> 111");
  for (const auto& c : cases) {
    Exec(std::string("UPDATE RESCISAOEVENTO SET VALOREVENTO = ") + c.stored +
         " WHERE CODIGOFUNCCONTR = 101 AND CODIGOEVENTO = 111");
    std::remove("forms.txt");
    const int status = Run("print --db demo.sqlite --param pGerarLog=1 --out forms.txt");
    if (!c.fitsTheForm) {
      EXPECT_EQ(status, 1) << c.name;
      const std::string error = ReadFile("stderr.txt");
      EXPECT_NE(error.find(std::string("\"") + c.printed + "\""), std::string::npos) << c.name << ": " << error;
      EXPECT_NE(error.find("\"C4\""), std::string::npos) << c.name << ": " << error;
      EXPECT_FALSE(std::ifstream("forms.txt").good()) << c.name << ": no text output of a failed print";
      continue;
    }
    ASSERT_EQ(status, 0) << c.name << ": " << ReadFile("stderr.txt");
    const std::string log = ReadFile("TermoRescisaoTRCT_Log.txt");
    const auto lines = LinesOf(log, "\r\n");
    const auto event = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find(" 111-") != std::string::npos; });
    ASSERT_NE(event, lines.end()) << c.name;
    EXPECT_EQ(event->substr(event->size() - std::string(c.printed).size()), c.printed) << c.name << ": " << *event;
    EXPECT_NE(ReadFile("forms.txt").find(std::string(" ") + c.printed + " "), std::string::npos)
        << c.name << ": whole in the text output";
  }
}

// The amounts of a text, sorted: "1.234,56", "-0,01", never a piece of a
// longer number nor a percentage (a rate inside an item's description,
// "Adic. de Insalubridade 40,00%", is prose, which the text output may
// cut to its columns).
std::vector<std::string> Amounts(const std::string& text) {
  static const std::regex amount(R"((^|[^0-9.,])(-?[0-9]{1,3}(\.[0-9]{3})*,[0-9]{2})(?![0-9%]))");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), amount); it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[2]);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The demo, filled and blank, at every display mode: the text output holds
// exactly the amounts of the PDF, and the PDF's text no ellipsis.
TEST_F(TextFit, TheTextOutputShowsEveryAmountOfThePdf) {
  for (int display = 1; display <= 5; ++display) {
    for (const char* blank : {"0", "1"}) {
      const std::string params = " --param pExibir=" + std::to_string(display) + " --param pListarEmBranco=" + blank;
      const std::string name = std::string("pExibir ") + std::to_string(display) + ", em branco " + blank;
      ASSERT_EQ(Run("print --db demo.sqlite --out forms.txt" + params), 0) << name << ": " << ReadFile("stderr.txt");
      ASSERT_EQ(Run("print --db demo.sqlite --out forms.pdf" + params), 0) << name << ": " << ReadFile("stderr.txt");
      ASSERT_EQ(std::system("pdftotext forms.pdf pdf.txt"), 0) << "pdftotext (poppler-utils) is needed";
      const std::string pdf = ReadFile("pdf.txt");
      const auto pdfAmounts = Amounts(pdf);
      if (std::string(blank) == "0") {
        EXPECT_GT(pdfAmounts.size(), 100u) << name;
      }
      EXPECT_EQ(Amounts(ReadFile("forms.txt")), pdfAmounts) << name;
      EXPECT_EQ(pdf.find("\u2026"), std::string::npos) << name;
    }
  }
}

}  // namespace
