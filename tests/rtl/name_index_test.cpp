// The name index against SameText: names of every length around its
// eight-byte steps, bytes next to the letters and beyond ASCII, repeated
// names, and an index grown and cleared.
#include "runtime/rtl/name_index.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "host/sysutils.h"

namespace trct {
namespace {

struct NamePair {
  std::string kept;
  std::string asked;
};

class NameIndexLookup : public testing::TestWithParam<NamePair> {};

// Whatever the pair, the index finds the asked name exactly when SameText
// calls the two the same.
TEST_P(NameIndexLookup, FindsANameExactlyWhenSameTextMatchesIt) {
  const NamePair& pair = GetParam();
  NameIndex index;
  ASSERT_TRUE(index.Add(pair.kept, 7));
  const bool same = SameText(pair.kept, pair.asked);
  EXPECT_EQ(index.Find(pair.asked), same ? 7u : NameIndex::kAbsent)
      << '"' << pair.kept << "\" / \"" << pair.asked << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameIndexLookup,
    testing::Values(
        NamePair{"pCopias", "PCOPIAS"}, NamePair{"pCopias", "pcopias"}, NamePair{"pCopias", "pCopia"},
        NamePair{"pCopias", "pCopiasX"}, NamePair{"", ""}, NamePair{"a", "A"}, NamePair{"a", ""},
        // seven, eight, nine, sixteen and seventeen bytes: a difference in the last word
        NamePair{"ABCDEFg", "abcdefG"}, NamePair{"ABCDEFGh", "abcdefgH"}, NamePair{"ABCDEFGHi", "abcdefghI"},
        NamePair{"ABCDEFGHIJKLMNOp", "abcdefghijklmnoP"}, NamePair{"ABCDEFGHIJKLMNOPq", "abcdefghijklmnopQ"},
        NamePair{"ABCDEFGHIJKLMNOPq", "abcdefghijklmnopR"}, NamePair{"D_VERBA_TEXTO_12", "d_verba_texto_13"},
        // the bytes around the letters are no letters: @ ` [ { ^ ~ and DEL
        NamePair{"@", "`"}, NamePair{"[", "{"}, NamePair{"^", "~"}, NamePair{"Z_", "z\x7f"}, NamePair{"A@Z[", "a`z{"},
        // bytes beyond ASCII are kept as they are: no folding of accented letters
        NamePair{"AÇÃO", "aÇÃo"}, NamePair{"AÇÃO", "ação"}, NamePair{"\xe1\xc1", "\xc1\xe1"},
        NamePair{"\x81X", "\xa1x"}, NamePair{std::string("a\0b", 3), std::string("A\0B", 3)},
        NamePair{std::string("a\0", 2), "a"}));

TEST(NameIndex, ARepeatedNameIsRefusedAndTheFirstKept) {
  NameIndex index;
  EXPECT_TRUE(index.Add("CODIGOEMPRESA", 0));
  EXPECT_FALSE(index.Add("CodigoEmpresa", 1));
  EXPECT_TRUE(index.Add("CODIGOEMPRESA_1", 2));
  EXPECT_EQ(index.Find("codigoempresa"), 0u);
  EXPECT_EQ(index.Find("codigoempresa_1"), 2u);
  EXPECT_EQ(index.Size(), 2u);
}

// Past its first table and after Clear, every name is found at its own
// position and nothing else is.
TEST(NameIndex, GrowsAndClearsWithoutLosingOrKeepingANameWrongly) {
  NameIndex index;
  std::vector<std::string> names;
  for (int i = 0; i < 500; ++i) names.push_back("Var" + std::to_string(i * 7919 % 1000));
  for (size_t i = 0; i < names.size(); ++i) ASSERT_TRUE(index.Add(names[i], i));
  for (size_t i = 0; i < names.size(); ++i) {
    std::string upper = names[i];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_EQ(index.Find(upper), i) << upper;
  }
  EXPECT_EQ(index.Find("VAR1000"), NameIndex::kAbsent);
  index.Clear();
  EXPECT_EQ(index.Find(names[0]), NameIndex::kAbsent);
  EXPECT_TRUE(index.Add(names[0], 3));
  EXPECT_EQ(index.Find(names[0]), 3u);
}

// Names asked again from the same text are remembered by where the text is;
// a text changed in place, a name added after it was missed, a name past
// the remembered length, and an index cleared are each looked up afresh.
TEST(NameIndex, ANameAskedAgainFromTheSameTextIsAnsweredByWhatTheTextHoldsNow) {
  NameIndex index;
  ASSERT_TRUE(index.Add("ALFA", 1));
  ASSERT_TRUE(index.Add("BETA", 2));
  ASSERT_TRUE(index.Add("NOME_COM_MAIS_DE_TRINTA_E_DOIS_BYTES_1", 3));
  ASSERT_TRUE(index.Add("NOME_COM_MAIS_DE_TRINTA_E_DOIS_BYTES_2", 4));
  std::string asked = "alfa";
  const char* where = asked.data();
  EXPECT_EQ(index.Find(asked), 1u);
  EXPECT_EQ(index.Find(asked), 1u);
  asked.replace(0, 4, "beta");
  ASSERT_EQ(asked.data(), where);
  EXPECT_EQ(index.Find(asked), 2u);
  asked.replace(0, 4, "gama");
  EXPECT_EQ(index.Find(asked), NameIndex::kAbsent);
  ASSERT_TRUE(index.Add("GAMA", 5));
  EXPECT_EQ(index.Find(asked), 5u);
  EXPECT_EQ(index.Find(std::string_view(asked).substr(0, 3)), NameIndex::kAbsent);
  std::string longName = "nome_com_mais_de_trinta_e_dois_bytes_1";
  EXPECT_EQ(index.Find(longName), 3u);
  longName.back() = '2';
  EXPECT_EQ(index.Find(longName), 4u);
  EXPECT_EQ(index.Find(std::string_view()), NameIndex::kAbsent);
  index.Clear();
  EXPECT_EQ(index.Find(asked), NameIndex::kAbsent);
  ASSERT_TRUE(index.Add("", 6));
  EXPECT_EQ(index.Find(std::string_view()), 6u);
}

}  // namespace
}  // namespace trct
