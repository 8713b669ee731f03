// Syllable grouper: closes syllables by counting vowel and consonant units.
#include "analysis/syllables.h"

#include "analysis/charclass.h"
#include "analysis/graphemes.h"

namespace {

enum UnitClass : unsigned char { otherUnit = 0, consonantUnit = 1, vowelUnit = 2 };

// What the grouper knows of the units it groups.
struct Grouping {
  const std::vector<Text>& units;
  // One entry per unit plus one after the last, which reads as "other" so that
  // the end of the item behaves like a space.
  std::vector<unsigned char>& unitClasses;
  // The lower-cased units as keys, for the comparisons with literals.
  std::vector<UnitKey>& unitKeys;
};

void classifyUnits(Grouping& g, int n) {
  g.unitClasses.assign(n + 1, otherUnit);
  g.unitKeys.resize(n);
  for (int j = 0; j < n; j++) {
    const Text& unit = g.units[j];
    g.unitKeys[j] = foldedUnitKey(unit);
    if (isVowelUnitKey(g.unitKeys[j])) g.unitClasses[j] = vowelUnit;
    else if (!isNonLetter(unit)) g.unitClasses[j] = consonantUnit;
  }
}

bool sameLowerCase(const Text& a, const Text& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (foldChar(a[i]) != foldChar(b[i])) return false;
  return true;
}

bool isDigit(const Text& unit) { return unit.size() == 1 && unit[0] >= U'0' && unit[0] <= U'9'; }

// "ill" + "e" stays in one syllable unless the e is followed by a doubled
// consonant written as two units ("fill", "et", "te" for fillette).
bool closesAfterIll(const Grouping& g, int j, int n) {
  if (j == 0 || g.unitClasses[j - 1] != consonantUnit) return false;
  bool nextIsE = g.unitKeys[j + 1] == U"e"_unit;
  if (j < n - 3) return !nextIsE || sameLowerCase(g.units[j + 2], g.units[j + 3]);
  return !nextIsE;
}

// Two vowel units in a row: whether the syllable closes between them.
bool closesBetweenVowels(const Grouping& g, int j, int n, bool startsSyllable) {
  UnitKey unit = g.unitKeys[j], after = g.unitKeys[j + 1];
  if (unit == U"ill"_unit || unit == U"eill"_unit) return closesAfterIll(g, j, n);
  if (unit == U"o"_unit) return !(after == U"e"_unit || after == U"eu"_unit || after == U"ei"_unit);
  if (unit == U"œ"_unit) return !(g.units[j + 1] == U"u" || after == U"i"_unit);
  if (startsSyllable && unit == U"y"_unit) return false;
  return true;
}

// Whether the syllable closes after unit j; `startsSyllable` tells that unit j
// is the first of the syllable being built.
bool closesAfter(const Grouping& g, int j, int n, bool startsSyllable) {
  unsigned char here = g.unitClasses[j], after = g.unitClasses[j + 1];
  if (here == vowelUnit && after == vowelUnit) return closesBetweenVowels(g, j, n, startsSyllable);
  // Between two consonants, but not before the end of the item or a space: "parc" stays whole.
  if (!startsSyllable && here == consonantUnit && after == consonantUnit && j < n - 2 &&
      g.unitClasses[j + 2] != otherUnit)
    return true;
  // A space or punctuation sign ends its syllable; a number stays whole.
  if (here == otherUnit) return !(isDigit(g.units[j]) && isDigit(g.units[j + 1]));
  return here == vowelUnit && after == consonantUnit && g.unitClasses[j + 2] == vowelUnit;  // "a", "mi"
}

// Groups `units` into `buffers.syllables`, whose strings are reused.
void groupSyllables(const std::vector<Text>& units, CutBuffers& buffers) {
  std::vector<Text>& syllables = buffers.syllables;
  int n = (int)units.size();
  if (n < 2) {
    syllables.resize(1);
    syllables[0] = n == 1 ? units[0] : Text();
    return;
  }
  Grouping g{units, buffers.unitClasses, buffers.unitKeys};
  classifyUnits(g, n);
  size_t k = 0;
  // The syllable being built is written in place, in its slot of the list.
  auto slot = [&syllables](size_t at) -> Text& {
    if (at >= syllables.size()) syllables.emplace_back();
    return syllables[at];
  };
  slot(k).clear();
  for (int j = 0; j <= n - 2; j++) {
    Text& syllable = syllables[k];
    bool startsSyllable = syllable.empty();
    syllable += units[j];
    if (closesAfter(g, j, n, startsSyllable)) slot(++k).clear();
  }
  // The last unit always ends the last syllable, even a space or a lone consonant.
  syllables[k] += units[n - 1];
  syllables.resize(k + 1);
}

}  // namespace

std::vector<Text> syllableStep(const std::vector<Text>& units) {
  CutBuffers buffers;
  groupSyllables(units, buffers);
  return std::move(buffers.syllables);
}

const std::vector<Text>& cutSyllables(const Text& item, CutBuffers& buffers) {
  groupSyllables(cutGraphemes(item, syllableRules, buffers), buffers);
  return buffers.syllables;
}

std::vector<Text> cutSyllables(const Text& item) {
  CutBuffers buffers;
  cutSyllables(item, buffers);
  return std::move(buffers.syllables);
}
