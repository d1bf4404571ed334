// The process's font files (see font_registry.h).
#include "runtime/render/font_registry.h"

#include <hb-subset.h>

#include <cstdio>
#include <memory>

#include "host/sysutils.h"

namespace trct {

namespace {

// A name from the font's file and face index (FNV-1a), the same in every
// run on the same machine.
std::string NameFromFile(const std::string& file, int index) {
  // The path's bytes are mixed first, then a zero byte, then the index as four bytes, lowest
  // first, so index 1 adds 1, 0, 0, 0 whatever the machine's byte order.
  std::uint32_t hash = 2166136261u;
  const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 16777619u; };
  for (const char c : file) mix(static_cast<unsigned char>(c));
  mix(0);
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(static_cast<unsigned>(index) >> shift));
  char name[16];
  std::snprintf(name, sizeof name, "FX%08X", hash);
  return name;
}

}  // namespace

// Handles are released in the reverse of the order they were made. The null checks matter because
// Load can throw with only some of them set, and subsetSource_ stays null until a subset is first
// cut, or for good when preparing it failed.
FontRegistry::Face::~Face() {
  if (subsetSource_ != nullptr) hb_face_destroy(subsetSource_);
  if (font != nullptr) hb_font_destroy(font);
  if (face != nullptr) hb_face_destroy(face);
  if (blob != nullptr) hb_blob_destroy(blob);
}

std::unique_ptr<FontRegistry::Face> FontRegistry::Face::Load(const std::string& file, int index) {
  auto face = std::make_unique<Face>();
  face->file = file;
  face->index = index;
  face->blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (face->blob == nullptr) throw Exception("Não foi possível gerar o PDF: a fonte " + file + " não pôde ser lida.");
  face->face = hb_face_create(face->blob, static_cast<unsigned>(index));
  face->unitsPerEm = hb_face_get_upem(face->face);
  const unsigned glyphs = hb_face_get_glyph_count(face->face);
  // hb_face_create gives an empty face rather than null for data it cannot use, so a glyph count
  // of zero is what shows that the file is no font.
  if (glyphs == 0 || face->unitsPerEm <= 0) {
    throw Exception("Não foi possível gerar o PDF: " + file + " não é uma fonte.");
  }
  hb_face_make_immutable(face->face);
  face->font = hb_font_create(face->face);
  hb_font_make_immutable(face->font);
  face->advances.resize(glyphs);
  for (unsigned g = 0; g < glyphs; ++g) {
    // With 2048 units per em, an advance of 1024 units becomes 500.
    face->advances[g] = hb_font_get_glyph_h_advance(face->font, g) * 1000.0 / face->unitsPerEm;
  }
  return face;
}

bool FontRegistry::Face::MapsTo(char32_t character, std::uint32_t glyph) const {
  hb_codepoint_t mapped = 0;
  return character != 0 && hb_font_get_nominal_glyph(font, character, &mapped) && mapped == glyph;
}

hb_face_t* FontRegistry::Face::SubsetSource() const {
  // Threads arriving during the first call wait for it, and every later call gets the same face.
  std::call_once(subsetOnce_, [this] {
    hb_face_t* prepared = hb_subset_preprocess(face);
    if (prepared != hb_face_get_empty() && hb_face_get_glyph_count(prepared) == hb_face_get_glyph_count(face)) {
      subsetSource_ = prepared;
    } else {
      hb_face_destroy(prepared);  // out of memory: subsets are cut from the font itself
    }
  });
  return subsetSource_ != nullptr ? subsetSource_ : face;
}

hb_face_t* FontRegistry::Face::CutSubset(hb_subset_input_t* input) const {
  hb_face_t* source = SubsetSource();
  const std::lock_guard<std::mutex> lock(subsetMutex_);
  return hb_subset_or_fail(source, input);
}

FontRegistry& FontRegistry::Instance() {
  static FontRegistry registry;
  return registry;
}

FontRegistry::~FontRegistry() {
  for (auto& slot : faces_) delete slot.load(std::memory_order_relaxed);
}

void FontRegistry::RegisterFamily(const std::string& boldFile, int boldIndex, const std::string& regularFile,
                                  int regularIndex) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Both go in under one lock, so no other font can take a number between them: on an empty
  // registry bold is 0 and regular 1. With the same file and index for both, the second call finds
  // the first entry and only F0 exists.
  RegisterLocked(boldFile, boldIndex, true);
  RegisterLocked(regularFile, regularIndex, true);
}

int FontRegistry::Register(const std::string& file, int index) {
  const std::lock_guard<std::mutex> lock(mutex_);
  return RegisterLocked(file, index, false);
}

int FontRegistry::RegisterLocked(const std::string& file, int index, bool family) {
  const auto found = byFile_.find({file, index});
  if (found != byFile_.end()) return found->second;
  if (count_ >= kMaxFonts) throw Exception("Não foi possível gerar o PDF: fontes demais (" + file + ").");
  // Loading comes before any change to the maps or the count, so a file that fails to load leaves
  // the registry as it was.
  std::unique_ptr<Face> face = Face::Load(file, index);
  const int number = count_;
  // Holds only while every font so far is the family's; once another font has been registered,
  // even a family font is named from its file.
  if (family && familyEnd_ == count_) {
    face->name = "F" + std::to_string(number);
    face->family = true;
    ++familyEnd_;
  } else {
    face->name = NameFromFile(file, index);
    // Two files of one name cannot be told apart by a document: the later
    // one takes a suffix (never met in practice, 32 bits of hash).
    for (int n = 2; byName_.count(face->name) != 0; ++n)
      face->name = NameFromFile(file, index) + "_" + std::to_string(n);
  }
  byName_.emplace(face->name, number);
  byFile_.emplace(std::make_pair(file, index), number);
  // The release store comes after the name is set and pairs with the acquire load in At, so a
  // reader without the lock sees a finished face.
  faces_[static_cast<std::size_t>(number)].store(face.release(), std::memory_order_release);
  ++count_;
  return number;
}

const FontRegistry::Face& FontRegistry::At(int font) const {
  const Face* face =
      font >= 0 && font < kMaxFonts ? faces_[static_cast<std::size_t>(font)].load(std::memory_order_acquire) : nullptr;
  if (face == nullptr) throw Exception("PDF: fonte " + std::to_string(font) + " desconhecida.");
  return *face;
}

}  // namespace trct
