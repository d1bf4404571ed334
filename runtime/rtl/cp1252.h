// UTF-8 text to Windows-1252 bytes, for the files users open on Windows
// (the calculation log, exported texts).
//
// Windows-1252 is Latin-1 (U+00A0..U+00FF at the same byte values, which
// covers every Portuguese letter) plus 27 typographic characters at
// 0x80..0x9F, such as the euro sign, the dashes and the curly quotes.
// The text is first put in its composed form (Unicode NFC), so a letter
// written as a base letter and a combining accent ("a" U+0303) is the one
// Windows-1252 letter ("ã"). Any character Windows-1252 lacks after that
// (other scripts, emoji, a combining mark with no composed form), and every
// byte that is not valid UTF-8, becomes one "?".
#pragma once

#include <string>
#include <string_view>

namespace trct {

std::string Utf8ToCp1252(std::string_view text);

// The same bytes appended to `out`. A text whose characters all lie below
// U+0300 (ASCII and the Latin letters, precomposed) is in composed form
// already and is encoded in one pass without the normaliser; only a text
// with a character from U+0300 on (a combining mark, another script) is
// composed first.
void AppendCp1252(std::string& out, std::string_view text);

}  // namespace trct
