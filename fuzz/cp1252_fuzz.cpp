// The Windows-1252 encoder of the calculation log over any bytes.
//
// Properties:
// - Every character the decoder reads is the one its bytes spell: written
//   back in UTF-8 here it gives the same bytes (so the decoder takes no
//   overlong form, surrogate or value above U+10FFFF).
// - The output is the text's runs of valid UTF-8, each in its composed form
//   (NFC, from glib; a NUL kept and the parts around it composed apart),
//   one byte per character of the composed run: the one Windows-1252 has
//   for it, as the C library's iconv tables say, or "?" when it has none;
//   and "?" for each invalid byte between the runs.
#include <glib.h>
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

// The character's UTF-8 bytes, as glib writes them.
std::string EncodeUtf8(char32_t code) {
  char bytes[6];
  const gint length = g_unichar_to_utf8(static_cast<gunichar>(code), bytes);
  return std::string(bytes, static_cast<size_t>(length));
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

// The Windows-1252 bytes of a valid run, composed first.
std::string EncodedRun(const std::string& run) {
  if (const size_t nul = run.find('\0'); nul != std::string::npos) {
    return EncodedRun(run.substr(0, nul)) + '\0' + EncodedRun(run.substr(nul + 1));
  }
  if (run.empty()) return "";
  gchar* nfc = g_utf8_normalize(run.data(), static_cast<gssize>(run.size()), G_NORMALIZE_NFC);
  Require(nfc != nullptr, "glib composes valid UTF-8");
  const std::string composed(nfc);
  g_free(nfc);
  std::string out;
  for (size_t pos = 0; pos < composed.size();) {
    const std::optional<char32_t> code = trct::NextUtf8(composed, pos);
    Require(code.has_value(), "the composed text is valid UTF-8");
    unsigned char byte = '?';
    if (*code < 0x80) {
      byte = static_cast<unsigned char>(*code);
    } else if (const auto found = Table().find(*code); found != Table().end()) {
      byte = found->second;
    }
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = trct::fuzz::Text(data, size);
  const std::string out = trct::Utf8ToCp1252(text);
  std::string expected;
  size_t runStart = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const std::optional<char32_t> code = trct::NextUtf8(text, pos);
    Require(pos > start && pos <= text.size(), "the decoder moves on within the text");
    if (!code) {
      Require(pos == start + 1, "an invalid byte is passed one at a time");
      expected += EncodedRun(text.substr(runStart, start - runStart));
      expected += '?';
      runStart = pos;
      continue;
    }
    Require(EncodeUtf8(*code) == text.substr(start, pos - start), "the character read is the one its bytes spell",
            text.substr(start, pos - start));
    Require(*code <= 0x10FFFF && (*code < 0xD800 || *code > 0xDFFF), "no surrogate or value above U+10FFFF");
  }
  expected += EncodedRun(text.substr(runStart));
  Require(out == expected, "composed runs in Windows-1252 bytes, ? for what it lacks and for invalid bytes", out);
  return 0;
}
