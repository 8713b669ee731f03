// Grapheme cutter: French orthography rules applied one character at a time.
#include "analysis/graphemes.h"

#include <initializer_list>
#include <string_view>

#include "analysis/charclass.h"

std::vector<Text> letterPieces;
int lastLetterIndex = -1;
int graphemeCursor = 0;
std::vector<Text> graphemePieces;
int graphemeCount = 0;

RuleSet ruleSetForDisplayMode(int displayMode) {
  return (displayMode == 2 || displayMode == 5) ? syllableRules : graphemeRules;
}

namespace {

using Literals = std::initializer_list<UnitKey>;

// What one step looks at, folded and taken once at its start: joins made
// during the step do not change it. A character of 0 stands for "" (past the
// ends of the item).
struct StepContext {
  RuleSet rules;
  UnitKey prev;  // the unit before the current one
  bool prevIsNonLetter;
  char32_t cur;
  char32_t next, next2;
  char32_t back2, back3;
  bool isLast;  // the current character ends the item
};

// Reused so that a step allocates nothing once it has grown.
Text foldedPrev;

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

// The folded key of a unit; noUnitKey before the first one.
UnitKey unitKeyAt(int index) { return index < 0 ? noUnitKey : foldedUnitKey(graphemePieces[index]); }

char32_t foldedLetter(int index) {
  if (index < 0 || index > lastLetterIndex) return 0;
  const Text& letter = letterPieces[index];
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

StepContext takeContext(RuleSet rules) {
  StepContext x;
  x.rules = rules;
  const Text& prev = graphemePieces[graphemeCount - 1];
  foldedPrev.resize(prev.size());
  for (size_t i = 0; i < prev.size(); i++) foldedPrev[i] = foldChar(prev[i]);
  x.prev = packUnit(foldedPrev);
  x.prevIsNonLetter = isNonLetter(foldedPrev);
  x.cur = foldedLetter(graphemeCursor);
  x.next = foldedLetter(graphemeCursor + 1);
  x.next2 = foldedLetter(graphemeCursor + 2);
  x.back2 = graphemeCursor >= 2 ? foldedLetter(graphemeCursor - 2) : 0;
  x.back3 = graphemeCursor >= 3 ? foldedLetter(graphemeCursor - 3) : 0;
  x.isLast = graphemeCursor == lastLetterIndex;
  return x;
}

// --- Table operations -------------------------------------------------------

// The current unit joins the one before it and becomes the current unit.
void join() {
  if (graphemeCount < 1) return;
  graphemePieces[graphemeCount - 1] += graphemePieces[graphemeCount];
  graphemePieces[graphemeCount].clear();
  graphemeCount--;
}

// The two units before the current one join; the current unit moves down.
void shiftJoin() {
  graphemePieces[graphemeCount - 2] += graphemePieces[graphemeCount - 1];
  graphemePieces[graphemeCount - 1].swap(graphemePieces[graphemeCount]);
  graphemePieces[graphemeCount].clear();
  graphemeCount--;
}

void mergeLastThree() {
  Text& first = graphemePieces[graphemeCount - 2];
  first += graphemePieces[graphemeCount - 1];
  first += graphemePieces[graphemeCount];
  graphemePieces[graphemeCount - 1].clear();
  graphemePieces[graphemeCount].clear();
  graphemeCount -= 2;
}

// The unit before the current one keeps its first character; its second one
// starts the current unit ("ai" + "l" gives "a", "il").
void splitBeforeCurrent() {
  Text& before = graphemePieces[graphemeCount - 1];
  graphemePieces[graphemeCount].insert(0, 1, before[1]);
  before.resize(1);
}

// The unit two places back keeps its first `keep` characters; the rest of it,
// the unit before and the current unit become one ("ai" + "l" + "l" gives
// "a", "ill"; "oui" + "l" + "l" gives "ou", "ill").
void splitTwoBack(size_t keep) {
  Text& twoBack = graphemePieces[graphemeCount - 2];
  Text& before = graphemePieces[graphemeCount - 1];
  before.insert(0, twoBack, keep);
  before += graphemePieces[graphemeCount];
  twoBack.resize(keep);
  graphemePieces[graphemeCount].clear();
  graphemeCount--;
}

// Joins when the current character ends a word, alone or before a final s.
// Returns 1 when joined because the next character is a non-letter, 2 when
// joined before a final s, 0 when not joined.
int joinAtWordEnd(const StepContext& x) {
  if (isNonLetterChar(x.next)) {
    join();
    return 1;
  }
  if (x.next == U's' && isNonLetterChar(x.next2)) {
    join();
    return 2;
  }
  return 0;
}

// --- First stage: one row per trigger --------------------------------------

void ruleLiquid(const StepContext& x) {
  if (syl(x) && isOneOf(x.prev, {U"c"_unit, U"g"_unit, U"t"_unit, U"th"_unit, U"dh"_unit, U"d"_unit, U"p"_unit,
                                 U"b"_unit, U"ch"_unit, U"f"_unit, U"v"_unit, U"k"_unit})) {
    join();  // consonant + liquid: "tr", "bl", "chr"
    return;
  }
  if (x.cur == U'r' && isOneOf(x.prev, {U"e"_unit, U"ie"_unit})) {
    if (joinAtWordEnd(x) == 1 && graphemeCount > 1 && x.back2 == U'i') join();  // "ier"
  }
}

void ruleH(const StepContext& x) {
  if (!isOneOf(x.prev, {U"c"_unit, U"p"_unit, U"s"_unit, U"t"_unit, U"d"_unit})) return;
  join();
  if (x.prev == U"c"_unit && unitKeyAt(graphemeCount - 1) == U"s"_unit) join();  // "sch"
}

void ruleAO(const StepContext& x) {
  if (!syl(x) || x.prev != U"i"_unit) return;
  // After a consonant + liquid the i stays apart: "pr", "i", "a".
  if (isOneOf(x.back2, U"lr") && isOneOf(x.back3, U"pbtdcgfvk")) return;
  join();
}

void ruleU(const StepContext& x) {
  if (isOneOf(x.prev, {U"a"_unit, U"e"_unit, U"o"_unit, U"io"_unit, U"ie"_unit, U"ia"_unit, U"œ"_unit})) {
    join();
    if (graphemeCount > 1 && !isOneOf(x.prev, {U"ia"_unit, U"io"_unit, U"ie"_unit, U"œ"_unit}) && x.back2 == U'i')
      join();
  } else if (syl(x) && x.prev == U"i"_unit) {
    join();
  }
  // "eau", but not the "ge" + "au" of rougeaud. The stored unit is compared,
  // so capitals keep "E", "AU".
  if (graphemeCursor > 1 && x.back2 == U'e' && graphemePieces[graphemeCount] == U"au" &&
      !(graphemeCursor > 2 && x.back3 == U'g'))
    join();
}

void ruleE(const StepContext& x) {
  if (x.isLast) {
    if (syl(x) && isOneOf(x.prev, {U"u"_unit, U"ou"_unit, U"eu"_unit, U"i"_unit, U"é"_unit, U"y"_unit, U"oi"_unit,
                                   U"ai"_unit, U"ui"_unit}))
      join();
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
    if (joined) join();
    if (x.next == U'r' && !isNonLetterChar(x.next2) &&
        isOneOf(x.prev, {U"u"_unit, U"i"_unit, U"eu"_unit, U"ou"_unit, U"ai"_unit, U"oi"_unit}))
      join();
  }
  if (x.next == U's' && !joined) {
    if (isNonLetterChar(x.next2)) {
      if (isOneOf(x.prev, {U"u"_unit, U"ou"_unit, U"eu"_unit, U"i"_unit, U"é"_unit, U"oi"_unit, U"ai"_unit})) join();
    } else if (isOneOf(x.prev, {U"u"_unit, U"i"_unit, U"ou"_unit, U"eu"_unit})) {
      join();
    }
  }
}

void ruleNasal(const StepContext& x) {
  if (isOneOf(x.prev, {U"a"_unit, U"o"_unit, U"i"_unit, U"y"_unit, U"ai"_unit, U"oi"_unit, U"ei"_unit, U"ia"_unit,
                       U"io"_unit, U"u"_unit})) {
    if (x.isLast) {
      join();
    } else if (isVowelLetter(x.next)) {
      return;
    } else if (syl(x)) {
      join();
    } else if (x.cur == U'm') {
      if (isOneOf(x.next, U"bp") || isNonLetterChar(x.next)) join();
    } else if (x.next != U'n') {
      join();
    }
  } else if (x.prev == U"e"_unit) {
    if (isVowelLetter(x.next)) return;
    join();
    if (graphemeCount > 1 && x.back2 == U'i') join();  // "ien", "iem"
  }
}

void ruleTZ(const StepContext& x) {
  if (x.prev != U"e"_unit) return;
  joinAtWordEnd(x);
  if (graphemeCount > 1 && x.back2 == U'i') join();  // "iet", "iez"
}

// Silent final consonant groups: "ps", "ts", "rd".
void ruleSD(const StepContext& x) {
  if (!syl(x) || isVowelUnitKey(x.prev) || x.prevIsNonLetter) return;
  if (x.isLast || isNonLetterChar(x.next)) join();
}

// An elided word ("l'", "qu'") begins the item or follows a non-letter unit.
bool isElision(const StepContext& x) {
  bool wordStart = graphemeCount == 1 || isNonLetter(graphemePieces[graphemeCount - 2]);
  return wordStart && isOneOf(x.prev, {U"qu"_unit, U"l"_unit, U"c"_unit, U"d"_unit, U"t"_unit, U"s"_unit, U"m"_unit,
                                       U"n"_unit, U"j"_unit});
}

// The typographic apostrophe is stored as a plain one.
void ruleTypographicApostrophe(const StepContext& x) {
  if (!isElision(x)) return;
  graphemePieces[graphemeCount - 1] += U'\'';
  graphemePieces[graphemeCount].clear();
  graphemeCount--;
}

void ruleApostrophe(const StepContext& x) {
  if (isElision(x)) join();
}

void ruleI(const StepContext& x) {
  if (isOneOf(x.prev, {U"o"_unit, U"a"_unit, U"e"_unit})) join();
  else if (syl(x) && isOneOf(x.prev, {U"u"_unit, U"ou"_unit})) join();
}

// Rows are tried in order; the first whose trigger matches is the only one
// applied, even when its action then does nothing.
void applyFirstStage(const StepContext& x) {
  char32_t c = x.cur;
  UnitKey prev = x.prev;
  if (c == U'r' || c == U'l') ruleLiquid(x);
  else if (c == U'h') ruleH(x);
  else if (c == U'a' || c == U'o') ruleAO(x);
  else if (c == U'k') { if (prev == U"c"_unit) join(); }
  else if (prev == U"q"_unit) { if (c == U'u') join(); }
  else if (c == U'é' || c == U'è' || c == U'ê') { if (syl(x) && prev == U"i"_unit) join(); }
  else if (c == U'u' || c == U'û' || c == U'ù') ruleU(x);
  else if (prev == U"g"_unit) { if (c == U'n') join(); }
  else if (c == U'y') { if (isOneOf(prev, {U"o"_unit, U"a"_unit, U"e"_unit, U"u"_unit})) join(); }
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
  if (x.prev == packUnit(std::u32string_view(&x.cur, 1))) join();
}

// l after "ai", "ei", "oui", "eu" + "i", "ou" + "i". Returns false when the
// step ends here.
bool applyL(const StepContext& x) {
  if (x.cur != U'l') return true;
  // Past the end of the item next is "", which is neither.
  bool nextClosed = !isVowelLetter(x.next) && x.next != U'l';
  if (syl(x)) {
    if (isOneOf(x.prev, {U"ai"_unit, U"oui"_unit, U"ei"_unit}) && nextClosed) join();  // "ail", "ouil", "eil"
    if (graphemeCount < 2) return false;
    if (x.prev == U"i"_unit && nextClosed && unitKeyAt(graphemeCount - 2) == U"eu"_unit) mergeLastThree();  // "euil"
  } else {
    if (isOneOf(x.prev, {U"ai"_unit, U"ei"_unit}) && nextClosed) splitBeforeCurrent();  // "a", "il"
    if (graphemeCount < 2) return false;
    if (x.prev == U"i"_unit && nextClosed && isOneOf(unitKeyAt(graphemeCount - 2), {U"ou"_unit, U"eu"_unit}))
      join();  // "ou", "il"
  }
  return true;
}

// "gu", "gg", "ge" before the current unit, and the doubled l. Returns false
// when the step ends here.
bool applyGAndL(const StepContext& x) {
  if (graphemeCount <= 1) return true;
  UnitKey u1 = unitKeyAt(graphemeCount - 1);
  UnitKey u2 = unitKeyAt(graphemeCount - 2);
  if (u2 == U"g"_unit) {
    bool soft = startsWithSoftVowel(graphemePieces[graphemeCount]);
    if ((u1 == U"u"_unit && (soft || x.cur == U'a')) || (u1 == U"g"_unit && !soft) ||
        (u1 == U"e"_unit && isOneOf(x.cur, U"aoœ")))
      shiftJoin();
  }
  if (graphemeCount == 2) {
    if (!syl(x) && x.cur == U'l' && u1 == U"l"_unit) join();
    return false;
  }
  if (graphemeCount <= 2 || x.cur != U'l' || u1 != U"l"_unit) return true;
  // A second l after a vowel group: "ill", "eill" or a split of the group.
  if (isOneOf(u2, {U"ei"_unit, U"i"_unit})) mergeLastThree();
  else if (isOneOf(u2, {U"ai"_unit, U"oi"_unit, U"ui"_unit})) splitTwoBack(1);
  else if (u2 == U"oui"_unit) splitTwoBack(2);
  else if (!syl(x)) join();
  return true;
}

void applySecondStage(const StepContext& x) {
  applyDoubledConsonant(x);
  if (!applyL(x)) return;
  applyGAndL(x);
}

}  // namespace

void cutLetters(const Text& item) {
  if (letterPieces.size() < item.size()) letterPieces.resize(item.size());
  for (size_t i = 0; i < item.size(); i++) letterPieces[i].assign(1, item[i]);
  lastLetterIndex = (int)item.size() - 1;
}

void graphemeStep(RuleSet rules) {
  if (graphemeCursor < 0 || graphemeCursor > lastLetterIndex || graphemeCount < 0) return;
  if ((size_t)lastLetterIndex >= letterPieces.size()) return;
  if (graphemePieces.size() <= (size_t)graphemeCount) graphemePieces.resize(graphemeCount + 1);
  Text& letter = letterPieces[graphemeCursor];
  normaliseLetter(letter);
  graphemePieces[graphemeCount] = letter;
  if (graphemeCount == 0) return;
  StepContext x = takeContext(rules);
  applyFirstStage(x);
  applySecondStage(x);
}

void cutGraphemes(const Text& item, RuleSet rules) {
  cutLetters(item);
  if (graphemePieces.size() < item.size()) graphemePieces.resize(item.size());
  graphemeCount = 0;
  for (graphemeCursor = 0; graphemeCursor <= lastLetterIndex; graphemeCursor++) {
    graphemeStep(rules);
    graphemeCount++;
  }
}
