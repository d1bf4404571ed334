/*
 * Writes a page as a flat run of bytes and rebuilds it from them. Numbers take eight bytes, low
 * byte first, and texts go behind their length, so no separators or escapes are needed. Nothing in
 * the bytes names a field: writer and reader must go through the fields in the same order, and a
 * change to one needs the same change to the other. The encoding doesn't record its own total
 * length, so the caller must keep each page's bytes apart.
 */
#include "runtime/engine/page_codec.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "host/exception.h"

namespace trct {

namespace {

// Flags of an item, one bit each.
constexpr uint8_t kBold = 1, kShade = 2, kFigure = 4, kFixed = 8;

void PutU64(uint64_t value, std::string& out) {
  char bytes[8];
  // Shifts make the order independent of the machine's: 300 gives 2C 01, then six zero bytes.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  out.append(bytes, 8);
}

void PutDouble(double value, std::string& out) { PutU64(std::bit_cast<uint64_t>(value), out); }

void PutText(const std::string& text, std::string& out) {
  PutU64(text.size(), out);
  out += text;
}

// Reads the encoding back, every read checked against the end.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  uint8_t Byte() { return static_cast<uint8_t>(Take(1)[0]); }
  uint64_t U64() {
    const std::string_view b = Take(8);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
    return value;
  }
  double Double() { return std::bit_cast<double>(U64()); }
  std::string Text() {
    const uint64_t size = U64();
    // Compared in 64 bits, before the cast to size_t could shorten the length.
    if (size > bytes_.size() - at_) Fail();
    return std::string(Take(static_cast<size_t>(size)));
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  [[noreturn]] static void Fail() { throw Exception("página codificada incompleta ou corrompida"); }

 private:
  std::string_view Take(size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap, as at_ + n could for a huge n.
    if (n > bytes_.size() - at_) Fail();
    const std::string_view taken = bytes_.substr(at_, n);
    at_ += n;
    return taken;
  }
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

void AppendPage(const Page& page, std::string& out) {
  PutText(page.document, out);
  PutU64(page.items.size(), out);
  for (const PlacedItem& item : page.items) {
    out += static_cast<char>(item.kind);
    out += static_cast<char>(item.align);
    // A bold, fixed item gives 1 + 8 = 9.
    out += static_cast<char>((item.bold ? kBold : 0) | (item.shade ? kShade : 0) | (item.figure ? kFigure : 0) |
                             (item.fixed ? kFixed : 0));
    PutDouble(item.x, out);
    PutDouble(item.y, out);
    PutDouble(item.w, out);
    PutDouble(item.h, out);
    PutDouble(item.fontSize, out);
    PutU64(item.secondLine, out);
    PutText(item.text, out);
  }
}

Page DecodePage(std::string_view bytes) {
  Reader in(bytes);
  Page page;
  page.document = in.Text();
  const uint64_t count = in.U64();
  // Each item takes at least its fixed part: a count beyond the bytes is corrupt.
  constexpr uint64_t kFixedItemBytes = 3 + 7 * 8;
  // Checked before the resize, so a corrupt count cannot ask for a huge allocation; 118 bytes
  // allow at most 118 / 59 = 2 items.
  if (count > bytes.size() / kFixedItemBytes) Reader::Fail();
  page.items.resize(static_cast<size_t>(count));
  for (PlacedItem& item : page.items) {
    const uint8_t kind = in.Byte();
    const uint8_t align = in.Byte();
    const uint8_t flags = in.Byte();
    // Checked before the casts below; a flags byte of 16 has no known bit and is refused.
    if (kind > static_cast<uint8_t>(PlacedItem::Kind::Line) || align > static_cast<uint8_t>(Align::Right) ||
        (flags & ~(kBold | kShade | kFigure | kFixed)) != 0) {
      Reader::Fail();
    }
    item.kind = static_cast<PlacedItem::Kind>(kind);
    item.align = static_cast<Align>(align);
    item.bold = (flags & kBold) != 0;
    item.shade = (flags & kShade) != 0;
    item.figure = (flags & kFigure) != 0;
    item.fixed = (flags & kFixed) != 0;
    item.x = in.Double();
    item.y = in.Double();
    item.w = in.Double();
    item.h = in.Double();
    item.fontSize = in.Double();
    item.secondLine = static_cast<size_t>(in.U64());
    item.text = in.Text();
  }
  if (!in.AtEnd()) Reader::Fail();
  return page;
}

}  // namespace trct
