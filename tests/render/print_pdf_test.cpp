// `trct print --out FILE.pdf` over the demo database: the program writes the
// PDF of the same pages as its plain-text output, with the forms and the
// statements in it; the extension is read without regard to case; a
// missing font stops the program before it prints, naming the package; an
// output of any other kind is still a usage error.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/render/pdf_structure.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/reference_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_directory.h"

namespace trct::render_test {
namespace {

class PrintPdf : public testing::Test {
 protected:
  void SetUp() override {
    const ProcessResult made = RunTrct({"demo-db", database_});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  ProcessResult Print(const std::string& out) { return RunTrct({"print", "--db", database_, "--out", out}); }

  ScratchDirectory dir_;
  std::string database_ = dir_.File("demo.sqlite");
};

TEST_F(PrintPdf, WritesThePagesOfThePrintAsPdf) {
  const ProcessResult text = Print(dir_.File("forms.txt"));
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string pages = ReadFileBytes(dir_.File("forms.txt"));
  const long textPages = 1 + std::count(pages.begin(), pages.end(), '\f');

  const ProcessResult pdf = Print(dir_.File("forms.pdf"));
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_EQ(pdf.err, text.err) << "the same messages";
  EXPECT_GT(textPages, 2);
  EXPECT_EQ(PdfInfoField(dir_.File("forms.pdf"), "Pages"), std::to_string(textPages));
  EXPECT_EQ(PdfInfoField(dir_.File("forms.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
  const std::string extracted = PdfLayoutText(dir_.File("forms.pdf"));
  EXPECT_NE(extracted.find("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO"), std::string::npos);
  EXPECT_NE(extracted.find("DISCRIMINAÇÃO DAS VERBAS RESCISÓRIAS"), std::string::npos);
  EXPECT_NE(extracted.find("DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA"), std::string::npos);

  const ProcessResult upper = Print(dir_.File("FORMS.PDF"));
  ASSERT_EQ(upper.status, 0) << upper.err;
  EXPECT_TRUE(ReadFileBytes(dir_.File("FORMS.PDF")) == ReadFileBytes(dir_.File("forms.pdf")))
      << "the same print gives the same bytes";
}

// pdftotext -layout of one page (1-based).
std::string PageText(const std::string& pdf, int page) {
  return RunTool("pdftotext", {"-layout", "-f", std::to_string(page), "-l", std::to_string(page), pdf, "-"});
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// What a page of the demo print is: F the first page of a form copy, C a
// form's continuation page, S a statement's first page, s a statement's
// continuation page, ? anything else.
char PageKind(const std::string& text) {
  if (Has(text, "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA (continuação)")) return 's';
  if (Has(text, "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO (continuação)")) return 'C';
  if (Has(text, "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO")) return 'F';
  if (Has(text, "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA")) return 'S';
  return '?';
}

// The lines of a page's text that are not blank.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find_first_not_of(" \f") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST_F(PrintPdf, EveryPrintedContractTakesItsCopiesThenItsStatementOnPagesOfTheirOwn) {
  const std::string pdf = dir_.File("forms.pdf");
  ASSERT_EQ(Print(pdf).status, 0);
  // Nine contracts on one page a copy, two copies and a one-page statement
  // each; then 2/207, whose deductions run onto a second page in both copies
  // and whose statement takes two pages.
  std::string expected;
  for (int i = 0; i < 9; ++i) expected += "FFS";
  expected += "FCFCSs";
  ASSERT_EQ(PdfInfoField(pdf, "Pages"), std::to_string(expected.size()));
  std::string kinds;
  for (int page = 1; page <= static_cast<int>(expected.size()); ++page) kinds += PageKind(PageText(pdf, page));
  EXPECT_EQ(kinds, expected);

  const std::string first = PageText(pdf, 1);
  for (const char* text : {"Ricardo Alves Moreira", "TOTAL BRUTO", "30.533,34", "TOTAL DEDUÇÕES", "7.144,58",
                           "VALOR LÍQUIDO", "23.388,76", "56.1 Horas-Extras 20:30 horas 50%"}) {
    EXPECT_TRUE(Has(first, text)) << text;
  }
  const std::string statement = PageText(pdf, 3);
  EXPECT_TRUE(Has(statement, "Ricardo Alves Moreira"));
  EXPECT_TRUE(Has(statement, "23.388,76")) << "the statement's net value is the form's";
}

TEST_F(PrintPdf, AFormLongerThanAPageContinuesWithItsTableHeadingAndTotals) {
  const std::string pdf = dir_.File("long.pdf");
  const ProcessResult r = RunTrct({"print", "--db", database_, "--param", "pCodigoEmpresa=2", "--param",
                                   "pCodigoFuncContr=207", "--param", "pCopias=1", "--out", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string first = PageText(pdf, 1);
  const std::string second = PageText(pdf, 2);
  EXPECT_TRUE(Has(first, "TOTAL BRUTO"));
  EXPECT_TRUE(Has(first, "95.48 Outras Verbas"));
  EXPECT_TRUE(Has(first, "DISCRIMINAÇÃO DAS DEDUÇÕES"));
  EXPECT_FALSE(Has(first, "VALOR LÍQUIDO"));
  EXPECT_TRUE(Has(second, "(continuação)"));
  EXPECT_TRUE(Has(second, "Gustavo Henrique Prado"));
  EXPECT_TRUE(Has(second, "Página 2 de 2")) << "the copy's second page of two";
  EXPECT_TRUE(Has(second, "DISCRIMINAÇÃO DAS DEDUÇÕES")) << "the table heading is repeated";
  EXPECT_TRUE(Has(second, "115.24 Outros"));
  EXPECT_TRUE(Has(second, "TOTAL DEDUÇÕES"));
  EXPECT_TRUE(Has(second, "VALOR LÍQUIDO"));
}

// The statement of 2/207 runs onto a second page: that page starts with the
// statement's running head, and the group heading "DESCONTOS" goes there
// with its column captions and first row instead of ending the first page.
TEST_F(PrintPdf, TheStatementsContinuationPageHasItsHeadAndItsGroupHeading) {
  const std::string pdf = dir_.File("long.pdf");
  const ProcessResult r = RunTrct({"print", "--db", database_, "--param", "pCodigoEmpresa=2", "--param",
                                   "pCodigoFuncContr=207", "--param", "pCopias=1", "--out", pdf});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(PdfInfoField(pdf, "Pages"), "4");
  const std::vector<std::string> first = Lines(PageText(pdf, 3));
  const std::vector<std::string> second = Lines(PageText(pdf, 4));
  ASSERT_EQ(PageKind(PageText(pdf, 3)), 'S');
  ASSERT_GE(second.size(), 6u);
  EXPECT_TRUE(Has(second[0], "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA (continuação)"));
  for (const char* text : {"Empresa:", "2 - Comercial Serra Azul Ltda.", "Contrato:", "207", "Página 2 de 2"}) {
    EXPECT_TRUE(Has(second[1], text)) << text << " in: " << second[1];
  }
  EXPECT_TRUE(Has(second[2], "Gustavo Henrique Prado")) << second[2];
  EXPECT_FALSE(Has(first.back(), "DESCONTOS")) << "no heading left alone at the foot";
  EXPECT_FALSE(Has(first.back(), "Código"));
  EXPECT_TRUE(Has(second[3], "DESCONTOS")) << second[3];
  EXPECT_TRUE(Has(second[4], "Código")) << second[4];
  EXPECT_TRUE(Has(second[5], "901") && Has(second[5], "INSS")) << "with its first row: " << second[5];
  EXPECT_FALSE(Has(PageText(pdf, 3), "Página")) << "the statement's first page has no running head";
}

// Two contracts in one print, in one file and split per contract: each
// paper of a contract (a form copy, the statement) is numbered among its own
// pages (2/207: a two-page form and a two-page statement), whatever the
// output and whatever came before it in the batch.
TEST_F(PrintPdf, PagesAreNumberedWithinEachPaperOfAContract) {
  const std::vector<std::string> params = {
      "print",   "--db",     database_, "--param", "pCodigoEmpresa=2", "--param", "pCodigoFuncContr=205;207",
      "--param", "pCopias=1"};
  std::vector<std::string> one = params;
  one.insert(one.end(), {"--out", dir_.File("both.pdf")});
  std::vector<std::string> split = params;
  split.insert(split.end(), {"--split", dir_.File("split")});
  ASSERT_EQ(RunTrct(one).status, 0);
  ASSERT_EQ(RunTrct(split).status, 0);
  struct Case {
    std::string pdf;
    int formContinuation, statementContinuation;
  };
  for (const Case& c : {Case{dir_.File("both.pdf"), 4, 6}, Case{dir_.File("split/trct-2-207.pdf"), 2, 4}}) {
    EXPECT_TRUE(Has(PageText(c.pdf, c.formContinuation), "Página 2 de 2")) << c.pdf;
    EXPECT_TRUE(Has(PageText(c.pdf, c.statementContinuation), "Página 2 de 2")) << c.pdf;
  }
  EXPECT_EQ(PdfInfoField(dir_.File("split/trct-2-205.pdf"), "Pages"), "2");
  EXPECT_EQ(PageKind(PageText(dir_.File("both.pdf"), 3)), 'F') << "2/207 starts on the third page of the file";
}

TEST_F(PrintPdf, ParallelDrawingGivesTheSameDocument) {
  ASSERT_EQ(Print(dir_.File("one.pdf")).status, 0);
  const ProcessResult r = RunTrct({"print", "--db", database_, "--out", dir_.File("four.pdf"), "--jobs", "4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(ReadFileBytes(dir_.File("four.pdf")) == ReadFileBytes(dir_.File("one.pdf"))) << "the same bytes";
}

TEST_F(PrintPdf, SplitWritesOneDocumentPerContractWithItsCopiesAndStatement) {
  ASSERT_EQ(Print(dir_.File("all.pdf")).status, 0);
  const std::string folder = dir_.File("por-contrato");
  const ProcessResult r = RunTrct({"print", "--db", database_, "--split", folder, "--jobs", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> files;
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files.push_back(entry.path().filename().string());
    pages += std::stoi(PdfInfoField(entry.path().string(), "Pages"));
  }
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files.front(), "trct-1-101.pdf");
  EXPECT_TRUE(std::find(files.begin(), files.end(), "trct-2-207.pdf") != files.end());
  EXPECT_EQ(std::to_string(pages), PdfInfoField(dir_.File("all.pdf"), "Pages")) << "every page, once";
  const std::string one = PdfLayoutText(folder + "/trct-2-207.pdf");
  EXPECT_TRUE(Has(one, "Gustavo Henrique Prado"));
  EXPECT_TRUE(Has(one, "DEMONSTRATIVO RESUMO ANALÍTICO DA RESCISÃO SIMULADA")) << "with its statement";
  EXPECT_FALSE(Has(one, "Ricardo Alves Moreira")) << "and no other contract";
}

// Each file of a split print holds the frames and streams its pages draw
// (none refers to another file's objects) and its pages look as the same
// pages of the whole print, pixel for pixel.
TEST_F(PrintPdf, SplitFilesAreSelfContainedAndLookAsThePagesOfTheWholePrint) {
  ASSERT_EQ(Print(dir_.File("all.pdf")).status, 0);
  const std::string folder = dir_.File("split");
  const ProcessResult r = RunTrct({"print", "--db", database_, "--split", folder, "--jobs", "2"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());  // the demo's contracts print in the order of their names
  ASSERT_GT(files.size(), 1u);
  int whole = 0;  // the page of the whole print before the file's first
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const PdfStructure pdf = ReadPdfStructure(ReadFileBytes(file));
    ASSERT_FALSE(pdf.pages.empty());
    EXPECT_GT(pdf.formObjects, 0) << "the file draws its own frames";
    for (int page = 1; page <= static_cast<int>(pdf.pages.size()); ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const GreyImage split = RasterizePage(file, page, 50, dir_.Path().string());
      const GreyImage out = RasterizePage(dir_.File("all.pdf"), whole + page, 50, dir_.Path().string());
      EXPECT_TRUE(split.pixels == out.pixels);
    }
    whole += static_cast<int>(pdf.pages.size());
  }
  EXPECT_EQ(std::to_string(whole), PdfInfoField(dir_.File("all.pdf"), "Pages"));
}

TEST_F(PrintPdf, SplitAndOutTogetherAreAUsageError) {
  const ProcessResult r = RunTrct({"print", "--db", database_, "--split", dir_.File("x"), "--out", dir_.File("x.pdf")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--split e --out"), std::string::npos) << r.err;
}

// The pages are written while the run prints them: a write that fails part
// way (the file-size limit, as a full disk would) ends the run with the
// reason, and the previous document stays, with no temporary file beside it.
TEST_F(PrintPdf, AWriteThatFailsDuringTheRunEndsItAndKeepsThePreviousDocument) {
  const std::string out = dir_.File("forms.pdf");
  std::ofstream(out) << "previous document";
  for (const char* jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    ProcessResult r;
    {
      const trct::support::FileSizeLimit limit(64 * 1024);
      r = RunTrct({"print", "--db", database_, "--out", out, "--jobs", jobs});
    }
    EXPECT_EQ(r.status, 1) << r.err;
    // With workers the pages that wait for the drawing may reach the limit
    // first, in their temporary file.
    const bool workers = std::string(jobs) == "4";
    EXPECT_TRUE(Has(r.err, "trct: Não foi possível gravar o arquivo") ||
                (workers && Has(r.err, "trct: as páginas não couberam no arquivo temporário")))
        << r.err;
    EXPECT_EQ(ReadFileBytes(out), "previous document");
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
  }
}

TEST_F(PrintPdf, AnyOtherOutputKindIsAUsageError) {
  const ProcessResult r = Print(dir_.File("forms.odt"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(".txt ou .pdf"), std::string::npos) << r.err;
}

// Sets an environment variable for the programs run while it lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() { ::unsetenv(name_); }

 private:
  const char* name_;
};

TEST_F(PrintPdf, AMissingFontFailsBeforeThePrintNamingThePackage) {
  // A fontconfig set-up without any font directory: no font is installed.
  const std::string config = dir_.File("no-fonts.conf");
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  const std::string out = dir_.File("forms.pdf");
  std::ofstream(out) << "previous document";
  ProcessResult r;
  {
    const ScopedEnvironment noFonts("FONTCONFIG_FILE", config);
    r = Print(out);
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("trct: A fonte \"DejaVu Sans\" não está instalada"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("instale o pacote fonts-dejavu-core"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Inconsistências"), std::string::npos) << "the print did not run: " << r.err;
  EXPECT_EQ(ReadFileBytes(out), "previous document");
}

}  // namespace
}  // namespace trct::render_test
