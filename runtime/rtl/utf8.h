// Reading UTF-8 text one character at a time.
//
// The system keeps every text in UTF-8. Decoding is strict: overlong forms,
// surrogates and code points above U+10FFFF are invalid, and an invalid
// sequence is reported one byte at a time, so a caller that replaces or
// escapes bad bytes resynchronises on the next byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace trct {

// The character starting at `pos`, with `pos` moved past it; for an invalid
// byte, nullopt with `pos` moved past that one byte. `pos` must be before
// the end of the text.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);

// Number of characters of the text, an invalid byte counting as one.
std::size_t Utf8Length(std::string_view text);

}  // namespace trct
