// Syllable grouper: closes syllables by counting vowel and consonant units.
#include "analysis/syllables.h"

#include <algorithm>

#include "analysis/charclass.h"
#include "analysis/graphemes.h"

std::vector<Text> syllablePieces;
int lastSyllableIndex = 0;

namespace {

enum UnitClass : unsigned char { otherUnit = 0, consonantUnit = 1, vowelUnit = 2 };

// One entry per unit plus one after the last, which reads as "other" so that
// the end of the item behaves like a space.
std::vector<unsigned char> unitClasses;
// The lower-cased units as keys, for the comparisons with literals.
std::vector<UnitKey> unitKeys;
Text syllable;

void classifyUnits(int n) {
  unitClasses.assign(n + 1, otherUnit);
  unitKeys.resize(n);
  for (int j = 0; j < n; j++) {
    const Text& unit = graphemePieces[j];
    unitKeys[j] = foldedUnitKey(unit);
    if (isVowelUnitKey(unitKeys[j])) unitClasses[j] = vowelUnit;
    else if (!isNonLetter(unit)) unitClasses[j] = consonantUnit;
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
bool closesAfterIll(int j, int n) {
  if (j == 0 || unitClasses[j - 1] != consonantUnit) return false;
  bool nextIsE = unitKeys[j + 1] == U"e"_unit;
  if (j < n - 3) return !nextIsE || sameLowerCase(graphemePieces[j + 2], graphemePieces[j + 3]);
  return !nextIsE;
}

// Two vowel units in a row: whether the syllable closes between them.
bool closesBetweenVowels(int j, int n, bool startsSyllable) {
  UnitKey unit = unitKeys[j], after = unitKeys[j + 1];
  if (unit == U"ill"_unit || unit == U"eill"_unit) return closesAfterIll(j, n);
  if (unit == U"o"_unit) return !(after == U"e"_unit || after == U"eu"_unit || after == U"ei"_unit);
  if (unit == U"œ"_unit) return !(graphemePieces[j + 1] == U"u" || after == U"i"_unit);
  if (startsSyllable && unit == U"y"_unit) return false;
  return true;
}

// Whether the syllable closes after unit j; `startsSyllable` tells that unit j
// is the first of the syllable being built.
bool closesAfter(int j, int n, bool startsSyllable) {
  unsigned char here = unitClasses[j], after = unitClasses[j + 1];
  if (here == vowelUnit && after == vowelUnit) return closesBetweenVowels(j, n, startsSyllable);
  // Between two consonants, but not before the end of the item or a space: "parc" stays whole.
  if (!startsSyllable && here == consonantUnit && after == consonantUnit && j < n - 2 &&
      unitClasses[j + 2] != otherUnit)
    return true;
  // A space or punctuation sign ends its syllable; a number stays whole.
  if (here == otherUnit) return !(isDigit(graphemePieces[j]) && isDigit(graphemePieces[j + 1]));
  return here == vowelUnit && after == consonantUnit && unitClasses[j + 2] == vowelUnit;  // "a", "mi"
}

void setSyllable(int k, const Text& text) {
  if (syllablePieces.size() <= (size_t)k) syllablePieces.resize(k + 1);
  syllablePieces[k] = text;
}

}  // namespace

void syllableStep() {
  int n = std::clamp(graphemeCount, 0, (int)graphemePieces.size());
  classifyUnits(n);
  if (n < 2) {
    setSyllable(0, n == 1 ? graphemePieces[0] : Text());
    lastSyllableIndex = 0;
    return;
  }
  int k = 0;
  syllable.clear();
  for (int j = 0; j <= n - 2; j++) {
    bool startsSyllable = syllable.empty();
    syllable += graphemePieces[j];
    if (closesAfter(j, n, startsSyllable)) {
      setSyllable(k++, syllable);
      syllable.clear();
    }
  }
  // The last unit always ends the last syllable, even a space or a lone consonant.
  syllable += graphemePieces[n - 1];
  setSyllable(k, syllable);
  lastSyllableIndex = k;
}

void cutSyllables(const Text& item) {
  cutGraphemes(item, syllableRules);
  syllableStep();
}
