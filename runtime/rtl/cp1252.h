// UTF-8 text to Windows-1252 bytes, for the files users open on Windows
// (the calculation log, exported texts).
//
// Windows-1252 is Latin-1 (U+00A0..U+00FF at the same byte values, which
// covers every Portuguese letter) plus 27 typographic characters at
// 0x80..0x9F, such as the euro sign, the dashes and the curly quotes.
// Anything else, and every byte that is not valid UTF-8, becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace trct {

std::string Utf8ToCp1252(std::string_view text);

}  // namespace trct
