// UTF-8 to Windows-1252 (see cp1252.h).
#include "runtime/rtl/cp1252.h"

#include <glib.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "runtime/rtl/utf8.h"

namespace trct {

namespace {

struct Cp1252Extra {
  char32_t code;
  unsigned char byte;
};

// The characters that Windows-1252 places at 0x80..0x9F; 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D hold none.
constexpr Cp1252Extra kExtras[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
    {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
    {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
    {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
};

std::optional<unsigned char> Cp1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  for (const Cp1252Extra& extra : kExtras) {
    if (extra.code == code) return extra.byte;
  }
  return std::nullopt;
}

struct GFreer {
  void operator()(gchar* text) const { g_free(text); }
};

// The valid UTF-8 text in its composed form (NFC): "a" followed by the
// combining tilde becomes the one letter "ã".
std::string Composed(std::string_view valid) {
  const std::unique_ptr<gchar, GFreer> nfc(
      g_utf8_normalize(valid.data(), static_cast<gssize>(valid.size()), G_NORMALIZE_NFC));
  return nfc ? std::string(nfc.get()) : std::string(valid);
}

void AppendEncoded(std::string& out, std::string_view valid) {
  // A NUL ends the text for the normaliser: the parts around it are
  // composed one by one and the NUL kept.
  if (const std::size_t nul = valid.find('\0'); nul != std::string_view::npos) {
    AppendEncoded(out, valid.substr(0, nul));
    out += '\0';
    AppendEncoded(out, valid.substr(nul + 1));
    return;
  }
  if (valid.empty()) return;
  const std::string composed = Composed(valid);
  for (std::size_t pos = 0; pos < composed.size();) {
    const std::optional<char32_t> code = NextUtf8(composed, pos);
    const std::optional<unsigned char> byte = code ? Cp1252Byte(*code) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
  }
}

// Each run of valid UTF-8 is composed and encoded; each invalid byte
// between runs is one "?".
void AppendComposedCp1252(std::string& out, std::string_view text) {
  std::size_t runStart = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (NextUtf8(text, pos)) continue;
    AppendEncoded(out, text.substr(runStart, start - runStart));
    out += '?';
    runStart = pos;
  }
  AppendEncoded(out, text.substr(runStart));
}

// Below U+0300 every character is its own composed form, has combining
// class 0 and composes with no character before it, so a run of them is
// already composed (NFC).
constexpr char32_t kFirstCombiningMark = 0x300;

// The end of the run of ASCII bytes from `pos`, looked at eight at a time
// where the text allows: most of a log is ASCII.
std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (pos + sizeof(std::uint64_t) <= text.size()) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + pos, sizeof word);
    if ((word & kHighBits) != 0) break;
    pos += sizeof word;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

void AppendCp1252(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t ascii = AsciiRunEnd(text, pos);
    if (ascii > pos) {
      out.append(text.substr(pos, ascii - pos));
      pos = ascii;
      continue;
    }
    const std::optional<char32_t> code = NextUtf8(text, pos);
    if (code && *code >= kFirstCombiningMark) {
      out.resize(start);
      AppendComposedCp1252(out, text);
      return;
    }
    const std::optional<unsigned char> byte = code ? Cp1252Byte(*code) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
  }
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendCp1252(out, text);
  return out;
}

}  // namespace trct
