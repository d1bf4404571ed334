// The text shaper's direct path against pango: for the texts a form prints
// (every label of the built-in definitions, amounts, dates, names with
// accents, kerning pairs) the glyphs, their positions and the text's box
// are the ones pango's layout gives, at every size and weight the forms
// use; texts the direct path must not take (cut with an ellipsis, outside
// its characters) come out as pango lays them out.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/definition/report_definition.h"
#include "runtime/render/font_check.h"
#include "runtime/render/pdf_fonts.h"
#include "runtime/render/pdf_renderer.h"
#include "runtime/render/text_shaper.h"
#include "runtime/render/used_glyphs.h"

namespace trct {
namespace {

void ExpectSameShape(const ShapedText& direct, const ShapedText& pango, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_DOUBLE_EQ(direct.width, pango.width);
  EXPECT_DOUBLE_EQ(direct.height, pango.height);
  ASSERT_EQ(direct.runs.size(), pango.runs.size());
  for (std::size_t r = 0; r < direct.runs.size(); ++r) {
    const GlyphRun& a = direct.runs[r];
    const GlyphRun& b = pango.runs[r];
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.size, b.size);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (std::size_t g = 0; g < a.glyphs.size(); ++g) {
      EXPECT_EQ(a.glyphs[g].id, b.glyphs[g].id) << "glyph " << g;
      EXPECT_DOUBLE_EQ(a.glyphs[g].x, b.glyphs[g].x) << "glyph " << g;
      EXPECT_DOUBLE_EQ(a.glyphs[g].y, b.glyphs[g].y) << "glyph " << g;
      EXPECT_DOUBLE_EQ(a.glyphs[g].advance, b.glyphs[g].advance) << "glyph " << g;
      EXPECT_EQ(a.glyphs[g].character, b.glyphs[g].character) << "glyph " << g;
    }
    EXPECT_EQ(a.replaced.size(), b.replaced.size());
  }
}

std::vector<std::string> FormTexts() {
  std::vector<std::string> texts = {"0,00",
                                    "1.234,56",
                                    "18.876,39",
                                    "99.999.999.999,99",
                                    "15/10/2024",
                                    "12:30",
                                    "20,00 %",
                                    "Conceição Aparecida Gonçalves Araújo",
                                    "Metalúrgica Vale do Tietê Ltda.",
                                    "AVENIDA",
                                    "Tatuapé",
                                    "WAVE Ty Yo \"aspas\" (parênteses) [colchetes] 50%",
                                    "ÁÉÍÓÚ àèìòù ÂÊÔ ãõ ç Ç ü ñ º ª §",
                                    "  dois  espaços ",
                                    "24.871.356/0001-69",
                                    "123.45678.90-1"};
  for (const ReportDefinition& definition : {LoadDefinition(BuiltinTrctDefinitionText(), "trct.json"),
                                             LoadDefinition(BuiltinStatementDefinitionText(), "demonstrativo.json")}) {
    for (const auto& [number, section] : definition.sections) {
      for (const ObjectDef& object : section.objects) {
        if (!object.text.empty()) texts.push_back(object.text);
      }
    }
  }
  return texts;
}

TEST(TextShaper, TheDirectPathGivesPangosGlyphsAndPositions) {
  RequirePdfFont();
  TextShaper shaper(kPdfFontFamily);
  const std::vector<std::string> texts = FormTexts();
  ASSERT_GT(texts.size(), 50u) << "the definitions gave their labels";
  for (const double size : {5.0, 6.5, 7.0, 8.0, 11.0}) {
    for (const bool bold : {false, true}) {
      for (const std::string& text : texts) {
        const ShapedText direct = shaper.Shape(text, size, bold, 1e6);
        ExpectSameShape(direct, shaper.ShapeWithPango(text, size, bold, 1e6),
                        "\"" + text + "\" at " + std::to_string(size) + (bold ? " bold" : ""));
      }
    }
  }
}

TEST(TextShaper, TextsTheDirectPathLeavesComeOutAsPangoLaysThemOut) {
  RequirePdfFont();
  TextShaper shaper(kPdfFontFamily);
  struct Case {
    std::string text;
    double room;
  };
  const std::vector<Case> cases = {
      {"Descrição muito longa que não cabe na caixa estreita", 60},  // cut with an ellipsis
      {"Nome com traço – e reticências…", 1e6},                      // outside Latin-1
      {"Fatura nº 12 – \xE2\x80\x9C"
       "citação\xE2\x80\x9D",
       1e6},
      {"Jo\xC3\xA3o", 1e6},   // composed: taken directly, beside
      {"Joa\xCC\x83o", 1e6},  // its decomposed form with a combining tilde
      {"Soft\xC2\xADhyphen", 1e6},
      {"Caf\xE9 sem UTF-8", 1e6},  // invalid: a Latin-1 byte alone
      {"Tatuap\xC3", 1e6},         // invalid: cut inside a character
      {"\xC3\x28", 1e6},           // invalid: a lead byte without its continuation
      {"tab\there", 1e6},          // a control character
      {"del\x7F", 1e6},
      {"\xC4\x80 fora do Latin-1", 1e6},
  };
  for (const Case& c : cases) {
    const ShapedText shaped = shaper.Shape(c.text, 7, false, c.room);
    ExpectSameShape(shaped, shaper.ShapeWithPango(c.text, 7, false, c.room), c.text);
  }
  EXPECT_LE(shaper.Shape(cases[0].text, 7, false, 60).width, 60.0) << "the cut text fits its room";
}

// The character in UTF-8.
std::string Utf8(char32_t c) {
  gchar bytes[6];
  return std::string(bytes, static_cast<std::size_t>(g_unichar_to_utf8(static_cast<gunichar>(c), bytes)));
}

// The glyphs a set holds, font by font, each with its character.
std::vector<std::tuple<int, std::uint32_t, char32_t>> Held(const UsedGlyphs& set) {
  std::vector<std::tuple<int, std::uint32_t, char32_t>> held;
  for (std::size_t f = 0; f < set.Fonts().size(); ++f) {
    const UsedGlyphs::Font& font = set.Fonts()[f];
    font.ForEachGlyph([&](std::uint32_t g) { held.emplace_back(static_cast<int>(f), g, font.characters[g]); });
  }
  return held;
}

// A shaper records a text's glyphs in the set it records in, and a cached
// text again in the next set; the set holds them all once the shaper moves
// on, however many glyphs it met (more than it numbers for quick
// recording).
TEST(TextShaper, ASetHoldsEveryGlyphOfItsTextsOnceTheShaperMovesOn) {
  RequirePdfFont();
  std::vector<std::string> texts = FormTexts();
  std::string letters;
  for (const auto& [from, to] : {std::pair{0xC0, 0x24F}, std::pair{0x370, 0x3FF}, std::pair{0x400, 0x4FF}}) {
    for (int c = from; c <= to; ++c) {
      letters += Utf8(static_cast<char32_t>(c));
      if (c % 24 == 0) {
        texts.push_back(letters);
        letters.clear();
      }
    }
  }
  texts.push_back(letters);
  TextShaper shaper(kPdfFontFamily);
  UsedGlyphs first, second, expected;
  shaper.RecordGlyphsIn(&first);
  for (const bool bold : {false, true}) {
    for (const std::string& text : texts) {
      for (const GlyphRun& run : shaper.Shape(text, 8, bold, 1e6).runs) {
        for (const PositionedGlyph& glyph : run.glyphs) expected.Add(run.font, glyph.id, glyph.character);
      }
    }
  }
  shaper.RecordGlyphsIn(&second);
  for (const bool bold : {false, true}) {
    for (const std::string& text : texts) shaper.Shape(text, 8, bold, 1e6);
  }
  shaper.RecordGlyphsIn(nullptr);
  ASSERT_GT(Held(expected).size(), 1000u) << "more glyphs than the shaper numbers";
  EXPECT_EQ(Held(first), Held(expected));
  EXPECT_EQ(Held(second), Held(expected)) << "the cached texts, recorded again";
}

}  // namespace
}  // namespace trct
