// Quoting of texts named in error messages (see quoted_text.h).
#include "runtime/rtl/quoted_text.h"

#include <fmt/format.h>

#include "runtime/rtl/utf8.h"

namespace trct {

// NextUtf8 moves `pos`, so `start` keeps where each character began. A clean character is copied
// as its original bytes, never re-encoded.
std::string QuoteForMessage(std::string_view text) {
  std::string out = "\"";
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const std::optional<char32_t> code = NextUtf8(text, pos);
    if (!code) {
      // The decoder has stepped past exactly one byte, so only text[start] is escaped: a lone 0xFF
      // becomes \xFF.
      out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[start]));
    } else if (*code == U'"' || *code == U'\\') {
      out += '\\';
      out += static_cast<char>(*code);
    } else if (*code < 0x20U || *code == 0x7FU) {
      out += fmt::format("\\x{:02X}", static_cast<unsigned>(*code));
    } else if (*code >= 0x80U && *code <= 0x9FU) {
      out += fmt::format("\\u{{{:04X}}}", static_cast<unsigned>(*code));
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  out += '"';
  return out;
}

}  // namespace trct
