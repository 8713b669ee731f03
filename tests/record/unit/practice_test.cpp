// Targeted practice: the grapheme weights of a review series and the misread items of the last series.
#include <gtest/gtest.h>

#include <set>

#include "analysis/pseudoword.h"
#include "fixture.h"
#include "record/exchange.h"

namespace {

const GraphemeWeight& weightOf(const PracticeWeights& w, const std::string& grapheme) {
  for (const GraphemeWeight& g : w.graphemes)
    if (g.grapheme == grapheme) return g;
  static GraphemeWeight none;
  ADD_FAILURE() << "no weight for " << grapheme;
  return none;
}

std::vector<PracticeReading> repeat(const char* graphemes, int ms, bool correct, int times) {
  return std::vector<PracticeReading>(times, PracticeReading{graphemes, ms, correct});
}

std::vector<PracticeReading> joined(std::initializer_list<std::vector<PracticeReading>> parts) {
  std::vector<PracticeReading> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Worked out by hand. Twelve readings at 1 s, four at 6 s: the third quartile
// (index 11.25 of the 16 sorted times) is 2.25 s, and the 6-second graphemes
// stand above it.
TEST(PracticeWeights, ErrorRatesWithTheFloorAndSlowGraphemesAtHalfAnError) {
  std::vector<PracticeReading> readings = joined({
      repeat("ch a", 1000, false, 3),  // ch always misread
      repeat("t a", 1000, true, 9),    // t always read well
      repeat("p o", 6000, true, 2),    // p read well, but slowly
      repeat("G u", 6000, false, 1),   // g slow, once misread, once not (case folded)
      repeat("g u", 6000, true, 1),
  });
  PracticeWeights w = practiceWeightsOf(readings);
  EXPECT_FALSE(w.even);
  EXPECT_EQ(w.readings, 16);
  ASSERT_EQ(w.graphemes.size(), 7u);
  EXPECT_EQ(w.graphemes.front().grapheme, "ch");  // heaviest first
  EXPECT_DOUBLE_EQ(weightOf(w, "ch").weight, 1.0);
  EXPECT_FALSE(weightOf(w, "ch").slow);
  EXPECT_DOUBLE_EQ(weightOf(w, "a").weight, 0.25);  // 3 misread of 12
  EXPECT_DOUBLE_EQ(weightOf(w, "t").errorRate, 0);
  EXPECT_DOUBLE_EQ(weightOf(w, "t").weight, practiceFloorWeight);
  EXPECT_TRUE(weightOf(w, "p").slow);
  EXPECT_DOUBLE_EQ(weightOf(w, "p").weight, 0.5);   // two correct readings at half an error each
  EXPECT_EQ(weightOf(w, "g").items, 2);
  EXPECT_DOUBLE_EQ(weightOf(w, "g").weight, 0.75);  // (1 + 0.5) / 2
  for (size_t i = 1; i < w.graphemes.size(); i++) EXPECT_GE(w.graphemes[i - 1].weight, w.graphemes[i].weight);

  // The draw's view: found whatever the case, the floor for a grapheme never met.
  EXPECT_DOUBLE_EQ(practiceWeightOf(w, "CH"), 1.0);
  EXPECT_DOUBLE_EQ(practiceWeightOf(w, "ou"), practiceFloorWeight);
}

// In "défilé de mots" a reading time is the exposure: one or two milliseconds
// of jitter made a grapheme never misread "slow". Slowness compares times
// within one mode, and only in modes where the reader sets the pace.
TEST(PracticeWeights, SlownessIgnoresTheScrollingModeAndComparesWithinOneMode) {
  auto inMode = [](std::vector<PracticeReading> readings, int mode) {
    for (PracticeReading& r : readings) r.mode = mode;
    return readings;
  };
  PracticeWeights w = practiceWeightsOf(joined({
      inMode(repeat("ch a", 1501, false, 2), 0),
      inMode(repeat("b a", 1501, true, 6), 0),
      inMode(repeat("d i", 1502, true, 2), 0),   // 1 ms longer, never misread
      inMode(repeat("t a", 1000, true, 9), 1),   // flash: quick
      inMode(repeat("p o", 6000, true, 3), 4),   // letter by letter: slow, as every reading there
  }));
  EXPECT_FALSE(weightOf(w, "d").slow);
  EXPECT_DOUBLE_EQ(weightOf(w, "d").weight, practiceFloorWeight);
  EXPECT_FALSE(weightOf(w, "p").slow);  // as slow as that mode's other readings: none is slower
  EXPECT_DOUBLE_EQ(weightOf(w, "p").weight, practiceFloorWeight);
  EXPECT_DOUBLE_EQ(weightOf(w, "ch").weight, 1.0);
  // Within one paced mode the slow still stand out.
  w = practiceWeightsOf(joined({inMode(repeat("ch a", 1000, false, 1), 4), inMode(repeat("t a", 1000, true, 6), 4),
                                inMode(repeat("p o", 6000, true, 2), 4), inMode(repeat("p o", 500, true, 8), 1)}));
  EXPECT_TRUE(weightOf(w, "p").slow);
  EXPECT_DOUBLE_EQ(weightOf(w, "p").weight, 0.1);  // 2 of 10 correct readings at half an error: 0.1
}

TEST(PracticeWeights, NothingMisreadOrNothingReadGivesAnEvenDraw) {
  // Slow readings but no error: still an even draw.
  for (const auto& readings : {joined({repeat("ch a", 1000, true, 5), repeat("p o", 9000, true, 2)}),
                               std::vector<PracticeReading>{}}) {
    PracticeWeights w = practiceWeightsOf(readings);
    EXPECT_TRUE(w.even);
    for (const GraphemeWeight& g : w.graphemes) EXPECT_DOUBLE_EQ(g.weight, 1.0) << g.grapheme;
    EXPECT_DOUBLE_EQ(practiceWeightOf(w, "p"), 1.0);
    EXPECT_DOUBLE_EQ(practiceWeightOf(w, "ou"), 1.0);
  }
  // Every reading as long: none is slow, so the well-read keep the floor.
  PracticeWeights w = practiceWeightsOf(joined({repeat("ch a", 2000, false, 1), repeat("t i", 2000, true, 7)}));
  EXPECT_FALSE(weightOf(w, "t").slow);
  EXPECT_DOUBLE_EQ(weightOf(w, "t").weight, practiceFloorWeight);
}

TEST(PracticeRecord, WeightsComeFromTheLastTenSeriesAndErrorsFromTheLastOne) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa"), tom = recordAddLearner(r, "Tom");
  EXPECT_TRUE(recordPracticeWeights(r, lea).even);  // an empty record
  EXPECT_TRUE(recordLastSeriesErrors(r, lea).empty());
  // The oldest of eleven series holds the only "ou" read wrong: it is too old to count.
  addSeries(r, lea, 1, "logatomes", "fou:1000:0|pa:1000:1");
  for (int i = 0; i < 9; i++) addSeries(r, lea, 1, "logatomes", "pa:1000:1|ti:1000:1");
  long long last = addSeries(r, lea, 1, "animaux.txt", "chat:1000:0|rat:1000:1|chien:1000:0|loup:1000:0");
  // Going back to "loup" and reading it well replaces its row: no longer an error.
  ASSERT_TRUE(recordWriteItem(r, last, RecordItem{4, "loup", "", 900, true, 1, 0, -1}));
  addSeries(r, tom, 1, "logatomes", "vu:1000:0");  // another learner's series changes nothing
  PracticeWeights w = recordPracticeWeights(r, lea);
  EXPECT_FALSE(w.even);
  EXPECT_EQ(w.readings, 9 * 2 + 4);
  EXPECT_DOUBLE_EQ(weightOf(w, "ch").weight, 1.0);
  EXPECT_DOUBLE_EQ(practiceWeightOf(w, "ou"), practiceFloorWeight);
  EXPECT_EQ(recordLastSeriesErrors(r, lea), (std::vector<std::string>{"chat", "chien"}));
  EXPECT_EQ(recordLastSeriesErrors(r, tom), (std::vector<std::string>{"vu"}));
  recordClose(r);
}

// Review and misread-item series are named as such in the record and in a CSV round trip.
TEST(PracticeRecord, PracticeSeriesKeepTheirSourceName) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  for (const char* practice : {reviewSource, errorsSource}) {
    SeriesSetup setup;
    setup.practice = practice;
    long long id = recordBeginSeries(r, lea, setup);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(recordWriteItem(r, id, RecordItem{1, "pato", "", 900, true, 0, 0, -1}));
    RecordSeries s = recordSeriesById(r, id);
    EXPECT_EQ(recordSourceName(s.setup), practice);
    EXPECT_FALSE(s.setup.fromList);
    SeriesSetup back;
    ASSERT_TRUE(recordLastSetup(r, lea, back));
    EXPECT_FALSE(back.fromList);  // nothing to reload when the learner comes back
  }
  EXPECT_EQ(recordSourcesOf(r, lea), (std::vector<std::string>{errorsSource, reviewSource}));
  recordClose(r);
}

}  // namespace

namespace {

// A finished series of the learner with this set-up and these items ("text:1|0").
void addReadSeries(Record& r, long long learnerId, const std::string& selection, const std::string& items) {
  SeriesSetup setup;
  setup.syllables = 2;
  setup.selection = selection;
  setup.toggles = "0000";
  long long series = recordBeginSeries(r, learnerId, setup);
  int number = 0;
  for (size_t start = 0; start < items.size();) {
    size_t bar = items.find('|', start);
    if (bar == std::string::npos) bar = items.size();
    std::string entry = items.substr(start, bar - start);
    recordWriteItem(r, series, RecordItem{++number, entry.substr(0, entry.find(':')), "", 1000, entry.back() == '1', 0, 0, -1});
    start = bar + 1;
  }
  recordFinishSeries(r, series, SeriesResults{number, 0, 1000 * number, 0});
}

// Every pseudo-word of these syllables the generator can make from these
// graphemes with no shape toggled: each drawn word must be one of them.
std::set<std::string> everyPseudoWord(const std::vector<const char32_t*>& consonants,
                                      const std::vector<const char32_t*>& vowels, int syllables) {
  PseudoWordShape shape;
  shape.syllableCount = syllables;
  std::vector<Text> joined = {Text()};
  for (int syllable = 1; syllable <= syllables; syllable++) {
    std::vector<Text> longer;
    for (const Text& start : joined)
      for (const char32_t* c : consonants)
        for (const char32_t* v : vowels) {
          Text closing;  // only an inverted first syllable sets it
          longer.push_back(start + buildSyllable(shape, c, v, 0, syllable, closing));
        }
    joined.swap(longer);
  }
  std::set<std::string> words;
  for (const Text& word : joined) words.insert(toUtf8(markOpenE(rewriteWord(word, false))));
  return words;
}

double shareHolding(const std::vector<std::string>& words, const std::string& grapheme) {
  int holding = 0;
  for (const std::string& w : words) holding += w.find(grapheme) != std::string::npos ? 1 : 0;
  return (double)holding / (double)words.size();
}

// Léa always misreads "ch" and reads every other consonant well; Tom, with the
// same grid, misreads nothing. Over 1,000 review words, "ch" comes in far more
// of Léa's words than an even draw gives, and every word is the generator's own.
TEST(PracticeDraw, TheWeakestGraphemeComesWellAboveTheEvenDrawInValidPseudoWords) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  const std::string grid = "b,c,ch,d,f,g,l,m,n,p,r,s,t,v|a,i,o,ou";
  long long lea = recordAddLearner(r, "Léa"), tom = recordAddLearner(r, "Tom");
  const std::string readings = "ba:1|do:1|ti:1|fa:1|lo:1|mi:1|na:1|pou:1|ro:1|sa:1|vi:1|ga:1|co:1|tou:1";
  addReadSeries(r, lea, grid, "cha:0|chou:0|chi:0|" + readings);
  addReadSeries(r, tom, grid, readings);

  std::vector<double> cells = practiceCellWeights(recordPracticeWeights(r, lea));
  ASSERT_EQ(cells.size(), (size_t)gridCellCount);
  EXPECT_DOUBLE_EQ(cells[consonantIndex(U"ch")], 1.0);
  EXPECT_DOUBLE_EQ(cells[consonantIndex(U"b")], practiceFloorWeight);
  EXPECT_TRUE(practiceCellWeights(recordPracticeWeights(r, tom)).empty());  // even: the generator's usual draw

  std::vector<std::string> weighted = recordReviewWords(r, lea, 1000, 11, 0);
  std::vector<std::string> even = recordReviewWords(r, tom, 1000, 11, 0);
  ASSERT_EQ(weighted.size(), 1000u);
  const std::vector<const char32_t*> consonants = {U"b", U"c", U"ch", U"d", U"f", U"g", U"l",
                                                   U"m", U"n", U"p", U"r", U"s", U"t", U"v"};
  const std::vector<const char32_t*> vowels = {U"a", U"i", U"o", U"ou"};
  std::set<std::string> valid = everyPseudoWord(consonants, vowels, 2);
  for (const std::string& w : weighted) ASSERT_TRUE(valid.count(w)) << w << " is not a pseudo-word of the generator";
  for (const std::string& w : even) ASSERT_TRUE(valid.count(w)) << w;
  // Even: 1 − (13/14)² ≈ 14 %; weighted (ch at 1, the others at 0.1): ≈ 68 %.
  double weightedShare = shareHolding(weighted, "ch"), evenShare = shareHolding(even, "ch");
  EXPECT_NEAR(evenShare, 1 - (13.0 / 14) * (13.0 / 14), 0.04);
  EXPECT_GT(weightedShare, evenShare + 0.35) << weightedShare << " against " << evenShare;

  // The same seed and record give the same words; another seed, others; the
  // syllable count given wins over the last series'.
  EXPECT_EQ(recordReviewWords(r, lea, 1000, 11, 0), weighted);
  EXPECT_NE(recordReviewWords(r, lea, 20, 12, 0), std::vector<std::string>(weighted.begin(), weighted.begin() + 20));
  std::set<std::string> oneSyllable = everyPseudoWord(consonants, vowels, 1);
  for (const std::string& w : recordReviewWords(r, lea, 50, 11, 1)) EXPECT_TRUE(oneSyllable.count(w)) << w;
  recordClose(r);
}

// A learner known only from a CSV import kept no grid: the review draws from
// the graphemes of their readings, the misread first, not from the default grid.
TEST(PracticeDraw, ALearnerWithNoSavedGridDrawsTheGraphemesOfTheirReadings) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  std::string csv = std::string("\xEF\xBB\xBF") + csvHeader + "\r\n";
  int number = 0;
  for (const char* item : {"chat;900;0", "chou;900;0", "loup;900;1", "tout;900;1"})
    csv += "Léa;s1;2026-10-05T09:00:00;lecture flash;1500;2;animaux.txt;" + std::to_string(++number) + ";" + item +
           ";;0;0;andika;;\r\n";
  ASSERT_EQ(recordImportCsv(r, csv).seriesAdded, 1);
  long long lea = recordFindLearner(r, "Léa");
  SeriesSetup setup;
  ASSERT_TRUE(recordLastSetup(r, lea, setup));
  EXPECT_EQ(setup.selection, "ch,l,p,t|a,ou");
  EXPECT_EQ(setup.fontSize, 0);  // not kept: the options column keeps its own
  // Three syllables: 512 words can be made, so that avoiding repeats does not even out the draw.
  std::vector<std::string> words = recordReviewWords(r, lea, 200, 3, 3);
  std::set<std::string> valid = everyPseudoWord({U"ch", U"l", U"p", U"t"}, {U"a", U"ou"}, 3);
  for (const std::string& w : words) ASSERT_TRUE(valid.count(w)) << w;
  // Even, "ch" would be in 1 − (3/4)³ ≈ 58 % of the words (± 3.5 % over 200);
  // weighted (ch 1, t 0.5, l and p 0.1) and without repeats, this seed gives 77 %.
  EXPECT_GT(shareHolding(words, "ch"), 0.7);
  recordClose(r);
}

}  // namespace
