// The installed-font check: the renderer's font passes, in any case of its
// name; a family fontconfig does not have is reported with its name, what
// was offered instead and the package to install, rather than drawn in a
// substitute.
#include <gtest/gtest.h>

#include <string>

#include "host/sysutils.h"
#include "runtime/render/font_check.h"

namespace trct {
namespace {

TEST(FontCheck, TheRenderersFontIsInstalled) {
  EXPECT_NO_THROW(RequireFontFamily(kPdfFontFamily, kPdfFontPackage));
  EXPECT_NO_THROW(RequireFontFamily("dejavu sans", kPdfFontPackage)) << "family names compare without case";
}

TEST(FontCheck, AMissingFamilyNamesTheFontAndThePackage) {
  const std::string family = "Trct Fonte Inexistente";
  try {
    RequireFontFamily(family, "fonts-trct-inexistente");
    FAIL() << "fontconfig's substitute was taken for the family";
  } catch (const Exception& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("A fonte \"Trct Fonte Inexistente\" não está instalada"), std::string::npos) << message;
    EXPECT_NE(message.find("ofereceu \""), std::string::npos) << "names the substitute: " << message;
    EXPECT_NE(message.find("instale o pacote fonts-trct-inexistente"), std::string::npos) << message;
  }
}

TEST(FontCheck, AFamilyIsNotTakenForAnotherThatStartsAlike) {
  // "DejaVu Sans Mono" and "DejaVu Sans" are different families; a prefix
  // of an installed family is not one either.
  EXPECT_THROW(RequireFontFamily("DejaVu San", kPdfFontPackage), Exception);
}

}  // namespace
}  // namespace trct
