// The Windows-1252 encoder of the calculation log over any bytes.
//
// Properties:
// - One output byte per character, an invalid byte counting as one
//   character (Utf8Length).
// - Every character the decoder reads is the one its bytes spell: written
//   back in UTF-8 here it gives the same bytes (so the decoder takes no
//   overlong form, surrogate or value above U+10FFFF).
// - Its byte is the one Windows-1252 has for it, as the C library's iconv
//   tables say, and "?" when Windows-1252 has none; an invalid byte is "?".
#include <iconv.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "runtime/rtl/cp1252.h"
#include "runtime/rtl/utf8.h"

namespace {

using trct::fuzz::Require;

std::string EncodeUtf8(char32_t code) {
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// Code point -> Windows-1252 byte, for the bytes 0x80..0xFF, read from
// iconv (which knows no character for 0x81, 0x8D, 0x8F, 0x90 and 0x9D).
std::map<char32_t, unsigned char> WindowsTable() {
  std::map<char32_t, unsigned char> table;
  iconv_t cd = iconv_open("UTF-8", "CP1252");
  Require(cd != reinterpret_cast<iconv_t>(-1), "iconv knows CP1252");
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    char out[8];
    char* inPtr = &in;
    char* outPtr = out;
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) continue;
    const std::string utf8(out, static_cast<size_t>(outPtr - out));
    size_t pos = 0;
    const std::optional<char32_t> code = trct::NextUtf8(utf8, pos);
    Require(code.has_value() && pos == utf8.size(), "iconv writes one character per Windows-1252 byte");
    table.emplace(*code, static_cast<unsigned char>(byte));
  }
  iconv_close(cd);
  Require(table.size() == 123, "Windows-1252 has 123 characters at 0x80..0xFF");
  return table;
}

const std::map<char32_t, unsigned char>& Table() {
  static const std::map<char32_t, unsigned char> table = WindowsTable();
  return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = trct::fuzz::Text(data, size);
  const std::string out = trct::Utf8ToCp1252(text);
  Require(out.size() == trct::Utf8Length(text), "one byte per character", out);
  size_t index = 0;
  for (size_t pos = 0; pos < text.size(); ++index) {
    const size_t start = pos;
    const std::optional<char32_t> code = trct::NextUtf8(text, pos);
    Require(pos > start && pos <= text.size(), "the decoder moves on within the text");
    const auto byte = static_cast<unsigned char>(out[index]);
    if (!code) {
      Require(pos == start + 1, "an invalid byte is passed one at a time");
      Require(byte == '?', "an invalid byte becomes ?", out);
      continue;
    }
    Require(EncodeUtf8(*code) == text.substr(start, pos - start), "the character read is the one its bytes spell",
            text.substr(start, pos - start));
    Require(*code <= 0x10FFFF && (*code < 0xD800 || *code > 0xDFFF), "no surrogate or value above U+10FFFF");
    unsigned char expected = '?';
    if (*code < 0x80) {
      expected = static_cast<unsigned char>(*code);
    } else if (const auto found = Table().find(*code); found != Table().end()) {
      expected = found->second;
    }
    Require(byte == expected, "the Windows-1252 byte of the character", text.substr(start, pos - start));
  }
  return 0;
}
