// Subsets of one font cut by many drawing threads at once: the subsetter
// fills the caches of the face they are cut from on first use, and a face's
// subsets are cut one at a time, so that none is lost, freed twice or
// corrupted.
#include "runtime/render/font_registry.h"

#include <gtest/gtest.h>
#include <hb-subset.h>

#include <barrier>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/render/font_check.h"
#include "runtime/render/text_shaper.h"

namespace trct {
namespace {

// The family's regular weight, as the shapers find it: the registry's
// font 1 (the bold is 0).
const FontRegistry::Face& FamilyRegular() {
  const TextShaper shaper(kPdfFontFamily);
  return FontRegistry::Instance().At(1);
}

// A glyph set of its own for each thread and round.
std::vector<unsigned> Glyphs(int thread, int round) {
  std::vector<unsigned> glyphs;
  const unsigned step = 1 + static_cast<unsigned>(thread + round) % 5;
  for (unsigned g = 1 + static_cast<unsigned>(thread); g < 400; g += step) glyphs.push_back(g);
  return glyphs;
}

// The bytes of the subset of `face` with `glyphs`, each glyph at its own id.
std::string Cut(const FontRegistry::Face& face, const std::vector<unsigned>& glyphs) {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (input == nullptr) return "no input";
  hb_set_t* set = hb_subset_input_glyph_set(input);
  for (const unsigned g : glyphs) hb_set_add(set, g);
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  hb_face_t* subset = face.CutSubset(input);
  hb_subset_input_destroy(input);
  if (subset == nullptr) return "not cut";
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  std::string bytes(data, length);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  return bytes;
}

TEST(FontFace, SubsetsCutAtOnceByManyThreadsAreTheOnesCutOneByOne) {
  const FontRegistry::Face& regular = FamilyRegular();
  constexpr int kThreads = 12;
  // A clash on the first subsets of a face is rare in one round; a fresh
  // face each round gives it many chances (the sanitizer build reports the
  // double free or the leak that an unguarded face gives within these).
  constexpr int kRounds = 60;
  for (int round = 0; round < kRounds; ++round) {
    const std::unique_ptr<FontRegistry::Face> alone = FontRegistry::Face::Load(regular.file, regular.index);
    std::vector<std::string> expected;
    for (int t = 0; t < kThreads; ++t) expected.push_back(Cut(*alone, Glyphs(t, round)));

    const std::unique_ptr<FontRegistry::Face> shared = FontRegistry::Face::Load(regular.file, regular.index);
    std::vector<std::string> cut(kThreads);
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        cut[static_cast<std::size_t>(t)] = Cut(*shared, Glyphs(t, round));
      });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
      ASSERT_EQ(cut[static_cast<std::size_t>(t)], expected[static_cast<std::size_t>(t)])
          << "round " << round << ", thread " << t;
    }
  }
}

}  // namespace
}  // namespace trct
