// The font files the PDF output draws with, known once per process.
//
// A font is known by its file and face index; its number here is what a
// glyph run carries (see text_shaper.h), so that shapers of different
// threads and documents share one entry per font. What is read from a font
// (its advances, which glyph a character maps to) never changes once it is
// loaded, so looking a font up by number takes no lock: only registering a
// new one does.
//
// Each font has the resource name its documents give it. The family's own
// fonts are registered first by every shaper, its bold before its regular
// (a form's title, its first text, is bold), and are named by that order:
// "F0", "F1". Any other font (pango's fallback for a character the family
// lacks) is named after its file and face index, "FX" and eight hex digits,
// so that no name depends on which thread met the font first: the same
// pages give the same document for any number of drawing threads.
#pragma once

#include <hb-subset.h>
#include <hb.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace trct {

class FontRegistry {
 public:
  static constexpr int kMaxFonts = 512;

  struct Face {
    Face() = default;
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // The font of `file` (face `index`), read and measured, without a
    // resource name (the registry gives it one). Raises Exception when the
    // file cannot be read as a font.
    static std::unique_ptr<Face> Load(const std::string& file, int index);

    std::string file;
    int index = 0;
    std::string name;     // the resource name in content streams
    bool family = false;  // one of the family's own fonts, named by number
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;  // immutable
    hb_font_t* font = nullptr;  // unscaled: advances in font units
    double unitsPerEm = 1000;
    std::vector<double> advances;  // by glyph, thousandths of the em

    // The glyph's advance in thousandths of the font size (0 for a glyph
    // the font does not have).
    double Advance(std::uint32_t glyph) const { return glyph < advances.size() ? advances[glyph] : 0; }
    // Whether the font maps `character` to `glyph`: then the glyph's text
    // is that character.
    bool MapsTo(char32_t character, std::uint32_t glyph) const;
    // A subset of the font cut by `input` (nullptr when it cannot be cut);
    // the caller destroys it. It is cut from the font with what every
    // subset works out beforehand attached (its tables' accelerators),
    // made on the first call in a few milliseconds, which makes a subset
    // about three times faster (a print split per contract makes
    // hundreds); from the font itself when that cannot be made.
    //
    // One subset of a font at a time: the subsetter fills that face's
    // caches on first use without a guard, so two threads cutting at once
    // free the same block twice or leak one.
    hb_face_t* CutSubset(hb_subset_input_t* input) const;

   private:
    hb_face_t* SubsetSource() const;

    mutable std::once_flag subsetOnce_;
    mutable hb_face_t* subsetSource_ = nullptr;
    mutable std::mutex subsetMutex_;
  };

  // The one registry of the process.
  static FontRegistry& Instance();

  // The number of the family's fonts, bold then regular (the same file
  // twice when the family has no bold of its own), registered on the first
  // call; every shaper calls it before it shapes anything.
  void RegisterFamily(const std::string& boldFile, int boldIndex, const std::string& regularFile, int regularIndex);
  // The number of the font of `file` (face `index`), registered on first
  // use. Raises Exception when the file cannot be read as a font.
  int Register(const std::string& file, int index);

  // A registered font; no lock. Raises Exception for an unknown number.
  const Face& At(int font) const;

  FontRegistry() = default;
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

 private:
  int RegisterLocked(const std::string& file, int index, bool family);

  std::mutex mutex_;  // registration only
  std::map<std::pair<std::string, int>, int> byFile_;
  std::map<std::string, int> byName_;
  int count_ = 0;      // under the lock
  int familyEnd_ = 0;  // fonts [0, familyEnd_) are the family's
  std::array<std::atomic<const Face*>, kMaxFonts> faces_{};
};

}  // namespace trct
