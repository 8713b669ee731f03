// The pseudo-word generator: syllable shapes, spelling rewrites, repeat record, seeding.
#include <set>
#include <string>
#include <vector>
#include "generatorfixture.h"

namespace {

// Failures print as readable UTF-8 instead of char32_t strings.
std::string utf8(const Text& t) { return toUtf8(t); }

// Every word the generator makes over many seeds (the draws decide among them).
std::set<Text> wordsOver(PseudoWordGenerator& gen, int seeds) {
  std::set<Text> words;
  // Seeds 0 to seeds-1 each yield one word, and the set drops duplicates. With enough seeds the
  // result is every word the selection and shapes can reach. The loop itself records nothing.
  for (int s = 0; s < seeds; ++s) {
    gen.random->seed(static_cast<uint32_t>(s));
    words.insert(generatePseudoWord(gen));
  }
  return words;
}

}  // namespace

// With one consonant and one vowel every draw gives index 0, so the result is fixed.
TEST_F(GeneratorTest, OneConsonantOneVowel) {
  struct Case {
    const char32_t* consonant;
    const char32_t* vowel;
    Shapes shapes;
    const char32_t* expected;
  };
  // Worked examples: t + a doubled over two syllables is "tatta", and three syllables add "tta"
  // again for "tattatta". ge + i gives "gi" and gu + a gives "ga", so the spelling helpers are
  // dropped where the vowel does not need them. "ill" inverted gives "ail" at the end of a word
  // and "ailla" before another syllable.
  const Case cases[] = {
      {U"b", U"a", {.syllables = 2}, U"baba"},
      {U"t", U"a", {.syllables = 2, .doubled = true}, U"tatta"},
      {U"t", U"a", {.syllables = 3, .doubled = true}, U"tattatta"},
      {U"t", U"a", {.syllables = 2, .inverted = true}, U"atta"},
      {U"t", U"a", {.syllables = 2, .inverted = true, .doubled = true}, U"atta"},
      {U"d", U"a", {.syllables = 2, .inverted = true}, U"adda"},
      {U"ch", U"a", {.syllables = 2, .inverted = true}, U"acha"},
      {U"gn", U"a", {.syllables = 2, .inverted = true}, U"agna"},
      {U"gn", U"a", {.syllables = 1, .inverted = true}, U"agn"},
      {U"ge", U"a", {.syllables = 1, .inverted = true}, U"age"},
      {U"ge", U"a", {.syllables = 2, .inverted = true}, U"aggea"},
      {U"ss", U"a", {.syllables = 2}, U"sassa"},
      {U"n", U"a", {.syllables = 2, .doubled = true}, U"nanna"},
      {U"n", U"a", {.syllables = 2}, U"nana"},
      {U"ç", U"e", {.syllables = 1}, U"ce"},
      {U"qu", U"u", {.syllables = 1}, U"qua"},
      {U"gu", U"a", {.syllables = 1}, U"ga"},
      {U"ge", U"i", {.syllables = 1}, U"gi"},
      {U"ge", U"a", {.syllables = 1}, U"gea"},
      {U"ill", U"a", {.syllables = 1, .inverted = true}, U"ail"},
      {U"ill", U"a", {.syllables = 2, .inverted = true}, U"ailla"},
      {U"t", U"é", {.syllables = 1, .inverted = true}, U"et"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh generator, so shapes, selection and repeat record from the
    // previous case cannot leak in.
    resetGenerator();
    use(c.shapes, {c.consonant}, {c.vowel});
    // Three seeds must give the same word, since every draw has only one choice.
    for (int s = 0; s < 3; ++s) {
      seed(static_cast<uint32_t>(s));
      EXPECT_EQ(utf8(next()), utf8(c.expected))
          << utf8(c.consonant) << " + " << utf8(c.vowel);
    }
  }
}

// The liquid draw k decides where the r or l goes; each syllable carries only its own.
TEST_F(GeneratorTest, ComplexSyllableLiquids) {
  struct Case {
    const char32_t* consonant;
    const char32_t* vowel;
    bool r, l;
    int k;
    const char32_t* expected;
  };
  // The table gives this mapping. With r only, k of 0 or 1 puts the r after the consonant ("bra")
  // and k of 2 or 3 after the vowel ("bar"). With both liquids, k of 0 to 3 gives bla, bal, bra,
  // bar. The vowels "an" and "ai" take no liquid, and in a first syllable s drops its r while v
  // and t drop their l.
  const Case cases[] = {
      {U"b", U"a", true, false, 0, U"bra"}, {U"b", U"a", true, false, 1, U"bra"},
      {U"b", U"a", true, false, 2, U"bar"}, {U"b", U"a", true, false, 3, U"bar"},
      {U"p", U"é", true, false, 2, U"per"}, {U"p", U"ê", false, true, 2, U"pel"},
      {U"m", U"an", true, false, 0, U"man"}, {U"m", U"an", true, false, 2, U"man"},
      {U"b", U"a", true, true, 0, U"bla"},  {U"b", U"a", true, true, 1, U"bal"},
      {U"b", U"a", true, true, 2, U"bra"},  {U"b", U"a", true, true, 3, U"bar"},
      {U"b", U"ai", false, true, 2, U"bai"}, {U"s", U"a", true, false, 0, U"sa"},
      {U"v", U"a", false, true, 0, U"va"},  {U"t", U"a", false, true, 0, U"ta"},
  };
  for (const Case& c : cases) {
    // n is 1 here, the first syllable. k is passed directly instead of being drawn.
    setShapes({.syllables = 1, .complexR = c.r, .complexL = c.l});
    Text closing;
    EXPECT_EQ(utf8(syllable(c.consonant, c.vowel, c.k, 1, closing)), utf8(c.expected))
        << utf8(c.consonant) << utf8(c.vowel) << " k=" << c.k;
  }
  // A later syllable keeps the r after s and the l after v, which a first one drops.
  setShapes({.syllables = 2, .complexR = true, .complexL = true});
  Text closing;
  EXPECT_EQ(utf8(syllable(U"s", U"a", 2, 2, closing)), "sra");
  EXPECT_EQ(utf8(syllable(U"v", U"a", 0, 2, closing)), "vla");
}

TEST_F(GeneratorTest, LarllaBecomesLarla) {
  setShapes({.syllables = 2, .doubled = true, .complexR = true});
  Text closing;
  // k = 3 puts the r after the vowel in the first syllable. The doubled shape then gives "lla" in
  // the second, and the joined "larlla" is rewritten.
  Text first = syllable(U"l", U"a", 3, 1, closing);
  Text second = syllable(U"l", U"a", 0, 2, closing);
  EXPECT_EQ(utf8(first), "lar");
  EXPECT_EQ(utf8(second), "lla");
  EXPECT_EQ(utf8(rewriteWord(first + second, true)), "larla");

  use({.syllables = 2, .doubled = true, .complexR = true}, {U"l"}, {U"a"});
  // Two hundred seeds reach only these four words. None keeps the "rll" cluster.
  std::set<Text> expected = {U"lalla", U"lallar", U"larla", U"larlar"};
  EXPECT_EQ(wordsOver(gen, 200), expected);
}

TEST_F(GeneratorTest, OpenEBeforeFinalMuteE) {
  // The é before the consonant(s) of a final mute e becomes è. "tété" ends in é, not e, so it
  // stays, and "te" has no é to change.
  EXPECT_EQ(utf8(markOpenE(U"téte")), "tète");
  EXPECT_EQ(utf8(markOpenE(U"bapéche")), "bapèche");
  EXPECT_EQ(utf8(markOpenE(U"tébre")), "tèbre");
  EXPECT_EQ(utf8(markOpenE(U"tété")), "tété");
  EXPECT_EQ(utf8(markOpenE(U"éte")), "ète");
  EXPECT_EQ(utf8(markOpenE(U"te")), "te");

  use({.syllables = 2}, {U"t"}, {U"é", U"e"});
  // Two vowels over two syllables give four words. Only "téte" is altered, coming out as "tète".
  std::set<Text> expected = {U"tété", U"tète", U"teté", U"tete"};
  EXPECT_EQ(wordsOver(gen, 200), expected);
}

// Each rewrite is one left-to-right pass; the list is not run again.
TEST_F(GeneratorTest, WholeWordRewrites) {
  struct Case {
    bool doubled;
    const char32_t* in;
    const char32_t* out;
  };
  // From the cases: n before p or b becomes m, and n before m is dropped. é before a doubled
  // consonant loses its accent ("bétta" to "betta"), and "guo" loses its u. "nnnn" becomes "nnn"
  // when doubling is on and "nn" when it is off.
  const Case cases[] = {
      {true, U"nnnn", U"nnn"},     {false, U"nnnn", U"nn"},      {false, U"tanpa", U"tampa"},
      {false, U"tanba", U"tamba"}, {false, U"tanma", U"tana"},   {true, U"nanna", U"nanna"},
      {true, U"tarlla", U"tarla"}, {true, U"bétta", U"betta"},   {false, U"balssa", U"balsa"},
      {false, U"bailla", U"bailla"}, {false, U"anillia", U"ailla"},
      {false, U"guoguo", U"gogo"}, {false, U"bii", U"bi"},      {true, U"lllr", U"llr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8(rewriteWord(c.in, c.doubled)), utf8(c.out)) << utf8(c.in);
  }
}

// The second syllable after an inverted first one takes the closing consonant's voice.
TEST_F(GeneratorTest, AssimilationAfterInvertedSyllable) {
  struct Case {
    const char32_t* closing;
    const char32_t* consonant;
    const char32_t* vowel;
    const char32_t* expected;
  };
  const Case cases[] = {
      {U"d", U"t", U"a", U"da"}, {U"t", U"d", U"a", U"ta"}, {U"j", U"g", U"i", U"ji"},
      {U"j", U"g", U"a", U"ga"}, {U"c", U"g", U"a", U"ca"}, {U"c", U"g", U"e", U"ge"},
      {U"q", U"g", U"o", U"qo"}, {U"il", U"ill", U"a", U"la"}, {U"v", U"f", U"a", U"a"},
      {U"ch", U"ch", U"a", U"a"}, {U"g", U"gu", U"a", U"ga"}, {U"t", U"ss", U"a", U"sa"},
      {U"t", U"t", U"a", U"ta"},
  };
  // Doubling is on for every case here, which is why "t" after "t" still gives "ta".
  setShapes({.syllables = 2, .inverted = true, .doubled = true});
  for (const Case& c : cases) {
    // A fresh copy for each case, since the closing consonant is passed by reference to
    // buildSyllable.
    Text closing = c.closing;
    // Examples: d then t gives "da" and t then d gives "ta", while v then f and ch then ch leave a
    // bare vowel.
    EXPECT_EQ(utf8(syllable(c.consonant, c.vowel, 0, 2, closing)), utf8(c.expected))
        << utf8(c.closing) << " + " << utf8(c.consonant) << utf8(c.vowel);
  }
}

TEST_F(GeneratorTest, IllAloneAddsB) {
  // With "ill" as the only consonant, rebuilding adds b to the flags and the list. The words come
  // out as "baba" and "bailla".
  use({.syllables = 2}, {U"ill"}, {U"a"});
  std::set<Text> words = wordsOver(gen, 100);
  EXPECT_EQ(gen.selection.selectedConsonantCount, 2);
  EXPECT_EQ(gen.selection.selectedConsonants[1], U"b");
  EXPECT_EQ(gen.selection.consonantSelected[consonantIndex(U"b")], 1);
  std::set<Text> expected = {U"baba", U"bailla"};
  EXPECT_EQ(words, expected);
}

TEST_F(GeneratorTest, IllNeverStartsAWord) {
  // With t selected as well, no b is added. One syllable can then only be "ta".
  use({.syllables = 1}, {U"ill", U"t"}, {U"a"});
  std::set<Text> expected = {U"ta"};
  EXPECT_EQ(wordsOver(gen, 100), expected);
  EXPECT_EQ(gen.selection.selectedConsonantCount, 2);
  EXPECT_EQ(gen.selection.consonantSelected[consonantIndex(U"b")], 0);
}

TEST_F(GeneratorTest, PickStaysInRangeAndCoversIt) {
  // The tested values of mouseEntropy[0] include 0 and one near the top of int. For each value and
  // each n, 400 draws must stay in [0, n) and hit every value.
  for (int entropy : {0, 20, 1913, 2147483000}) {
    gen.mouseEntropy[0] = entropy;
    for (int n : {1, 4, 7}) {
      std::set<int> seen;
      for (int i = 0; i < 400; ++i) {
        int p = pick(gen, n);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, n);
        seen.insert(p);
      }
      EXPECT_EQ(static_cast<int>(seen.size()), n) << "entropy " << entropy << " n " << n;
    }
  }
  // An empty range gives 0 rather than failing.
  EXPECT_EQ(pick(gen, 0), 0);
  // A large pickCounter must still give a result in range.
  gen.pickCounter = 999;
  EXPECT_LT(pick(gen, 3), 3);
}

TEST_F(GeneratorTest, EmptySelectionMakesNothing) {
  // One side of the selection is empty, so the generator returns an empty word.
  use({.syllables = 2}, {U"b"}, {});
  EXPECT_EQ(next(), U"");
  use({.syllables = 2}, {}, {U"a"});
  EXPECT_EQ(next(), U"");
}

TEST_F(GeneratorTest, AvoidsRecordedWordsUntilEveryOneCame) {
  use({.syllables = 2}, {U"b", U"d"}, {U"a", U"i"});
  // 2 consonants by 2 vowels over two syllables gives 16.
  ASSERT_EQ(gen.possibleItemCount, 16);
  std::set<Text> round;
  for (int i = 0; i < 16; ++i) {
    // Each word is recorded as it comes, so none of the 16 may repeat. The sixteenth record
    // reaches the possible count and empties the record, leaving 0.
    Text w = next();
    EXPECT_TRUE(round.insert(w).second) << "repeat " << utf8(w) << " at " << i;
    recordLogatome(gen, w);
  }
  EXPECT_EQ(round.size(), 16u);
  EXPECT_EQ(gen.recentLogatomeCount, 0);
}

TEST_F(GeneratorTest, AcceptsARepeatAfterEveryAttempt) {
  // Only "baba" can be made and it is already recorded. The generator still returns it instead of
  // an empty word.
  use({.syllables = 2}, {U"b"}, {U"a"});
  recordLogatome(gen, U"baba");
  EXPECT_EQ(utf8(next()), "baba");
}

TEST_F(GeneratorTest, RecordEmptiedAfterPossibleItemCount) {
  gen.possibleItemCount = 3;
  clearLogatomeRecord(gen, 11);
  std::vector<int> counts;
  // With a count of 3, the record empties each time it reaches 3, giving 1, 2, 0 in turn. After
  // ten records only the tenth word ('a'+10) remains. The ninth word was removed when the record
  // emptied at the ninth record.
  for (int i = 1; i <= 10; ++i) {
    recordLogatome(gen, Text(1, U'a' + i));
    counts.push_back(gen.recentLogatomeCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
  EXPECT_TRUE(isRecentLogatome(gen, Text(1, U'a' + 10)));
  EXPECT_FALSE(isRecentLogatome(gen, Text(1, U'a' + 9)));
}

// A count of 0 or less never empties the record; it grows past its first size.
TEST_F(GeneratorTest, RecordNeverEmptiedWithoutAPositiveCount) {
  for (int count : {0, -2}) {
    gen.possibleItemCount = count;
    clearLogatomeRecord(gen, 21);
    // Each word is 'a' followed by its own code point from 0x100 up, so all 600 are distinct.
    for (int i = 0; i < 600; ++i) recordLogatome(gen, Text(1, U'a') + Text(1, static_cast<char32_t>(0x100 + i)));
    EXPECT_EQ(gen.recentLogatomeCount, 600);
    EXPECT_GE(gen.recentLogatomes.size(), 600u);
    EXPECT_TRUE(isRecentLogatome(gen, Text(1, U'a') + Text(1, static_cast<char32_t>(0x100))));
  }
}

// A selection shrunk mid-series leaves more recorded words than it allows: start afresh.
TEST_F(GeneratorTest, RecordEmptiedWhenCountFallsBelowIt) {
  gen.possibleItemCount = 100;
  for (int i = 0; i < 10; ++i) recordLogatome(gen, Text(1, U'a' + i));
  gen.possibleItemCount = 4;
  // Ten recorded words against a count of 4 empty the record on this next record.
  recordLogatome(gen, U"z");
  EXPECT_EQ(gen.recentLogatomeCount, 0);
}

TEST_F(GeneratorTest, SameSeedSameList) {
  use({.syllables = 3, .inverted = true, .doubled = true, .complexR = true, .complexL = true},
      {U"b", U"ch", U"gu", U"ill", U"qu", U"s", U"t"}, {U"a", U"é", U"ien", U"ou"});
  auto listFor = [this](uint32_t s) {
    seed(s);
    // Each run clears the record too, so seed and record start alike and the two runs with seed 77
    // must match word for word.
    clearLogatomeRecord(gen, 21);
    std::vector<Text> words;
    for (int i = 0; i < 40; ++i) {
      words.push_back(next());
      recordLogatome(gen, words.back());
    }
    return words;
  };
  std::vector<Text> first = listFor(77);
  EXPECT_EQ(listFor(77), first);
  EXPECT_NE(listFor(78), first);
}

// Draws in proportion to the weights; a weight of 0 or less is never drawn, and weights
// that sum to nothing fall back to the even draw.
TEST_F(GeneratorTest, PickWeightedFollowsTheWeights) {
  // The positive weights sum to 4, so index 2 should come about 3/4 = 0.75 of the time. Indexes 1
  // and 3 never come.
  const std::vector<double> weights = {1, 0, 3, -2};
  int counts[4] = {};
  const int draws = 8000;
  for (int i = 0; i < draws; ++i) {
    int p = pickWeighted(gen, weights);
    ASSERT_GE(p, 0);
    ASSERT_LT(p, 4);
    counts[p]++;
  }
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[3], 0);
  EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.03);

  std::set<int> seen;
  // No positive weight at all falls back to the even draw, which must reach all three indexes.
  for (int i = 0; i < 200; ++i) seen.insert(pickWeighted(gen, {0, 0, -1}));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(pickWeighted(gen, {}), 0);
}

TEST_F(GeneratorTest, GraphemeWeightsSteerTheDraw) {
  use({.syllables = 1}, {U"b", U"d"}, {U"a", U"o"});
  auto wordsWith = [this](uint32_t s, std::vector<double> weights) {
    // The weights are indexed consonants first, then vowels offset by consonantLabelCount. Only a
    // vector of exactly gridCellCount entries is used.
    gen.graphemeWeights = std::move(weights);
    seed(s);
    clearLogatomeRecord(gen, 21);
    std::vector<Text> words;
    for (int i = 0; i < 200; ++i) words.push_back(next());
    return words;
  };
  // Any size but one weight per grid cell is the even draw, draw for draw.
  std::vector<Text> even = wordsWith(5, {});
  // A wrong size gives the even draw, so with seed 5 the list is identical to the one with no
  // weights.
  EXPECT_EQ(wordsWith(5, {2.0, 1.0}), even);

  std::vector<double> weights(gridCellCount, 1.0);
  // b has weight 0, so every word starts with d. a against o weighs 9 to 1, so about 0.9 of the
  // words should be "da".
  weights[consonantIndex(U"b")] = 0;
  weights[consonantLabelCount + vowelIndex(U"a")] = 9;
  int withA = 0;
  for (const Text& w : wordsWith(5, weights)) {
    EXPECT_EQ(w[0], U'd') << utf8(w);
    withA += w == U"da";
  }
  EXPECT_NEAR(withA / 200.0, 0.9, 0.07);
}
