// The cache of values by a key and a text: found only by both, whatever
// the hash the caller gives; a value met again in the older generation
// moves to the newer and outlives the next turnover; at most two
// generations are kept.
#include "runtime/rtl/text_keyed_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/rtl/word_hash.h"

namespace {

struct Size {
  double points;
  bool bold;
  bool operator==(const Size&) const = default;
};

using Cache = trct::TextKeyedCache<Size, std::string>;

uint64_t HashOf(const Size& size, std::string_view text) {
  return trct::MixText(trct::MixWord(static_cast<uint64_t>(size.points * 4), uint64_t{size.bold}), text);
}

TEST(TextKeyedCache, FindsAValueByItsKeyAndTextOnlyEvenWhenHashesCollide) {
  Cache cache(8);
  const struct {
    Size size;
    const char* text;
  } kept[] = {{{7, false}, "Saldo"},  {{7, true}, "Saldo"},  {{6.5, false}, "Saldo"},
              {{7, false}, "Saldos"}, {{7, false}, "saldo"}, {{7, false}, ""}};
  for (const auto& k : kept) {
    ASSERT_EQ(cache.Find(k.size, k.text, 42), nullptr) << k.text;  // one hash for all: only the key and text tell
    cache.Add(k.size, k.text, 42, std::string(k.text) + (k.size.bold ? " bold" : "") + std::to_string(k.size.points));
  }
  for (const auto& k : kept) {
    const std::string* found = cache.Find(k.size, k.text, 42);
    ASSERT_NE(found, nullptr) << k.text;
    EXPECT_EQ(*found, std::string(k.text) + (k.size.bold ? " bold" : "") + std::to_string(k.size.points));
  }
  EXPECT_EQ(cache.Find({7, false}, "Sald", 42), nullptr);
}

TEST(TextKeyedCache, AValueMetAgainOutlivesTheNextTurnoverAndAtMostTwoGenerationsStay) {
  Cache cache(4);
  const Size size{7, false};
  const auto add = [&](const std::string& text) {
    ASSERT_EQ(cache.Find(size, text, HashOf(size, text)), nullptr) << text;
    cache.Add(size, text, HashOf(size, text), "value of " + text);
  };
  add("caption");
  for (int i = 0; i < 3; ++i) add("name " + std::to_string(i));  // the newer is full
  for (int round = 0; round < 5; ++round) {
    // The caption is asked once a generation, as a form asks its captions.
    const std::string* caption = cache.Find(size, "caption", HashOf(size, "caption"));
    ASSERT_NE(caption, nullptr) << "round " << round;
    EXPECT_EQ(*caption, "value of caption");
    for (int i = 0; i < 3; ++i) add("round " + std::to_string(round) + " name " + std::to_string(i));
    EXPECT_LE(cache.Size(), 8u);
  }
  EXPECT_EQ(cache.Find(size, "name 0", HashOf(size, "name 0")), nullptr) << "forgotten two turnovers later";
}

}  // namespace
