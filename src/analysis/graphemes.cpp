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

using Literals = std::initializer_list<std::u32string_view>;

// What one step looks at, folded and taken once at its start: joins made
// during the step do not change it. A character of 0 stands for "" (past the
// ends of the item).
struct StepContext {
  RuleSet rules;
  const Text* prev;  // the unit before the current one
  char32_t cur;
  char32_t next, next2;
  char32_t back2, back3;
  bool isLast;  // the current character ends the item
};

// Reused so that a step allocates nothing once the buffers have grown.
Text foldedPrev, foldedUnit1, foldedUnit2;

constexpr char32_t latin1Oe = 156;         // œ as read one byte per character
constexpr char32_t latin1CapitalOe = 140;  // Œ likewise
constexpr char32_t latin1Apostrophe = 146;  // ’ likewise
constexpr char32_t typographicApostrophe = U'’';

void foldInto(Text& out, const Text& in) {
  out.resize(in.size());
  for (size_t i = 0; i < in.size(); i++) out[i] = foldChar(in[i]);
}

bool isOneOf(const Text& folded, Literals literals) {
  for (std::u32string_view s : literals)
    if (folded == s) return true;
  return false;
}

bool isOneOf(char32_t c, std::u32string_view chars) { return c != 0 && chars.find(c) != chars.npos; }

bool is(const Text& folded, std::u32string_view literal) { return folded == literal; }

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
  foldInto(foldedPrev, graphemePieces[graphemeCount - 1]);
  x.prev = &foldedPrev;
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

bool unitIs(int index, Literals literals) {
  if (index < 0) return false;
  foldInto(foldedUnit1, graphemePieces[index]);
  return isOneOf(foldedUnit1, literals);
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
  if (syl(x) && isOneOf(*x.prev, {U"c", U"g", U"t", U"th", U"dh", U"d", U"p", U"b", U"ch", U"f", U"v", U"k"})) {
    join();  // consonant + liquid: "tr", "bl", "chr"
    return;
  }
  if (x.cur == U'r' && isOneOf(*x.prev, {U"e", U"ie"})) {
    if (joinAtWordEnd(x) == 1 && graphemeCount > 1 && x.back2 == U'i') join();  // "ier"
  }
}

void ruleH(const StepContext& x) {
  if (!isOneOf(*x.prev, {U"c", U"p", U"s", U"t", U"d"})) return;
  join();
  if (is(*x.prev, U"c") && unitIs(graphemeCount - 1, {U"s"})) join();  // "sch"
}

void ruleAO(const StepContext& x) {
  if (!syl(x) || !is(*x.prev, U"i")) return;
  // After a consonant + liquid the i stays apart: "pr", "i", "a".
  if (isOneOf(x.back2, U"lr") && isOneOf(x.back3, U"pbtdcgfvk")) return;
  join();
}

void ruleU(const StepContext& x) {
  if (isOneOf(*x.prev, {U"a", U"e", U"o", U"io", U"ie", U"ia", U"œ"})) {
    join();
    if (graphemeCount > 1 && !isOneOf(*x.prev, {U"ia", U"io", U"ie", U"œ"}) && x.back2 == U'i') join();
  } else if (syl(x) && is(*x.prev, U"i")) {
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
    if (syl(x) && isOneOf(*x.prev, {U"u", U"ou", U"eu", U"i", U"é", U"y", U"oi", U"ai", U"ui"})) join();
    return;
  }
  bool joined = false;
  if (syl(x)) {
    if (isNonLetterChar(x.next)) {
      joined = isOneOf(*x.prev, {U"u", U"ou", U"eu", U"i", U"ui", U"é", U"y", U"oi", U"ai"});
    } else if (!isOneOf(x.next, U"nuir")) {
      joined = isOneOf(*x.prev, {U"u", U"i", U"eu", U"ou", U"ai", U"oi", U"ui"});
    }
    if (joined) join();
    if (x.next == U'r' && !isNonLetterChar(x.next2) && isOneOf(*x.prev, {U"u", U"i", U"eu", U"ou", U"ai", U"oi"}))
      join();
  }
  if (x.next == U's' && !joined) {
    if (isNonLetterChar(x.next2)) {
      if (isOneOf(*x.prev, {U"u", U"ou", U"eu", U"i", U"é", U"oi", U"ai"})) join();
    } else if (isOneOf(*x.prev, {U"u", U"i", U"ou", U"eu"})) {
      join();
    }
  }
}

void ruleNasal(const StepContext& x) {
  if (isOneOf(*x.prev, {U"a", U"o", U"i", U"y", U"ai", U"oi", U"ei", U"ia", U"io", U"u"})) {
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
  } else if (is(*x.prev, U"e")) {
    if (isVowelLetter(x.next)) return;
    join();
    if (graphemeCount > 1 && x.back2 == U'i') join();  // "ien", "iem"
  }
}

void ruleTZ(const StepContext& x) {
  if (!is(*x.prev, U"e")) return;
  joinAtWordEnd(x);
  if (graphemeCount > 1 && x.back2 == U'i') join();  // "iet", "iez"
}

// Silent final consonant groups: "ps", "ts", "rd".
void ruleSD(const StepContext& x) {
  if (!syl(x) || isVowelUnit(*x.prev) || isNonLetter(*x.prev)) return;
  if (x.isLast || isNonLetterChar(x.next)) join();
}

// An elided word ("l'", "qu'") begins the item or follows a non-letter unit.
bool isElision(const StepContext& x) {
  bool wordStart = graphemeCount == 1 || isNonLetter(graphemePieces[graphemeCount - 2]);
  return wordStart && isOneOf(*x.prev, {U"qu", U"l", U"c", U"d", U"t", U"s", U"m", U"n", U"j"});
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
  if (isOneOf(*x.prev, {U"o", U"a", U"e"})) join();
  else if (syl(x) && isOneOf(*x.prev, {U"u", U"ou"})) join();
}

// Rows are tried in order; the first whose trigger matches is the only one
// applied, even when its action then does nothing.
void applyFirstStage(const StepContext& x) {
  char32_t c = x.cur;
  const Text& prev = *x.prev;
  if (c == U'r' || c == U'l') ruleLiquid(x);
  else if (c == U'h') ruleH(x);
  else if (c == U'a' || c == U'o') ruleAO(x);
  else if (c == U'k') { if (is(prev, U"c")) join(); }
  else if (is(prev, U"q")) { if (c == U'u') join(); }
  else if (c == U'é' || c == U'è' || c == U'ê') { if (syl(x) && is(prev, U"i")) join(); }
  else if (c == U'u' || c == U'û' || c == U'ù') ruleU(x);
  else if (is(prev, U"g")) { if (c == U'n') join(); }
  else if (c == U'y') { if (isOneOf(prev, {U"o", U"a", U"e", U"u"})) join(); }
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
  if (x.prev->size() == 1 && (*x.prev)[0] == x.cur) join();
}

// l after "ai", "ei", "oui", "eu" + "i", "ou" + "i". Returns false when the
// step ends here.
bool applyL(const StepContext& x) {
  if (x.cur != U'l') return true;
  // Past the end of the item next is "", which is neither.
  bool nextClosed = !isVowelLetter(x.next) && x.next != U'l';
  if (syl(x)) {
    if (isOneOf(*x.prev, {U"ai", U"oui", U"ei"}) && nextClosed) join();  // "ail", "ouil", "eil"
    if (graphemeCount < 2) return false;
    if (is(*x.prev, U"i") && nextClosed && unitIs(graphemeCount - 2, {U"eu"})) mergeLastThree();  // "euil"
  } else {
    if (isOneOf(*x.prev, {U"ai", U"ei"}) && nextClosed) splitBeforeCurrent();  // "a", "il"
    if (graphemeCount < 2) return false;
    if (is(*x.prev, U"i") && nextClosed && unitIs(graphemeCount - 2, {U"ou", U"eu"})) join();  // "ou", "il"
  }
  return true;
}

// "gu", "gg", "ge" before the current unit, and the doubled l. Returns false
// when the step ends here.
bool applyGAndL(const StepContext& x) {
  if (graphemeCount <= 1) return true;
  foldInto(foldedUnit1, graphemePieces[graphemeCount - 1]);
  foldInto(foldedUnit2, graphemePieces[graphemeCount - 2]);
  const Text& u1 = foldedUnit1;
  const Text& u2 = foldedUnit2;
  if (is(u2, U"g")) {
    bool soft = startsWithSoftVowel(graphemePieces[graphemeCount]);
    if ((is(u1, U"u") && (soft || x.cur == U'a')) || (is(u1, U"g") && !soft) ||
        (is(u1, U"e") && isOneOf(x.cur, U"aoœ")))
      shiftJoin();
  }
  if (graphemeCount == 2) {
    if (!syl(x) && x.cur == U'l' && is(u1, U"l")) join();
    return false;
  }
  if (graphemeCount <= 2 || x.cur != U'l' || !is(u1, U"l")) return true;
  // A second l after a vowel group: "ill", "eill" or a split of the group.
  if (isOneOf(u2, {U"ei", U"i"})) mergeLastThree();
  else if (isOneOf(u2, {U"ai", U"oi", U"ui"})) splitTwoBack(1);
  else if (is(u2, U"oui")) splitTwoBack(2);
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
