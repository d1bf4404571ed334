// Utf8ToCp1252, checked by examples and against the C library's own
// Windows-1252 converter over the whole Basic Multilingual Plane.
#include <gtest/gtest.h>

#include <glib.h>
#include <iconv.h>

#include <ostream>
#include <string>

#include "runtime/rtl/cp1252.h"

namespace {

// The character's UTF-8 bytes, as glib writes them.
std::string Utf8Of(char32_t code) {
  char bytes[6];
  const gint length = g_unichar_to_utf8(static_cast<gunichar>(code), bytes);
  return std::string(bytes, static_cast<size_t>(length));
}

struct Cp1252Case {
  const char* name;
  std::string utf8;
  std::string expected;
};
void PrintTo(const Cp1252Case& row, std::ostream* os) { *os << row.name; }
class Utf8ToCp1252Test : public ::testing::TestWithParam<Cp1252Case> {};
TEST_P(Utf8ToCp1252Test, Converts) { EXPECT_EQ(trct::Utf8ToCp1252(GetParam().utf8), GetParam().expected); }
const Cp1252Case kCases[] = {
    {"Portuguese", "a\xC3\xA7\xC3\xA3o", "a\xE7\xE3o"},
    {"Euro", "\xE2\x82\xAC", "\x80"},
    {"EnDashAndQuotes", "\xE2\x80\x93\xE2\x80\x9C", "\x96\x93"},
    {"Cjk", "\xE4\xB8\xAD", "?"},
    {"Emoji", "\xF0\x9F\x98\x80", "?"},
    {"InvalidByte",
     "a\xFF"
     "b",
     "a?b"},
    {"LoneContinuation", "\x80", "?"},
    {"TruncatedSequence", "\xC3", "?"},
    {"OverlongSlash", "\xC0\xAF", "??"},
    {"Surrogate", "\xED\xA0\x80", "???"},
    {"C1ControlNotInCp1252", "\xC2\x81", "?"},
    {"NulByteKept", std::string("a\0b", 3), std::string("a\0b", 3)},
    {"Empty", "", ""},
    {"DecomposedTildeComposes", "Joa\xCC\x83o", "Jo\xE3o"},
    {"DecomposedCedillaAndAcute",
     "Ac\xCC\xA7u\xCC\x81"
     "car",
     "A\xE7\xFA"
     "car"},
    {"ComposedAndDecomposedAlike", "Jo\xC3\xA3o Joa\xCC\x83o", "Jo\xE3o Jo\xE3o"},
    {"AngstromSignIsTheLetter", "\xE2\x84\xAB", "\xC5"},
    {"CombiningMarkWithoutComposedForm", "q\xCC\x83", "q?"},
    {"LetterOutsideCp1252", "\xC5\x81ukasz", "?ukasz"},
    {"InvalidByteBetweenDecomposedLetters",
     "a\xCC\x83\xFF"
     "e\xCC\x81",
     "\xE3?\xE9"},
    {"InvalidByteSplitsABaseFromItsMark", "a\xFF\xCC\x83", "a??"},
    {"PrecomposedThenDecomposed",
     "Concei\xC3\xA7"
     "a\xCC\x83o",
     "Concei\xE7\xE3o"},
    {"LatinExtendedInCp1252", "\xC5\x93\xC5\xA0", "\x9C\x8A"},
    {"LatinExtendedNotInCp1252", "\xC4\x81", "?"},
};
INSTANTIATE_TEST_SUITE_P(Texts, Utf8ToCp1252Test, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What glibc's converter makes of one character: its byte, or "?" when it
// has none.
std::string IconvCp1252(iconv_t cd, const std::string& utf8) {
  std::string in = utf8;
  char out[8];
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out;
  size_t outLeft = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return "?";
  return std::string(out, static_cast<size_t>(outPtr - out));
}

// The character's composed form (NFC), which the encoder writes: the Ångström
// sign U+212B is the letter Å, a canonical equivalent.
std::string Composed(const std::string& utf8) {
  gchar* nfc = g_utf8_normalize(utf8.data(), static_cast<gssize>(utf8.size()), G_NORMALIZE_NFC);
  const std::string composed = nfc != nullptr ? std::string(nfc) : utf8;
  g_free(nfc);
  return composed;
}

TEST(Utf8ToCp1252, AgreesWithTheCLibraryOnEveryBmpCharacterInItsComposedForm) {
  const iconv_t cd = iconv_open("CP1252", "UTF-8");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "no CP1252 converter";
  int mismatches = 0;
  for (char32_t code = 0; code < 0x10000 && mismatches < 10; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string utf8 = Utf8Of(code);
    // The composed form may be more than one character (U+0958 is two).
    std::string expected = code == 0 ? std::string(1, '\0') : std::string();
    const std::string composed = Composed(utf8);
    for (const char* c = composed.c_str(); *c != '\0'; c = g_utf8_next_char(c)) {
      expected += IconvCp1252(cd, std::string(c, static_cast<size_t>(g_utf8_next_char(c) - c)));
    }
    const std::string actual = trct::Utf8ToCp1252(utf8);
    if (actual != expected) {
      ++mismatches;
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code);
    }
  }
  iconv_close(cd);
}

// The encoder takes a text whose characters all lie below U+0300 as composed
// already and skips the normaliser; glib, which composes every other text,
// agrees: each of them is its own composed form, has combining class 0 and
// composes with no character before it.
TEST(Utf8ToCp1252, EveryCharacterBelowTheCombiningMarksIsComposedAlready) {
  int mismatches = 0;
  for (gunichar second = 1; second < 0x300 && mismatches < 10; ++second) {
    const std::string utf8 = Utf8Of(second);
    if (Composed(utf8) != utf8 || g_unichar_combining_class(second) != 0) {
      ADD_FAILURE() << "U+" << std::hex << second << " is not its own composed form";
      ++mismatches;
    }
    for (gunichar first = 1; first < 0x300; ++first) {
      gunichar both = 0;
      if (g_unichar_compose(first, second, &both)) {
        ADD_FAILURE() << "U+" << std::hex << first << " U+" << second << " compose";
        ++mismatches;
      }
    }
  }
}

}  // namespace
