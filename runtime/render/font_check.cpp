// The installed-font check (see font_check.h): one fontconfig match per
// face, the matched pattern's family names compared with the family asked.
#include "runtime/render/font_check.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <vector>

#include "host/sysutils.h"

namespace trct {

namespace {

// Checks that a font family is really there in regular and in bold, since fontconfig answers a
// request for a missing font with the nearest one it has. RequireFontFamily asks MatchFace for
// each weight in turn and compares the answer with the request; Instead words the difference for
// the Exception. Patterns are owned by PatternPtr and freed when MatchFace returns, so Match
// carries its own copies of the names.
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* AsFcText(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// What fontconfig would give for the family at the weight: its family
// names (a font may carry several, e.g. localised ones) and its weight.
struct Match {
  std::vector<std::string> families;
  int weight = FC_WEIGHT_REGULAR;
};

Match MatchFace(const std::string& family, int weight) {
  const PatternPtr pattern(FcPatternCreate());
  if (!pattern) throw Exception("Sem memória para consultar a fonte \"" + family + "\" no fontconfig.");
  FcPatternAddString(pattern.get(), FC_FAMILY, AsFcText(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  // Both substitutions must come before FcFontMatch: the first applies the configuration's rules,
  // the second fills in the properties still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const PatternPtr matched(FcFontMatch(nullptr, pattern.get(), &result));
  Match match;
  // The empty family list makes HasFamily false, so a failed match is reported as a font that is
  // not installed.
  if (!matched || result != FcResultMatch) return match;
  FcChar8* name = nullptr;
  // The index walks the pattern's family values until fontconfig reports that there is none at
  // that position.
  for (int i = 0; FcPatternGetString(matched.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    match.families.emplace_back(reinterpret_cast<const char*>(name));
  }
  // A match that states no weight counts as regular and so fails the bold test.
  int matchedWeight = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(matched.get(), FC_WEIGHT, 0, &matchedWeight) == FcResultMatch) match.weight = matchedWeight;
  return match;
}

bool HasFamily(const Match& match, const std::string& family) {
  for (const std::string& name : match.families) {
    if (SameText(name, family)) return true;
  }
  return false;
}

// What fontconfig gave instead, for the message.
std::string Instead(const Match& match, const std::string& family, const char* missing) {
  // This case must come first, because the two below read families.front().
  if (match.families.empty()) return "o fontconfig não encontrou fonte nenhuma";
  if (HasFamily(match, family)) return "o fontconfig ofereceu \"" + match.families.front() + "\" " + missing;
  return "o fontconfig ofereceu \"" + match.families.front() + "\" no lugar";
}

}  // namespace

void RequireFontFamily(const std::string& family, const std::string& debianPackage) {
  const Match regular = MatchFace(family, FC_WEIGHT_REGULAR);
  if (!HasFamily(regular, family)) {
    throw Exception("A fonte \"" + family + "\" não está instalada (" + Instead(regular, family, "") +
                    "); instale o pacote " + debianPackage + ".");
  }
  const Match bold = MatchFace(family, FC_WEIGHT_BOLD);
  // The family name alone is not enough: a family without a bold face can still be matched, at its
  // regular weight. Faces heavier than bold are accepted.
  if (!HasFamily(bold, family) || bold.weight < FC_WEIGHT_BOLD) {
    throw Exception("A fonte \"" + family + "\" em negrito não está instalada (" +
                    Instead(bold, family, "sem negrito") + "); instale o pacote " + debianPackage + ".");
  }
}

}  // namespace trct
