// Whether a font family is really installed.
//
// Fontconfig never says "no": asked for a family it does not have, it
// answers with the nearest one it has, and a renderer drawing with that
// answer would print the form in another font with other widths. So the
// family fontconfig matches is compared with the one asked for, for the
// regular and the bold face, and a mismatch is an error that names the
// family and the Debian package that provides it.
#pragma once

#include <string>

namespace trct {

// The font the PDF renderer prints with, and where Debian ships it.
inline constexpr const char* kPdfFontFamily = "DejaVu Sans";
inline constexpr const char* kPdfFontPackage = "fonts-dejavu-core";

// Raises Exception when fontconfig has no regular or no bold face of
// `family` (compared without regard to case); the message names the family,
// the face missing, what fontconfig offered instead and `debianPackage`.
void RequireFontFamily(const std::string& family, const std::string& debianPackage);

}  // namespace trct
