// The reference files of the render tests (see reference_files.h).
#include "tests/render/reference_files.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "runtime/render/pdf_renderer.h"
#include "tests/render/form_fixture.h"

namespace trct::render_test {

// Builds the files that the render tests compare, turning PDFs into PNG pages at one fixed
// resolution and, for the form, a text file. The form's PDF is written in this process from its
// model, while the demo's comes from running the trct program twice: demo-db makes the database
// that print then reads. Output names come from shared constants, so fresh and kept files pair up
// by name.
std::string ReferenceDirectory() { return std::string(TRCT_SOURCE_DIR) + "/tests/render/reference"; }

std::string FilledFormPngName(int page) { return "trct-form-" + std::to_string(page) + ".png"; }

void WriteFilledFormReferences(const std::string& pdf, const std::string& directory) {
  WritePdfFile(FilledFormModel(), pdf);
  for (int page = 1; page <= kFilledFormPages; ++page) {
    RasterizePageToPng(pdf, page, kReferenceDpi, directory + "/" + FilledFormPngName(page));
  }
  const std::string textPath = directory + "/" + kFilledFormTextName;
  std::ofstream text(textPath, std::ios::binary);
  text << PdfLayoutText(pdf);
  // Flushing here turns a failed open or write into an exception; the stream's destructor would
  // drop the error.
  if (!text.flush()) throw std::runtime_error("cannot write " + textPath);
}

std::string TrctProgram() { return std::string(TRCT_BIN_DIR) + "/trct"; }

ProcessResult RunTrct(const std::vector<std::string>& arguments) {
  ::setenv("LSAN_OPTIONS", "suppressions=" TRCT_LSAN_SUPPRESSIONS ":print_suppressions=0", 0);
  return RunProcess(TrctProgram(), arguments);
}

std::string WriteDemoReference(const std::string& workDir, const std::string& directory) {
  const std::string database = workDir + "/demo.sqlite";
  const std::string pdf = workDir + "/demo.pdf";
  const ProcessResult made = RunTrct({"demo-db", database});
  // Stops with the program's own error text, so print does not run on a database that was not
  // made.
  if (made.status != 0) throw std::runtime_error("trct demo-db failed: " + made.err);
  const ProcessResult printed = RunTrct({"print", "--db", database, "--out", pdf});
  if (printed.status != 0) throw std::runtime_error("trct print --out " + pdf + " failed: " + printed.err);
  RasterizePageToPng(pdf, 1, kReferenceDpi, directory + "/" + kDemoPngName);
  return pdf;
}

}  // namespace trct::render_test
