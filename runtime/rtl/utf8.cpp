// Strict UTF-8 decoding (see utf8.h).
#include "runtime/rtl/utf8.h"

namespace trct {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// Number of continuation bytes after a lead byte and the allowed range of
// the first of them (the range excludes overlong forms, surrogates and
// values above U+10FFFF); 0 continuation bytes for an invalid lead.
struct LeadByte {
  int continuation;
  unsigned char low;
  unsigned char high;
};

LeadByte ClassifyLead(unsigned char byte) {
  if (byte >= 0xC2U && byte <= 0xDFU) return {1, 0x80U, 0xBFU};
  if (byte == 0xE0U) return {2, 0xA0U, 0xBFU};
  if (byte == 0xEDU) return {2, 0x80U, 0x9FU};
  if (byte >= 0xE1U && byte <= 0xEFU) return {2, 0x80U, 0xBFU};
  if (byte == 0xF0U) return {3, 0x90U, 0xBFU};
  if (byte >= 0xF1U && byte <= 0xF3U) return {3, 0x80U, 0xBFU};
  if (byte == 0xF4U) return {3, 0x80U, 0x8FU};
  return {0, 0, 0};
}

}  // namespace

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80U) {
    ++pos;
    return char32_t{lead};
  }
  const LeadByte kind = ClassifyLead(lead);
  const auto count = static_cast<std::size_t>(kind.continuation);
  if (count == 0 || count >= text.size() - pos) {
    ++pos;
    return std::nullopt;
  }
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  if (second < kind.low || second > kind.high) {
    ++pos;
    return std::nullopt;
  }
  char32_t code = lead & (0x7FU >> (count + 1));
  for (std::size_t i = 1; i <= count; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      ++pos;
      return std::nullopt;
    }
    code = (code << 6) | (byte & 0x3FU);
  }
  pos += count + 1;
  return code;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) NextUtf8(text, pos);
  return count;
}

}  // namespace trct
