// `trct print --out FILE.pdf` over the demo database: the program writes the
// PDF of the same pages as its plain-text output, with the forms and the
// statements in it; the extension is read without regard to case; a
// missing font stops the program before it prints, naming the package; an
// output of any other kind is still a usage error.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/render/pdf_tools.h"
#include "tests/render/reference_files.h"
#include "tests/render/scratch_dir.h"

namespace trct::render_test {
namespace {

class PrintPdf : public testing::Test {
 protected:
  void SetUp() override {
    const ProcessResult made = RunTrct({"demo-db", database_});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  ProcessResult Print(const std::string& out) { return RunTrct({"print", "--db", database_, "--out", out}); }

  ScratchDir dir_;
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

TEST_F(PrintPdf, AnyOtherOutputKindIsAUsageError) {
  const ProcessResult r = Print(dir_.File("forms.odt"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(".txt or a .pdf"), std::string::npos) << r.err;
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
