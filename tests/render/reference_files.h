// The reference files of the render tests, kept in tests/render/reference/,
// and how they are made, by the test that compares with them (into a
// scratch directory) and by the update step (into the kept folder):
// - the filled TRCT form (form_fixture.h): each page drawn by pdftoppm in
//   grey at kReferenceDpi as "trct-form-<page>.png", and the PDF's
//   pdftotext -layout text as "trct-form.txt";
// - the demo's first page: `trct demo-db` makes the demo database, `trct
//   print --out FILE.pdf` prints it, and page 1 is drawn in the same way as
//   "demo-page-1.png".
#pragma once

#include <string>

#include "tests/render/pdf_tools.h"

namespace trct::render_test {

inline constexpr int kReferenceDpi = 50;
inline constexpr int kFilledFormPages = 2;
inline constexpr const char* kFilledFormTextName = "trct-form.txt";
inline constexpr const char* kDemoPngName = "demo-page-1.png";

std::string ReferenceDirectory();  // in the source tree
std::string FilledFormPngName(int page);

// Writes the filled form's PDF to `pdf` and, from it, its reference files
// into `directory`.
void WriteFilledFormReferences(const std::string& pdf, const std::string& directory);

// The trct program of this build, and running it. In a sanitizer build the
// program gets the render tests' leak suppressions (fontconfig's caches),
// unless the environment already sets the leak checker's options.
std::string TrctProgram();
ProcessResult RunTrct(const std::vector<std::string>& arguments);

// Makes the demo database and its PDF in `workDir` and writes the demo's
// reference image into `directory`; the PDF's path is returned.
std::string WriteDemoReference(const std::string& workDir, const std::string& directory);

}  // namespace trct::render_test
