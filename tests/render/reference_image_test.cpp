// The drawings against their kept reference files (see reference_files.h):
// each page of the filled TRCT form, and the first page of the demo print,
// drawn by pdftoppm in grey at 50 dpi, match the kept PNG within a small
// tolerance (anti-aliasing may differ by a few levels; a moved line, box or
// text, or a changed amount, does not pass), and pdftotext -layout of the
// filled form is the kept text exactly.
//
// When a change to the drawing, the form or the demo is meant, look at the
// new images and update the kept files with
// scripts/update-render-references.sh (see README.md in this folder). A
// failing comparison leaves the new image, and a picture of the differing
// pixels, in the test's working directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/render/pdf_renderer.h"
#include "tests/render/form_fixture.h"
#include "tests/render/reference_files.h"
#include "tests/support/scratch_directory.h"

namespace trct::render_test {
namespace {

// A pixel may differ by kLevelTolerance grey levels (anti-aliasing); a few
// may differ by more (kDifferingShareAllowed of the page: 4 of the 241,605
// pixels of an A4 page at 50 dpi), but not as many as one changed amount
// makes (about 15).
constexpr int kLevelTolerance = 64;
constexpr double kDifferingShareAllowed = 2e-5;

const char* const kUpdateHint = "if the change is meant, run scripts/update-render-references.sh";

// Pixels of the two images that differ by more than the tolerance.
long DifferingPixels(const GreyImage& a, const GreyImage& b) {
  long differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    differing += std::abs(int{a.pixels[i]} - int{b.pixels[i]}) > kLevelTolerance;
  }
  return differing;
}

double Allowed(const GreyImage& image) { return kDifferingShareAllowed * static_cast<double>(image.pixels.size()); }

GreyImage KeptImage(const std::string& name) {
  const std::string kept = ReferenceDirectory() + "/" + name;
  if (!std::filesystem::exists(kept)) throw std::runtime_error(kept + " is missing; " + kUpdateHint);
  return ReadPng(kept);
}

// Compares the new image with the kept one of the same name; on a
// mismatch, leaves the new image and the differing pixels in the working
// directory.
void ExpectLooksAsKept(const std::string& newImage, const std::string& name) {
  SCOPED_TRACE(name);
  const GreyImage expected = KeptImage(name);
  const GreyImage actual = ReadPng(newImage);
  ASSERT_EQ(actual.width, expected.width);
  ASSERT_EQ(actual.height, expected.height);
  const long differing = DifferingPixels(actual, expected);
  if (static_cast<double>(differing) <= Allowed(actual)) return;
  GreyImage difference = actual;
  for (size_t i = 0; i < actual.pixels.size(); ++i) {
    difference.pixels[i] = std::abs(int{actual.pixels[i]} - int{expected.pixels[i]}) > kLevelTolerance ? 0 : 255;
  }
  const std::string stem = name.substr(0, name.size() - 4);
  WritePng(actual, stem + ".actual.png");
  WritePng(difference, stem + ".difference.png");
  ADD_FAILURE() << differing << " pixels differ by more than " << kLevelTolerance << " levels (at most "
                << Allowed(actual) << " may); the new image and the differing pixels are "
                << std::filesystem::current_path().string() << "/" << stem << ".{actual,difference}.png; "
                << kUpdateHint;
}

class ReferenceImage : public testing::Test {
 protected:
  ScratchDirectory scratch_;
};

TEST_F(ReferenceImage, EachPageOfTheFilledFormLooksAsKept) {
  WriteFilledFormReferences(scratch_.File("trct-form.pdf"), scratch_.Path());
  for (int page = 1; page <= kFilledFormPages; ++page) {
    ExpectLooksAsKept(scratch_.File(FilledFormPngName(page)), FilledFormPngName(page));
  }
  EXPECT_EQ(PdfInfoField(scratch_.File("trct-form.pdf"), "Pages"), std::to_string(kFilledFormPages));
}

TEST_F(ReferenceImage, TheFilledFormsTextIsAsKept) {
  WriteFilledFormReferences(scratch_.File("trct-form.pdf"), scratch_.Path());
  const std::string kept = ReferenceDirectory() + "/" + kFilledFormTextName;
  ASSERT_TRUE(std::filesystem::exists(kept)) << kept << " is missing; " << kUpdateHint;
  EXPECT_EQ(ReadFileBytes(scratch_.File(kFilledFormTextName)), ReadFileBytes(kept)) << kUpdateHint;
}

TEST_F(ReferenceImage, TheDemosFirstPageLooksAsKept) {
  WriteDemoReference(scratch_.Path(), scratch_.Path());
  ExpectLooksAsKept(scratch_.File(kDemoPngName), kDemoPngName);
}

TEST_F(ReferenceImage, TheToleranceDoesNotLetAMovedTextOrAChangedAmountPass) {
  // The form's heading moved right by 1 mm, and, apart, one amount
  // changed: each differs from the kept first page beyond the tolerance.
  const GreyImage expected = KeptImage(FilledFormPngName(1));
  const auto changedPage = [&](const std::string& text, const std::function<void(PlacedItem&)>& change) {
    PageModel model = FilledFormModel();
    int found = 0;
    for (PlacedItem& item : model.pages.at(0).items) {
      if (item.kind == PlacedItem::Kind::Text && item.text == text) {
        change(item);
        ++found;
      }
    }
    EXPECT_EQ(found, 1) << text;
    const std::string pdf = scratch_.File("changed.pdf");
    WritePdfFile(model, pdf);
    return RasterizePage(pdf, 1, kReferenceDpi, scratch_.Path());
  };
  const GreyImage moved =
      changedPage("TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", [](PlacedItem& item) { item.x += 1; });
  ASSERT_EQ(moved.pixels.size(), expected.pixels.size());
  EXPECT_GT(static_cast<double>(DifferingPixels(moved, expected)), Allowed(expected));
  const GreyImage amount = changedPage("18.876,39", [](PlacedItem& item) { item.text = "81.678,93"; });
  ASSERT_EQ(amount.pixels.size(), expected.pixels.size());
  EXPECT_GT(static_cast<double>(DifferingPixels(amount, expected)), Allowed(expected));
}

}  // namespace
}  // namespace trct::render_test
