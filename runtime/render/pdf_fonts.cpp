// The embedded fonts of a PDF document (see pdf_fonts.h).
#include "runtime/render/pdf_fonts.h"

#include <hb-ot.h>
#include <hb-subset.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>

#include "host/sysutils.h"
#include "runtime/render/font_registry.h"
#include "runtime/render/font_subset_cache.h"
#include "runtime/render/pdf_object_writer.h"

namespace trct {

namespace {

using Face = FontRegistry::Face;

// A font as the document uses it: its glyph ids in order (.notdef always)
// and the characters of those that have their own.
struct UsedFont {
  // The font's index, the same in the registry and in UsedGlyphs::Fonts(); it is also part of the
  // subset cache's key.
  int number = 0;
  const Face* face = nullptr;
  std::vector<std::uint32_t> glyphs;
  std::vector<std::pair<std::uint32_t, char32_t>> characters;  // by glyph id
};

// HarfBuzz hands back an empty blob for a table the face lacks, so the length tells, and the
// reference is released either way.
bool HasTable(hb_face_t* face, hb_tag_t tag) {
  hb_blob_t* table = hb_face_reference_table(face, tag);
  const bool has = hb_blob_get_length(table) > 0;
  hb_blob_destroy(table);
  return has;
}

// Font units in whole thousandths of the em, cut towards zero: the widths
// and metrics as the tools that read PDF text (and this program's earlier
// documents) have them. The content streams place the glyphs from the
// exact advances.
std::string Thousandths(double units, double unitsPerEm) {
  // With 2048 units to the em, 1229 gives 600.09 and is written 600; -427 gives -208.49 and is
  // written -208, where rounding down would give -209.
  return std::to_string(static_cast<long>(std::trunc(units * 1000.0 / unitsPerEm)));
}

// The mask keeps the value to four digits, which the buffer holds with its terminator; a larger
// value would lose its high bits.
std::string Hex4(std::uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
  return text;
}

// A character above U+FFFF becomes a surrogate pair: U+1F600 leaves 0xF600, whose high bits give
// D83D and low ten bits DE00, so "D83DDE00".
std::string Utf16Hex(char32_t c) {
  if (c < 0x10000) return Hex4(c);
  const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
  return Hex4(0xD800 + (v >> 10)) + Hex4(0xDC00 + (v & 0x3FF));
}

// The font's PostScript name, kept to the characters a PDF name takes
// without escapes.
std::string PostScriptName(hb_face_t* face) {
  char name[128] = {};
  // Goes in as the buffer's room, terminator included. A face without the name leaves the buffer
  // empty, which ends as "Font" below.
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  std::string kept;
  for (const char* c = name; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte > 32 && byte < 127 && std::string_view("()<>[]{}/%#").find(*c) == std::string_view::npos) kept += *c;
  }
  return kept.empty() ? "Font" : kept;
}

// The six capitals a subset's name starts with, derived from the glyphs it
// holds, so the same glyphs give the same name.
std::string SubsetTag(const std::vector<std::uint32_t>& glyphs) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const std::uint32_t g : glyphs) hash = (hash ^ g) * 1099511628211ull;
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    // Base 26 digits, the lowest first: remainder 0 gives A and 25 gives Z.
    tag += static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag;
}

// Groups runs of consecutive glyph ids under their first id. Glyphs 0, 3 and 4 with widths 500,
// 600 and 250 give "[ 0 [500] 3 [600 250] ]". The ids must be ascending and unique, as UsedFonts
// builds them.
std::string WidthsArray(const UsedFont& used) {
  std::string widths = "[";
  std::uint32_t next = 0;
  bool open = false;
  for (const std::uint32_t g : used.glyphs) {
    // The first glyph is 0 and so equals `next`; only `open` makes it start a group.
    if (!open || g != next) {
      if (open) widths += "]";
      widths += " " + std::to_string(g) + " [";
      open = true;
    } else {
      widths += " ";
    }
    // The division expects the font's scale to be its units per em; another scale would make the
    // widths wrong.
    widths += Thousandths(hb_font_get_glyph_h_advance(used.face->font, g), used.face->unitsPerEm);
    next = g + 1;
  }
  if (open) widths += "]";
  return widths + " ]";
}

// Maps each code of the text back to its character, for search and copy. The codes are glyph ids,
// because the font is written with Identity-H.
std::string ToUnicodeMap(const UsedFont& used) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  auto it = used.characters.begin();
  while (it != used.characters.end()) {
    std::string chunk;
    int count = 0;
    // A bfchar block may hold at most 100 entries, so 250 characters make blocks of 100, 100 and
    // 50. The outer test keeps an empty block from being written.
    for (; it != used.characters.end() && count < 100; ++it, ++count) {
      chunk += "<" + Hex4(it->first) + "> <" + Utf16Hex(it->second) + ">\n";
    }
    map += std::to_string(count) + " beginbfchar\n" + chunk + "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

struct SubsetBlob {
  hb_blob_t* blob = nullptr;
  // Releases the blob also when copying its bytes into the string throws.
  ~SubsetBlob() {
    if (blob != nullptr) hb_blob_destroy(blob);
  }
};

// The font program with only the used glyphs, each at its own id; the
// tables a PDF viewer does not read (layout, hinting) are left out.
std::string SubsetProgram(const UsedFont& used) {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (input == nullptr) throw Exception("Não foi possível gerar o PDF: faltou memória para a fonte.");
  hb_set_t* glyphs = hb_subset_input_glyph_set(input);
  for (const std::uint32_t g : used.glyphs) hb_set_add(glyphs, g);
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const char* tag : {"GSUB", "GPOS", "GDEF", "kern", "morx", "kerx"})
    hb_set_add(dropped, hb_tag_from_string(tag, 4));
  hb_face_t* subset = used.face->CutSubset(input);
  hb_subset_input_destroy(input);
  if (subset == nullptr)
    throw Exception("Não foi possível gerar o PDF: a fonte " + used.face->file + " não pôde ser reduzida.");
  SubsetBlob blob{hb_face_reference_blob(subset)};
  hb_face_destroy(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob.blob, &length);
  return std::string(data, length);
}

std::string Metric(hb_font_t* font, hb_ot_metrics_tag_t tag, double unitsPerEm, double fallback) {
  hb_position_t value = 0;
  // The fallback is already in thousandths of the em and is written unscaled.
  if (!hb_ot_metrics_get_position(font, tag, &value)) return PdfNumber(fallback);
  return Thousandths(value, unitsPerEm);
}

std::string BoundingBox(const Face& face) {
  hb_blob_t* head = hb_face_reference_table(face.face, HB_TAG('h', 'e', 'a', 'd'));
  unsigned length = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(hb_blob_get_data(head, &length));
  std::string box = "[ 0 0 1000 1000 ]";
  // The four bounds, xMin, yMin, xMax and yMax, fill bytes 36 to 43; a missing or shorter table
  // keeps the default box.
  if (length >= 44) {
    const auto at = [bytes](unsigned offset) {
      // Big-endian and signed: the bytes FF 38 make 0xFF38, which the last cast turns into -200.
      return static_cast<std::int16_t>(static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]));
    };
    const double em = face.unitsPerEm;
    box = "[ " + Thousandths(at(36), em) + " " + Thousandths(at(38), em) + " " + Thousandths(at(40), em) + " " +
          Thousandths(at(42), em) + " ]";
  }
  hb_blob_destroy(head);
  return box;
}

// What the font's objects draw from its glyphs alone.
FontSubsetCache::Subset Subset(const UsedFont& used, bool trueType) {
  const Face& face = *used.face;
  FontSubsetCache::Subset subset;
  subset.program = Deflate(SubsetProgram(used));
  subset.widths = WidthsArray(used);
  subset.toUnicode = Deflate(ToUnicodeMap(used));
  subset.name = SubsetTag(used.glyphs) + "+" + PostScriptName(face.face);
  subset.descriptor = "<< /Type /FontDescriptor /FontName /" + subset.name + " /Flags 4 /FontBBox " +
                      BoundingBox(face) + " /ItalicAngle 0 /Ascent " +
                      Metric(face.font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, face.unitsPerEm, 800) + " /Descent " +
                      Metric(face.font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, face.unitsPerEm, -200) +
                      " /CapHeight " + Metric(face.font, HB_OT_METRICS_TAG_CAP_HEIGHT, face.unitsPerEm, 700) +
                      " /StemV 80 " + (trueType ? "/FontFile2 " : "/FontFile3 ");
  return subset;
}

// Groups of characters that a font's subset holds whole once it holds the
// glyph of one of them. A split print's file embeds the glyphs of its own contract, and
// files that differ by a letter of a name would each need a subset of their
// own: 10,000 contracts met 511 glyph sets, 118 of them in one file alone,
// and cutting a subset is the costliest step of a file's fonts. Rounded up
// to these groups, the same files met 3, at about 2 KB more a file.
constexpr std::u32string_view kCharacterGroups[] = {
    U"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    U"abcdefghijklmnopqrstuvwxyz",
    U"0123456789",
    U"\u00C0\u00C1\u00C2\u00C3\u00C7\u00C9\u00CA\u00CD\u00D3\u00D4\u00D5\u00DA\u00DC",  // capitals of Portuguese
    U"\u00E0\u00E1\u00E2\u00E3\u00E7\u00E9\u00EA\u00ED\u00F3\u00F4\u00F5\u00FA\u00FC",  // and their small letters
    U".,:;-/()%"};

// The groups as a font draws them, each as the glyphs it would record.
using DrawnGroups = std::vector<UsedGlyphs::Font>;

DrawnGroups GroupsOf(const Face& face) {
  DrawnGroups groups;
  for (const std::u32string_view group : kCharacterGroups) {
    UsedGlyphs drawn;
    for (const char32_t c : group) {
      hb_codepoint_t glyph = 0;
      if (hb_font_get_nominal_glyph(face.font, c, &glyph) && glyph != 0) drawn.Add(0, glyph, c);
    }
    groups.push_back(drawn.Fonts().empty() ? UsedGlyphs::Font{} : drawn.Fonts().front());
  }
  return groups;
}

// The groups as font `number` draws them, worked out once in the process:
// looking their characters up in the font for every file cost more than
// the rest of a split print's fonts.
const DrawnGroups& GroupsAsDrawn(int number, const Face& face) {
  static std::mutex mutex;
  static std::map<int, DrawnGroups> byFont;  // its nodes stay put: the references handed out last
  const std::lock_guard<std::mutex> lock(mutex);
  auto [it, added] = byFont.try_emplace(number);
  if (added) it->second = GroupsOf(face);
  return it->second;
}

// Whether two sets of glyph bits have a glyph in common.
bool Overlap(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  const std::size_t words = std::min(a.size(), b.size());
  for (std::size_t w = 0; w < words; ++w) {
    if ((a[w] & b[w]) != 0) return true;
  }
  return false;
}

// The glyphs `font` records and those of every group it has a glyph of.
std::vector<std::uint64_t> RoundedUp(const UsedGlyphs::Font& font, const DrawnGroups& groups) {
  std::vector<std::uint64_t> glyphs = font.glyphs;
  for (const UsedGlyphs::Font& group : groups) {
    if (!Overlap(font.glyphs, group.glyphs)) continue;
    if (group.glyphs.size() > glyphs.size()) glyphs.resize(group.glyphs.size());
    for (std::size_t w = 0; w < group.glyphs.size(); ++w) glyphs[w] |= group.glyphs[w];
  }
  return glyphs;
}

// The text of glyph `g`: its own character as the font recorded it, or
// as its group has it for a glyph a group brought.
char32_t CharacterOf(const UsedGlyphs::Font& font, const DrawnGroups& groups, std::uint32_t g) {
  if (font.Has(g)) return font.characters[g];
  for (const UsedGlyphs::Font& group : groups) {
    if (group.Has(g)) return group.characters[g];
  }
  return 0;
}

// The fonts the sets record, merged, in the document's order.
// A document drawn on one thread (a split print's file) has one set.
std::vector<UsedFont> UsedFonts(const std::deque<UsedGlyphs>& sets) {
  UsedGlyphs merged;
  if (sets.size() != 1) {
    for (const UsedGlyphs& set : sets) merged.Merge(set);
  }
  const UsedGlyphs& all = sets.size() == 1 ? sets.front() : merged;
  std::vector<UsedFont> fonts;
  for (std::size_t f = 0; f < all.Fonts().size(); ++f) {
    const UsedGlyphs::Font& font = all.Fonts()[f];
    if (!font.Used()) continue;
    UsedFont used;
    used.number = static_cast<int>(f);
    used.face = &FontRegistry::Instance().At(used.number);
    const DrawnGroups& groups = GroupsAsDrawn(used.number, *used.face);
    used.glyphs.push_back(0);
    ForEachBit(RoundedUp(font, groups), [&](std::uint32_t g) {
      if (g != 0) used.glyphs.push_back(g);
      const char32_t c = CharacterOf(font, groups, g);
      if (c != 0) used.characters.emplace_back(g, c);
    });
    fonts.push_back(std::move(used));
  }
  std::sort(fonts.begin(), fonts.end(), [](const UsedFont& a, const UsedFont& b) {
    if (a.face->family != b.face->family) return a.face->family;
    return a.face->family ? a.number < b.number : a.face->name < b.face->name;
  });
  return fonts;
}

}  // namespace

PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

// The sets are in a deque, so adding one leaves the references given out earlier valid. The lock
// covers the adding only; recording into a set is not guarded, so each set belongs to one thread.
UsedGlyphs& PdfFonts::NewGlyphSet() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return sets_.emplace_back();
}

// The same name that Write returns with the font's object, so what the content streams select
// matches the font dictionary.
std::string_view PdfFonts::ResourceName(int font) { return FontRegistry::Instance().At(font).name; }

std::vector<std::pair<std::string, int>> PdfFonts::Write(PdfObjectWriter& out) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::pair<std::string, int>> type0Objects;
  for (const UsedFont& used : UsedFonts(sets_)) {
    const Face& face = *used.face;
    const bool trueType = HasTable(face.face, HB_TAG('g', 'l', 'y', 'f'));
    const int program = out.Reserve();
    const int descriptor = out.Reserve();
    const int cidFont = out.Reserve();
    const int toUnicode = out.Reserve();
    const int type0 = out.Reserve();
    const FontSubsetCache::Kept subset = FontSubsetCache::Instance().Get(
        {used.number, used.glyphs, used.characters}, [&used, trueType] { return Subset(used, trueType); });
    const std::string& name = subset->name;
    out.WriteDeflatedStream(program, trueType ? "" : "/Subtype /OpenType", subset->program);
    out.WriteObject(descriptor, subset->descriptor + std::to_string(program) + " 0 R >>");
    out.WriteObject(cidFont, std::string("<< /Type /Font /Subtype ") + (trueType ? "/CIDFontType2" : "/CIDFontType0") +
                                 " /BaseFont /" + name +
                                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                 " /FontDescriptor " +
                                 std::to_string(descriptor) + " 0 R" + (trueType ? " /CIDToGIDMap /Identity" : "") +
                                 " /W " + subset->widths + " >>");
    out.WriteDeflatedStream(toUnicode, "", subset->toUnicode);
    out.WriteObject(type0, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                               " /Encoding /Identity-H /DescendantFonts [ " + std::to_string(cidFont) +
                               " 0 R ] /ToUnicode " + std::to_string(toUnicode) + " 0 R >>");
    type0Objects.emplace_back(face.name, type0);
  }
  return type0Objects;
}

}  // namespace trct
