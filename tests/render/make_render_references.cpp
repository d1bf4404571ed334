// The update step of the render reference files: writes the filled form's
// reference images and text, and the demo's first page, into a directory,
// by default the kept ones in tests/render/reference/. Run through
// scripts/update-render-references.sh, after checking that the new drawing
// is right.
#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tests/render/reference_files.h"

int main(int argc, char** argv) {
  using namespace trct::render_test;
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [DIRECTORY]\n", argv[0]);
    return 2;
  }
  const std::string directory = argc == 2 ? argv[1] : ReferenceDirectory();
  std::string scratch = (std::filesystem::temp_directory_path() / "trct-render-XXXXXX").string();
  if (::mkdtemp(scratch.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  int status = 0;
  try {
    WriteFilledFormReferences(scratch + "/trct-form.pdf", directory);
    WriteDemoReference(scratch, directory);
    for (int page = 1; page <= kFilledFormPages; ++page) {
      std::printf("%s/%s\n", directory.c_str(), FilledFormPngName(page).c_str());
    }
    std::printf("%s/%s\n%s/%s\n", directory.c_str(), kFilledFormTextName, directory.c_str(), kDemoPngName);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_render_references: %s\n", e.what());
    status = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return status;
}
