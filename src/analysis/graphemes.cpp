// Grapheme cutter: French orthography rules applied one character at a time.
#include "analysis/graphemes.h"

#include <initializer_list>
#include <string_view>

#include "analysis/charclass.h"

namespace {

using Literals = std::initializer_list<UnitKey>;

// What one step looks at, folded and taken once at its start: joins made
// during the step do not change it. A character of 0 stands for "" (past the
// ends of the item).
struct StepContext {
  std::vector<Text>* letters;  // the item's characters; the one added is normalised in place
  std::vector<Text>* units;    // the units so far, the last one being the current unit
  int cursor;                  // index in letters of the character being added
  RuleSet rules;
  UnitKey prev;  // the unit before the current one
  bool prevIsNonLetter;
  char32_t cur;
  char32_t next, next2;
  char32_t back2, back3;
  bool isLast;  // the current character ends the item
};

constexpr char32_t latin1Oe = 156;         // œ as read one byte per character
constexpr char32_t latin1CapitalOe = 140;  // Œ likewise
constexpr char32_t latin1Apostrophe = 146;  // ’ likewise
constexpr char32_t typographicApostrophe = U'’';

bool isOneOf(UnitKey key, Literals literals) {
  for (UnitKey literal : literals)
    if (key == literal) return true;
  return false;
}

bool isOneOf(char32_t c, std::u32string_view chars) { return c != 0 && chars.find(c) != chars.npos; }

// The index of the current unit.
int current(const StepContext& x) { return (int)x.units->size() - 1; }

Text& unit(const StepContext& x, int index) { return (*x.units)[index]; }

// The folded key of a unit; noUnitKey before the first one.
UnitKey unitKeyAt(const StepContext& x, int index) { return index < 0 ? noUnitKey : foldedUnitKey(unit(x, index)); }

char32_t foldedLetter(const std::vector<Text>& letters, int index) {
  if (index < 0 || index >= (int)letters.size()) return 0;
  const Text& letter = letters[index];
  return letter.empty() ? 0 : foldChar(letter[0]);
}

bool syl(const StepContext& x) { return x.rules == syllableRules; }

// œ and Œ arrive under their Windows codes from lists read one byte per
// character; a tab is shown as two spaces.
void normaliseLetter(Text& letter) {
  if (letter.size() != 1) return;
  if (letter[0] == latin1Oe) letter = U"œ";
  else if (letter[0] == latin1CapitalOe) letter = U"Œ";
  else if (letter[0] == U'\t') letter = U"  ";
}

StepContext takeContext(std::vector<Text>& letters, int cursor, std::vector<Text>& units, RuleSet rules) {
  StepContext x;
  x.letters = &letters;
  x.units = &units;
  x.cursor = cursor;
  x.rules = rules;
  const Text& prev = units[units.size() - 2];
  x.prev = foldedUnitKey(prev);
  // Whether a text is a non-letter depends on its length and its first character
  // only: two folded characters stand for the whole unit, without a copy of it.
  char32_t head[2] = {prev.empty() ? 0 : foldChar(prev[0]), prev.size() > 1 ? foldChar(prev[1]) : 0};
  x.prevIsNonLetter = isNonLetter(std::u32string_view(head, prev.size() < 2 ? prev.size() : 2));
  x.cur = foldedLetter(letters, cursor);
  x.next = foldedLetter(letters, cursor + 1);
  x.next2 = foldedLetter(letters, cursor + 2);
  x.back2 = cursor >= 2 ? foldedLetter(letters, cursor - 2) : 0;
  x.back3 = cursor >= 3 ? foldedLetter(letters, cursor - 3) : 0;
  x.isLast = cursor == (int)letters.size() - 1;
  return x;
}

// --- Table operations -------------------------------------------------------

// The current unit joins the one before it and becomes the current unit.
void join(const StepContext& x) {
  int c = current(x);
  if (c < 1) return;
  unit(x, c - 1) += unit(x, c);
  x.units->pop_back();
}

// The two units before the current one join; the current unit moves down.
void shiftJoin(const StepContext& x) {
  int c = current(x);
  unit(x, c - 2) += unit(x, c - 1);
  unit(x, c - 1).swap(unit(x, c));
  x.units->pop_back();
}

void mergeLastThree(const StepContext& x) {
  int c = current(x);
  Text& first = unit(x, c - 2);
  first += unit(x, c - 1);
  first += unit(x, c);
  x.units->resize(c - 1);
}

// The unit before the current one keeps its first character; its second one
// starts the current unit ("ai" + "l" gives "a", "il").
void splitBeforeCurrent(const StepContext& x) {
  int c = current(x);
  Text& before = unit(x, c - 1);
  unit(x, c).insert(0, 1, before[1]);
  before.resize(1);
}

// The unit two places back keeps its first `keep` characters; the rest of it,
// the unit before and the current unit become one ("ai" + "l" + "l" gives
// "a", "ill"; "oui" + "l" + "l" gives "ou", "ill").
void splitTwoBack(const StepContext& x, size_t keep) {
  int c = current(x);
  Text& twoBack = unit(x, c - 2);
  Text& before = unit(x, c - 1);
  before.insert(0, twoBack, keep);
  before += unit(x, c);
  twoBack.resize(keep);
  x.units->pop_back();
}

// Joins when the current character ends a word, alone or before a final s.
// Returns 1 when joined because the next character is a non-letter, 2 when
// joined before a final s, 0 when not joined.
int joinAtWordEnd(const StepContext& x) {
  if (isNonLetterChar(x.next)) {
    join(x);
    return 1;
  }
  if (x.next == U's' && isNonLetterChar(x.next2)) {
    join(x);
    return 2;
  }
  return 0;
}

// --- First stage: one row per trigger --------------------------------------

void ruleLiquid(const StepContext& x) {
  if (syl(x) && isOneOf(x.prev, {U"c"_unit, U"g"_unit, U"t"_unit, U"th"_unit, U"dh"_unit, U"d"_unit, U"p"_unit,
                                 U"b"_unit, U"ch"_unit, U"f"_unit, U"v"_unit, U"k"_unit})) {
    join(x);  // consonant + liquid: "tr", "bl", "chr"
    return;
  }
  if (x.cur == U'r' && isOneOf(x.prev, {U"e"_unit, U"ie"_unit})) {
    if (joinAtWordEnd(x) == 1 && current(x) > 1 && x.back2 == U'i') join(x);  // "ier"
  }
}

void ruleH(const StepContext& x) {
  if (!isOneOf(x.prev, {U"c"_unit, U"p"_unit, U"s"_unit, U"t"_unit, U"d"_unit})) return;
  join(x);
  if (x.prev == U"c"_unit && unitKeyAt(x, current(x) - 1) == U"s"_unit) join(x);  // "sch"
}

void ruleAO(const StepContext& x) {
  if (!syl(x) || x.prev != U"i"_unit) return;
  // After a consonant + liquid the i stays apart: "pr", "i", "a".
  if (isOneOf(x.back2, U"lr") && isOneOf(x.back3, U"pbtdcgfvk")) return;
  join(x);
}

void ruleU(const StepContext& x) {
  if (isOneOf(x.prev, {U"a"_unit, U"e"_unit, U"o"_unit, U"io"_unit, U"ie"_unit, U"ia"_unit, U"œ"_unit})) {
    join(x);
    if (current(x) > 1 && !isOneOf(x.prev, {U"ia"_unit, U"io"_unit, U"ie"_unit, U"œ"_unit}) && x.back2 == U'i')
      join(x);
  } else if (syl(x) && x.prev == U"i"_unit) {
    join(x);
  }
  // "eau", but not the "ge" + "au" of rougeaud. The stored unit is compared,
  // so capitals keep "E", "AU".
  if (x.cursor > 1 && x.back2 == U'e' && unit(x, current(x)) == U"au" &&
      !(x.cursor > 2 && x.back3 == U'g'))
    join(x);
}

void ruleE(const StepContext& x) {
  if (x.isLast) {
    if (syl(x) && isOneOf(x.prev, {U"u"_unit, U"ou"_unit, U"eu"_unit, U"i"_unit, U"é"_unit, U"y"_unit, U"oi"_unit,
                                   U"ai"_unit, U"ui"_unit}))
      join(x);
    return;
  }
  bool joined = false;
  if (syl(x)) {
    if (isNonLetterChar(x.next)) {
      joined = isOneOf(x.prev, {U"u"_unit, U"ou"_unit, U"eu"_unit, U"i"_unit, U"ui"_unit, U"é"_unit, U"y"_unit,
                                U"oi"_unit, U"ai"_unit});
    } else if (!isOneOf(x.next, U"nuir")) {
      joined = isOneOf(x.prev, {U"u"_unit, U"i"_unit, U"eu"_unit, U"ou"_unit, U"ai"_unit, U"oi"_unit, U"ui"_unit});
    }
    if (joined) join(x);
    if (x.next == U'r' && !isNonLetterChar(x.next2) &&
        isOneOf(x.prev, {U"u"_unit, U"i"_unit, U"eu"_unit, U"ou"_unit, U"ai"_unit, U"oi"_unit}))
      join(x);
  }
  if (x.next == U's' && !joined) {
    if (isNonLetterChar(x.next2)) {
      if (isOneOf(x.prev, {U"u"_unit, U"ou"_unit, U"eu"_unit, U"i"_unit, U"é"_unit, U"oi"_unit, U"ai"_unit})) join(x);
    } else if (isOneOf(x.prev, {U"u"_unit, U"i"_unit, U"ou"_unit, U"eu"_unit})) {
      join(x);
    }
  }
}

void ruleNasal(const StepContext& x) {
  if (isOneOf(x.prev, {U"a"_unit, U"o"_unit, U"i"_unit, U"y"_unit, U"ai"_unit, U"oi"_unit, U"ei"_unit, U"ia"_unit,
                       U"io"_unit, U"u"_unit})) {
    if (x.isLast) {
      join(x);
    } else if (isVowelLetter(x.next)) {
      return;
    } else if (syl(x)) {
      join(x);
    } else if (x.cur == U'm') {
      if (isOneOf(x.next, U"bp") || isNonLetterChar(x.next)) join(x);
    } else if (x.next != U'n') {
      join(x);
    }
  } else if (x.prev == U"e"_unit) {
    if (isVowelLetter(x.next)) return;
    join(x);
    if (current(x) > 1 && x.back2 == U'i') join(x);  // "ien", "iem"
  }
}

void ruleTZ(const StepContext& x) {
  if (x.prev != U"e"_unit) return;
  joinAtWordEnd(x);
  if (current(x) > 1 && x.back2 == U'i') join(x);  // "iet", "iez"
}

// Silent final consonant groups: "ps", "ts", "rd".
void ruleSD(const StepContext& x) {
  if (!syl(x) || isVowelUnitKey(x.prev) || x.prevIsNonLetter) return;
  if (x.isLast || isNonLetterChar(x.next)) join(x);
}

// An elided word ("l'", "qu'") begins the item or follows a non-letter unit.
bool isElision(const StepContext& x) {
  bool wordStart = current(x) == 1 || isNonLetter(unit(x, current(x) - 2));
  return wordStart && isOneOf(x.prev, {U"qu"_unit, U"l"_unit, U"c"_unit, U"d"_unit, U"t"_unit, U"s"_unit, U"m"_unit,
                                       U"n"_unit, U"j"_unit});
}

// The typographic apostrophe is stored as a plain one.
void ruleTypographicApostrophe(const StepContext& x) {
  if (!isElision(x)) return;
  unit(x, current(x) - 1) += U'\'';
  x.units->pop_back();
}

void ruleApostrophe(const StepContext& x) {
  if (isElision(x)) join(x);
}

void ruleI(const StepContext& x) {
  if (isOneOf(x.prev, {U"o"_unit, U"a"_unit, U"e"_unit})) join(x);
  else if (syl(x) && isOneOf(x.prev, {U"u"_unit, U"ou"_unit})) join(x);
}

// Rows are tried in order; the first whose trigger matches is the only one
// applied, even when its action then does nothing.
void applyFirstStage(const StepContext& x) {
  char32_t c = x.cur;
  UnitKey prev = x.prev;
  if (c == U'r' || c == U'l') ruleLiquid(x);
  else if (c == U'h') ruleH(x);
  else if (c == U'a' || c == U'o') ruleAO(x);
  else if (c == U'k') { if (prev == U"c"_unit) join(x); }
  else if (prev == U"q"_unit) { if (c == U'u') join(x); }
  else if (c == U'é' || c == U'è' || c == U'ê') { if (syl(x) && prev == U"i"_unit) join(x); }
  else if (c == U'u' || c == U'û' || c == U'ù') ruleU(x);
  else if (prev == U"g"_unit) { if (c == U'n') join(x); }
  else if (c == U'y') { if (isOneOf(prev, {U"o"_unit, U"a"_unit, U"e"_unit, U"u"_unit})) join(x); }
  else if (c == U'e') ruleE(x);
  else if (c == U'n' || c == U'm') ruleNasal(x);
  else if (c == U't' || c == U'z') ruleTZ(x);
  else if (c == U's' || c == U'd') ruleSD(x);
  else if (c == latin1Apostrophe || c == typographicApostrophe) ruleTypographicApostrophe(x);
  else if (c == U'\'') ruleApostrophe(x);
  else if (c == U'i' || c == U'î') ruleI(x);
}

// --- Second stage -------------------------------------------------------------

// Doubled consonants of the grapheme set: "ss", "tt", "mm".
void applyDoubledConsonant(const StepContext& x) {
  if (syl(x) || !isOneOf(x.cur, U"stfbprnm")) return;
  if (x.prev == packUnit(std::u32string_view(&x.cur, 1))) join(x);
}

// l after "ai", "ei", "oui", "eu" + "i", "ou" + "i". Returns false when the
// step ends here.
bool applyL(const StepContext& x) {
  if (x.cur != U'l') return true;
  // Past the end of the item next is "", which is neither.
  bool nextClosed = !isVowelLetter(x.next) && x.next != U'l';
  if (syl(x)) {
    if (isOneOf(x.prev, {U"ai"_unit, U"oui"_unit, U"ei"_unit}) && nextClosed) join(x);  // "ail", "ouil", "eil"
    if (current(x) < 2) return false;
    if (x.prev == U"i"_unit && nextClosed && unitKeyAt(x, current(x) - 2) == U"eu"_unit) mergeLastThree(x);  // "euil"
  } else {
    if (isOneOf(x.prev, {U"ai"_unit, U"ei"_unit}) && nextClosed) splitBeforeCurrent(x);  // "a", "il"
    if (current(x) < 2) return false;
    if (x.prev == U"i"_unit && nextClosed && isOneOf(unitKeyAt(x, current(x) - 2), {U"ou"_unit, U"eu"_unit}))
      join(x);  // "ou", "il"
  }
  return true;
}

// "gu", "gg", "ge" before the current unit, and the doubled l. Returns false
// when the step ends here.
bool applyGAndL(const StepContext& x) {
  if (current(x) <= 1) return true;
  UnitKey u1 = unitKeyAt(x, current(x) - 1);
  UnitKey u2 = unitKeyAt(x, current(x) - 2);
  if (u2 == U"g"_unit) {
    bool soft = startsWithSoftVowel(unit(x, current(x)));
    if ((u1 == U"u"_unit && (soft || x.cur == U'a')) || (u1 == U"g"_unit && !soft) ||
        (u1 == U"e"_unit && isOneOf(x.cur, U"aoœ")))
      shiftJoin(x);
  }
  if (current(x) == 2) {
    if (!syl(x) && x.cur == U'l' && u1 == U"l"_unit) join(x);
    return false;
  }
  if (current(x) <= 2 || x.cur != U'l' || u1 != U"l"_unit) return true;
  // A second l after a vowel group: "ill", "eill" or a split of the group.
  if (isOneOf(u2, {U"ei"_unit, U"i"_unit})) mergeLastThree(x);
  else if (isOneOf(u2, {U"ai"_unit, U"oi"_unit, U"ui"_unit})) splitTwoBack(x, 1);
  else if (u2 == U"oui"_unit) splitTwoBack(x, 2);
  else if (!syl(x)) join(x);
  return true;
}

void applySecondStage(const StepContext& x) {
  applyDoubledConsonant(x);
  if (!applyL(x)) return;
  applyGAndL(x);
}

}  // namespace

std::vector<Text> cutLetters(const Text& item) {
  std::vector<Text> letters(item.size());
  for (size_t i = 0; i < item.size(); i++) letters[i].assign(1, item[i]);
  return letters;
}

void graphemeStep(std::vector<Text>& letters, int cursor, std::vector<Text>& units, RuleSet rules) {
  if (cursor < 0 || cursor >= (int)letters.size()) return;
  Text& letter = letters[cursor];
  normaliseLetter(letter);
  units.push_back(letter);
  if (units.size() == 1) return;
  StepContext x = takeContext(letters, cursor, units, rules);
  applyFirstStage(x);
  applySecondStage(x);
}

const std::vector<Text>& cutGraphemes(const Text& item, RuleSet rules, CutBuffers& buffers) {
  std::vector<Text>& letters = buffers.letters;
  letters.resize(item.size());
  for (size_t i = 0; i < item.size(); i++) letters[i].assign(1, item[i]);
  buffers.units.clear();
  for (int cursor = 0; cursor < (int)letters.size(); cursor++) graphemeStep(letters, cursor, buffers.units, rules);
  return buffers.units;
}

std::vector<Text> cutGraphemes(const Text& item, RuleSet rules) {
  CutBuffers buffers;
  buffers.units.reserve(item.size());
  cutGraphemes(item, rules, buffers);
  return std::move(buffers.units);
}
