// Pseudo-word generator: syllables drawn from the selected graphemes, then French spelling rewrites.
#include "analysis/pseudoword.h"
#include <cmath>
#include <initializer_list>
#include "analysis/charclass.h"
#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/random.h"

namespace {

bool isOneOf(const Text& s, std::initializer_list<const char32_t*> set) {
  for (const char32_t* item : set)
    if (s == item) return true;
  return false;
}

// Only the first character is tested against the set, and empty text gives false: "é" against
// "eié" is true.
bool beginsWithOneOf(const Text& s, const char32_t* firsts) {
  return !s.empty() && std::char_traits<char32_t>::find(firsts, std::char_traits<char32_t>::length(firsts), s[0]);
}

bool endsWith(const Text& s, const Text& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every non-overlapping occurrence, left to right, in one pass.
void replaceAll(Text& s, const Text& from, const Text& to) {
  Text out;
  size_t start = 0;
  // Each search starts past the previous match, so matches do not overlap: replacing "nn" with "n"
  // in "nnn" gives "n" + "n" = "nn".
  for (size_t at = s.find(from); at != Text::npos; at = s.find(from, start)) {
    out.append(s, start, at - start);
    out += to;
    start = at + from.size();
  }
  // With no occurrence found, s is left untouched.
  if (start == 0) return;
  out.append(s, start, Text::npos);
  s = out;
}

struct Rewrite {
  const char32_t* from;
  const char32_t* to;
};

// Rewrites run in list order, each on the output of the one before, so an earlier rewrite can make
// or remove a match for a later one.
void applyRewrites(Text& s, std::initializer_list<Rewrite> rewrites) {
  for (const Rewrite& r : rewrites) replaceAll(s, r.from, r.to);
}

// True when "ill" is the only consonant the first syllable could start with.
bool onlyIllSelected(const GraphemeSelection& s) {
  // Empty entries are skipped too, so a list holding only "ill" and "" counts, and so does an
  // empty list.
  for (int i = 0; i < s.selectedConsonantCount; ++i)
    if (s.selectedConsonants[i] != U"ill" && !s.selectedConsonants[i].empty()) return false;
  return true;
}

// A voiced and an unvoiced consonant never meet across the syllable boundary, and a
// consonant written with several letters is written once: "ach" + "a".
Text assimilate(const Text& c, const Text& p, const Text& v) {
  struct Pair {
    const char32_t* c;
    const char32_t* p;
  };
  // Pairs of drawn consonant and closing consonant of the inverted syllable for which the drawn
  // one becomes the closing one, whatever vowel follows.
  static const Pair always[] = {
      {U"d", U"t"},   {U"t", U"d"},   {U"p", U"b"},   {U"b", U"p"},   {U"k", U"g"},
      {U"f", U"v"},   {U"v", U"f"},   {U"v", U"ph"},  {U"ph", U"v"},  {U"s", U"z"},
      {U"z", U"s"},   {U"ch", U"j"},  {U"j", U"ch"},  {U"qu", U"g"},  {U"ge", U"j"},
      {U"ge", U"ch"}, {U"gu", U"c"},  {U"c", U"gu"},  {U"gu", U"k"},  {U"k", U"gu"},
      {U"qu", U"gu"}, {U"gu", U"qu"}};
  // Used only when the vowel does not begin softly: a drawn "c" after a closing "g", before "a",
  // becomes "g".
  static const Pair beforeHardVowel[] = {{U"c", U"g"}, {U"g", U"c"}, {U"g", U"q"}, {U"g", U"k"}};
  static const Pair beforeSoftVowel[] = {{U"g", U"ch"}, {U"g", U"j"}};
  auto matches = [&](const auto& pairs) {
    for (const Pair& pair : pairs)
      if (c == pair.c && p == pair.p) return true;
    return false;
  };
  bool soft = startsWithSoftVowel(v);
  Text out = c;
  if (matches(always) || (!soft && matches(beforeHardVowel)) || (soft && matches(beforeSoftVowel)))
    out = p;
  // When the consonant equals the closing one and that one is a multi-letter consonant or v, w, x
  // or h, it is dropped: a closing "ch" with a drawn "j" + "a" leaves no consonant. This also
  // happens when the drawn consonant already equalled the closing one.
  if (out == p && isOneOf(out, {U"ch", U"ph", U"v", U"gn", U"w", U"x", U"h", U"ge", U"gu", U"qu"}))
    out.clear();
  // A closing "il" followed by a drawn "ill" keeps only the "l".
  if (out == U"ill" && p == U"il") out = U"l";
  return out;
}

// The liquid drawn for this syllable; the other of the two stays empty.
void drawLiquids(const PseudoWordShape& shape, int k, Text& afterConsonant, Text& afterVowel) {
  afterConsonant.clear();
  afterVowel.clear();
  // k runs over 0..3. With both shapes, an even k puts the liquid after the consonant and an odd k
  // after the vowel, and k 0-1 give "l" while 2-3 give "r", so k = 3 gives an "r" after the vowel.
  // With one shape, k 0-1 put that shape's liquid after the consonant and 2-3 after the vowel.
  if (shape.complexSyllablesR && shape.complexSyllablesL) {
    Text& slot = k % 2 == 0 ? afterConsonant : afterVowel;
    slot = k < 2 ? U"l" : U"r";
    return;
  }
  Text& slot = k < 2 ? afterConsonant : afterVowel;
  slot = shape.complexSyllablesL ? U"l" : U"r";
}

void adjustSpelling(Text& c, Text& v, Text& afterConsonant, Text& afterVowel, bool first) {
  // ç before e, i or é becomes c; qu before u turns the vowel into "a"; gu before o, a, œ or u
  // becomes g; ge before e, i, ê or é becomes g.
  if (c == U"ç" && beginsWithOneOf(v, U"eié")) c = U"c";
  if (c == U"qu" && beginsWithOneOf(v, U"u")) v = U"a";
  if (c == U"gu" && beginsWithOneOf(v, U"oaœu")) c = U"g";
  if (c == U"ge" && (beginsWithOneOf(v, U"ei") || v == U"ê" || v == U"é")) c = U"g";
  // An "r" after the consonant is dropped after the listed consonants, single and doubled, and
  // after s in the first syllable.
  if (afterConsonant == U"r" &&
      (isOneOf(c, {U"ch", U"ç", U"ge", U"gn", U"gu", U"h", U"ill", U"j", U"l", U"m", U"n", U"qu",
                   U"r", U"w", U"x", U"y", U"z", U"ll", U"rr", U"ff", U"tt", U"ss", U"pp", U"mm",
                   U"nn"}) ||
       (first && c == U"s")))
    afterConsonant.clear();
  // An "l" after the consonant is kept only after b c f g k p s v, and not after v in the first
  // syllable.
  if (afterConsonant == U"l" &&
      (!isOneOf(c, {U"b", U"c", U"f", U"g", U"k", U"p", U"s", U"v"}) || (first && c == U"v")))
    afterConsonant.clear();
  // A vowel ending in n ("an", "ion", ...) takes no liquid after it, and "ei" and "ai" take no l.
  bool nasal = endsWith(v, U"n");
  if (afterVowel == U"l" && (nasal || v == U"ei" || v == U"ai")) afterVowel.clear();
  if (afterVowel == U"r" && nasal) afterVowel.clear();
}

// The inverted first syllable: vowel then consonant, without liquids.
Text closeInvertedSyllable(const PseudoWordShape& shape, const Text& c, Text v, Text& closingConsonant) {
  // é and ê become e before the closing consonant. gu and qu close as g and q, and from two
  // syllables on, gn closes as nothing and ge as g: "é" + "qu" gives "eq". closingConsonant is
  // read by the second syllable's assimilate.
  if (v == U"é" || v == U"ê") v = U"e";
  closingConsonant = c == U"gu" ? U"g" : c == U"qu" ? U"q" : c;
  if (shape.syllableCount >= 2) {
    if (closingConsonant == U"gn") closingConsonant.clear();
    if (closingConsonant == U"ge") closingConsonant = U"g";
  }
  return v + closingConsonant;
}

// The index of the drawn consonant or vowel among the selected ones.
int drawSelected(PseudoWordGenerator& g, bool vowel) {
  // Without one weight per grid cell the draw is uniform through pick. Otherwise each selected
  // label's weight is found through its grid cell, with vowels offset by consonantLabelCount, and
  // a label with no cell weighs 0.
  const GraphemeSelection& s = g.selection;
  int n = vowel ? s.selectedVowelCount : s.selectedConsonantCount;
  if (g.graphemeWeights.size() != static_cast<size_t>(gridCellCount)) return pick(g, n);
  std::vector<double> weights(static_cast<size_t>(n > 0 ? n : 0));
  for (int i = 0; i < n; ++i) {
    int cell = vowel ? consonantLabelCount + vowelIndex(s.selectedVowels[i]) : consonantIndex(s.selectedConsonants[i]);
    weights[i] = cell >= 0 ? g.graphemeWeights[cell] : 0.0;
  }
  return pickWeighted(g, weights);
}

// closingConsonant is set by an inverted first syllable and read by the second, so syllables are
// built in order. k is drawn only for complex shapes; the joined word then goes through
// rewriteWord and then markOpenE.
Text buildAttempt(PseudoWordGenerator& g, Text& closingConsonant) {
  const PseudoWordShape& shape = g.shape;
  bool complex = shape.complexSyllablesR || shape.complexSyllablesL;
  Text word;
  for (int i = 1; i <= shape.syllableCount; ++i) {
    Text c = drawConsonant(g, i);
    Text v = g.selection.selectedVowels[drawSelected(g, true)];
    int k = complex ? pick(g, 4) : 0;
    word += buildSyllable(shape, c, v, k, i, closingConsonant);
  }
  return markOpenE(rewriteWord(word, shape.doubledConsonants));
}

}  // namespace

// Call after any change to the flags or the shape: the lists drive the drawing, and
// possibleItemCount decides when recordLogatome empties the record.
void rebuildSelection(PseudoWordGenerator& g) {
  rebuildSelectionLists(g.selection);
  const PseudoWordShape& shape = g.shape;
  g.possibleItemCount =
      countPossibleItems(g.selection.consonantSelected, g.selection.vowelSelected, shape.syllableCount,
                         shape.complexSyllablesR, shape.complexSyllablesL, shape.invertedSyllables);
}

// Adds the mouse entropy value at pickCounter (slot 0 when the counter is out of range) to a
// randomInt draw from 1 to n and takes the remainder by n, moving a negative result back into
// 0..n-1. With n = 4, entropy 7 and draw 2: 9 % 4 = 1. An n of 0 or less gives 0.
int pick(PseudoWordGenerator& g, int n) {
  if (n <= 0) return 0;
  int slot = g.pickCounter >= 0 && g.pickCounter < mouseEntropySize ? g.pickCounter : 0;
  long long sum = static_cast<long long>(g.mouseEntropy[slot]) + randomInt(*g.random, 1, n);
  long long index = sum % n;
  return static_cast<int>(index < 0 ? index + n : index);
}

// Only positive weights count. When none is positive or the total is not finite, the pick is
// uniform; otherwise r is drawn between 0 and the total and walks the weights. Weights 1, 0, 3
// with r = 2.5: index 0 leaves r = 1.5, the zero is skipped, and 2 is returned.
int pickWeighted(PseudoWordGenerator& g, const std::vector<double>& weights) {
  double total = 0;
  for (double w : weights)
    if (w > 0) total += w;
  int n = static_cast<int>(weights.size());
  if (!(total > 0) || !std::isfinite(total)) return pick(g, n);
  double r = randomReal(*g.random, 0, total);
  int last = 0;
  for (int i = 0; i < n; ++i) {
    if (!(weights[i] > 0)) continue;
    if (r < weights[i]) return i;
    r -= weights[i];
    last = i;
  }
  // Rounding in the running subtraction can leave r just above the last weight.
  return last;
}

Text drawConsonant(PseudoWordGenerator& g, int syllable) {
  GraphemeSelection& s = g.selection;
  Text c = s.selectedConsonants[drawSelected(g, false)];
  // A first syllable of a non-inverted word may not open with "ill", so only then is the draw
  // repeated.
  if (syllable != 1 || c != U"ill" || g.shape.invertedSyllables) return c;
  // When "ill" and empty entries are all there is, "b" is written as the second list entry, the
  // count becomes 2 and b's flag is set.
  if (onlyIllSelected(s)) {
    s.selectedConsonants[1] = U"b";
    s.selectedConsonantCount = 2;
    s.consonantSelected[consonantIndex(U"b")] = 1;
  }
  bool weighted = g.graphemeWeights.size() == static_cast<size_t>(gridCellCount);
  // Redraws while the label is "ill" or empty: through drawSelected when there are weights, else
  // as a uniform real from 0 to the count cut to an index.
  while (c == U"ill" || c.empty())
    c = s.selectedConsonants[weighted ? drawSelected(g, false)
                                      : static_cast<int>(randomReal(*g.random, 0, s.selectedConsonantCount))];
  return c;
}

Text buildSyllable(const PseudoWordShape& shape, Text c, Text v, int k, int syllable, Text& closingConsonant) {
  bool invertedFirst = shape.invertedSyllables && syllable == 1;
  bool afterInverted = shape.invertedSyllables && syllable == 2;
  // The first syllable takes a single s in place of "ss".
  if (syllable == 1 && c == U"ss") c = U"s";
  // From the second syllable on, doubling turns "t" into "tt", except right after an inverted
  // syllable.
  if (syllable >= 2 && shape.doubledConsonants && !afterInverted &&
      isOneOf(c, {U"t", U"l", U"s", U"f", U"m", U"n", U"p", U"r"}))
    c += c;
  if (afterInverted && c == U"ss") c = U"s";
  if (invertedFirst && c == U"ill") c = U"il";
  // Assimilation runs after doubling and before the liquid checks, so adjustSpelling judges the
  // consonant that will be written.
  if (afterInverted) c = assimilate(c, closingConsonant, v);
  Text afterConsonant, afterVowel;
  if (shape.complexSyllablesR || shape.complexSyllablesL) drawLiquids(shape, k, afterConsonant, afterVowel);
  adjustSpelling(c, v, afterConsonant, afterVowel, syllable == 1);
  if (invertedFirst) return closeInvertedSyllable(shape, c, v, closingConsonant);
  Text s = c + afterConsonant + v + afterVowel;
  // é and ê before a liquid in the same syllable lose their accent: "b" + "é" + "r" gives "ber".
  applyRewrites(s, {{U"ér", U"er"}, {U"él", U"el"}, {U"êr", U"er"}, {U"êl", U"el"}});
  return s;
}

Text rewriteWord(const Text& word, bool doubledConsonants) {
  Text s = word;
  // With doubling on, a doubled consonant after l, n or r is undone ("ltt" gives "lt"), and é or ê
  // before one loses its accent ("étt" gives "ett").
  if (doubledConsonants)
    applyRewrites(s, {{U"ltt", U"lt"}, {U"lff", U"lf"}, {U"lrr", U"lr"}, {U"lmm", U"lm"},
                      {U"lnn", U"ln"}, {U"lpp", U"lp"}, {U"ntt", U"nt"}, {U"nff", U"nf"},
                      {U"nrr", U"nr"}, {U"nmm", U"nm"}, {U"nnn", U"nn"}, {U"npp", U"np"},
                      {U"nll", U"nl"}, {U"rtt", U"rt"}, {U"rff", U"rf"}, {U"rrr", U"rr"},
                      {U"rmm", U"rm"}, {U"rnn", U"rn"}, {U"rpp", U"rp"}, {U"rll", U"rl"},
                      {U"étt", U"ett"}, {U"éff", U"eff"}, {U"éll", U"ell"}, {U"érr", U"err"},
                      {U"émm", U"emm"}, {U"énn", U"enn"}, {U"épp", U"epp"}, {U"êtt", U"ett"},
                      {U"êff", U"eff"}, {U"êll", U"ell"}, {U"êrr", U"err"}, {U"êmm", U"emm"},
                      {U"ênn", U"enn"}, {U"êpp", U"epp"}, {U"llr", U"lr"}});
  // n before p or b becomes m ("anpa" gives "ampa"), and "nm" is cut to "n".
  applyRewrites(s, {{U"np", U"mp"}, {U"nb", U"mb"}, {U"nm", U"n"}});
  // Without doubling, any "nn" left at a syllable join is cut to one n.
  if (!doubledConsonants) replaceAll(s, U"nn", U"n");
  // Runs in every case and cleans the joins: "ss" next to n, l or r, a tripled l, "ii", and the
  // gu, ill and é spellings listed.
  applyRewrites(s, {{U"nss", U"ns"}, {U"lss", U"ls"}, {U"rss", U"rs"}, {U"ssr", U"sr"},
                    {U"ssl", U"sl"}, {U"éss", U"ess"}, {U"êss", U"ess"}, {U"lll", U"ll"},
                    {U"éil", U"eil"}, {U"êil", U"eil"}, {U"nill", U"ill"}, {U"ii", U"i"},
                    {U"guo", U"go"}, {U"gua", U"ga"}, {U"illia", U"illa"}, {U"illio", U"illo"},
                    {U"illie", U"ille"}});
  return s;
}

// A word ending in é, then a consonant (or a consonant group, or a consonant plus liquid), then e
// takes è in place of the é. "pébe" changes index size - 3 and gives "pèbe"; "pébre" changes index
// size - 4 and gives "pèbre". Short endings are tried first, and only the first match applies.
Text markOpenE(const Text& word) {
  static const char32_t* const shortEndings[] = {
      U"ébe", U"éce", U"éde", U"éfe", U"ége", U"éhe", U"éje", U"éke", U"éle", U"éme",
      U"éne", U"épe", U"ére", U"ése", U"éte", U"éve", U"éwe", U"éxe", U"éye", U"éze"};
  static const char32_t* const longEndings[] = {
      U"éche", U"égue", U"égne", U"éphe", U"éque", U"ébre", U"éble", U"écle",
      U"écre", U"édre", U"édle", U"éfre", U"éfle", U"égre", U"égle", U"ékre",
      U"ékle", U"épre", U"ésre", U"étre", U"étle", U"évre", U"évle"};
  Text s = word;
  for (const char32_t* ending : shortEndings)
    if (endsWith(s, ending)) {
      s[s.size() - 3] = U'è';
      return s;
    }
  for (const char32_t* ending : longEndings)
    if (endsWith(s, ending)) {
      s[s.size() - 4] = U'è';
      return s;
    }
  return s;
}

Text generatePseudoWord(PseudoWordGenerator& g) {
  // An empty list leaves nothing to draw, so an empty text is returned. Otherwise up to
  // pseudoWordAttempts words are built and the first one not in the record is kept; if every
  // attempt is recent, the last one is returned. Recording is left to recordLogatome.
  if (g.selection.selectedConsonantCount <= 0 || g.selection.selectedVowelCount <= 0) return Text();
  Text closingConsonant;
  Text word;
  for (int attempt = 0; attempt < pseudoWordAttempts; ++attempt) {
    word = buildAttempt(g, closingConsonant);
    if (!isRecentLogatome(g, word)) break;
  }
  return word;
}

bool isRecentLogatome(const PseudoWordGenerator& g, const Text& word) {
  // Only the first recentLogatomeCount entries are live; later slots hold cleared or stale text,
  // and a negative count means none.
  size_t live = g.recentLogatomeCount > 0 ? static_cast<size_t>(g.recentLogatomeCount) : 0;
  for (size_t i = 0; i < live && i < g.recentLogatomes.size(); ++i)
    if (g.recentLogatomes[i] == word) return true;
  return false;
}

// Appends at index recentLogatomeCount, growing the vector only when it is full, so slots kept by
// a clear are reused.
void recordLogatome(PseudoWordGenerator& g, const Text& word) {
  if (g.recentLogatomeCount < 0) g.recentLogatomeCount = 0;
  size_t slot = static_cast<size_t>(g.recentLogatomeCount);
  if (slot >= g.recentLogatomes.size()) g.recentLogatomes.resize(slot + 1);
  g.recentLogatomes[slot] = word;
  ++g.recentLogatomeCount;
  // Once every possible pseudo-word has come, start afresh; a count that fell below
  // the record (selection changed mid-series) empties it too.
  if (g.possibleItemCount > 0 && g.recentLogatomeCount >= g.possibleItemCount)
    clearLogatomeRecord(g, static_cast<int>(g.recentLogatomes.size()));
}

void clearLogatomeRecord(PseudoWordGenerator& g, int entries) {
  // Keeps `entries` empty slots so that later records reuse them without growing; with the count
  // at 0, none of them is live.
  g.recentLogatomes.assign(entries > 0 ? static_cast<size_t>(entries) : 0, Text());
  g.recentLogatomeCount = 0;
}
