// Words correctly read per minute: words of an item, the error note's count, the series' figure and the period.
#include <gtest/gtest.h>

#include "fixture.h"
#include "record/sql.h"

namespace {

// Spaces and apostrophes both split words, and runs of spaces or leading and trailing ones add no
// empty words. A lone apostrophe or an empty text counts 0. A hyphen does not split, so
// porte-manteau is one word.
TEST(RecordWords, WordsAreCutAtSpacesAndApostrophes) {
  struct Case {
    const char* text;
    int words;
  };
  const Case cases[] = {
      {"chat", 1},          {"le chat dort", 3},      {"l'arbre", 2},         {"l\xE2\x80\x99" "arbre d\xE2\x80\x99or", 4},
      {"  deux   mots ", 2}, {"aujourd'hui", 2},       {"'", 0},               {"", 0},
      {"porte-manteau", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(recordWordCount(c.text), c.words) << c.text;
}

// A correct item keeps all its words, and a misread one with an empty note counts none. Otherwise
// a leading count in the note, such as "1 mot" or " 2 mots", is subtracted, with a floor at 0. For
// example, "l'arbre est grand" has 4 words, minus 1 gives 3. A note whose count is not first, or
// whose unit is not mot or mots, gives 0.
TEST(RecordWords, AMisreadSentenceCountsOnlyWhatItsNoteLeaves) {
  struct Case {
    const char* text;
    bool correct;
    const char* note;
    int correctWords;
  };
  const Case cases[] = {
      {"le chat dort", true, "", 3},
      {"le chat dort", false, "", 0},
      {"le chat dort", false, "1 mot", 2},
      {"le chat dort", false, " 2 mots : « le » et « dort »", 1},
      {"le chat dort", false, "5 mots", 0},           // never below none
      {"le chat dort", false, "a lu 1 mot de trop", 0},  // the count must come first
      {"le chat dort", false, "2 motifs", 0},
      {"l'arbre est grand", false, "1 mot", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(recordCorrectWords(c.text, c.correct, c.note), c.correctWords) << c.note;
}

// The sentence series counts 3 + 3 + 0 = 6 correct words over 3000 + 2000 + 1000 ms, which makes
// 60 per minute. Its one correct item over 6 s makes 10 per minute, so correctPerMinute counts
// items.
TEST(RecordWords, ListSeriesGetAnMclmAndPseudoWordsAndDefileKeepItemsPerMinute) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  long long sentences = addSeries(r, lea, 1, "phrases.txt", "le chat dort:3000:1|l'arbre est grand:2000:0|il pleut:1000:0");
  // Item 2 is misread, and its note starting "1 mot" leaves 4 − 1 = 3 of its words counted.
  ASSERT_EQ(recordSetErrorType(r, sentences, 2, ERROR_OMISSION, "1 mot : « est » oublié"), RECORD_OK);
  // A pseudo-word series counts no words; its one correct item over 1000 + 2000 ms gives 20 per
  // minute.
  addSeries(r, lea, 2, pseudoWordSource, "pato:1000:1|chori:2000:0");
  addSeries(r, lea, 0, "phrases.txt", "le chat dort:3000:1");
  std::vector<SeriesPoint> points = recordSeriesFigures(r, lea);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_TRUE(points[0].countsWords);
  EXPECT_EQ(points[0].words, 9);
  EXPECT_EQ(points[0].correctWords, 6);
  EXPECT_DOUBLE_EQ(points[0].wordsPerMinute, 60);  // 6 words in 6 s
  EXPECT_DOUBLE_EQ(points[0].correctPerMinute, 10);
  EXPECT_FALSE(points[1].countsWords);
  EXPECT_DOUBLE_EQ(points[1].wordsPerMinute, 0);
  EXPECT_DOUBLE_EQ(points[1].correctPerMinute, 20);
  EXPECT_FALSE(points[2].countsWords);  // its time is the exposure
  recordClose(r);
}

// Starts are stored in UTC, but the bounds are whole local days: 22:30 UTC on 30 September already
// falls on 1 October in Paris, so a bound of 2026-10-01 on both sides keeps two series. An empty
// bound leaves that side open, and a bound that is not a date selects nothing. Figures and the
// series list must agree in every case.
TEST(RecordWords, ThePeriodTakesWholeLocalDays) {
  LocalZone zone(parisZone);
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  for (int i = 0; i < 3; i++) addSeries(r, lea, 1, pseudoWordSource, "pato:1000:1");
  // 1 October 00:30 and 23:30 in Paris, and 2 October 00:10.
  ASSERT_TRUE(execConstant(r.db, "UPDATE series SET started = '2026-09-30T22:30:00+00:00' WHERE id = 1;"
                                 "UPDATE series SET started = '2026-10-01T21:30:00+00:00' WHERE id = 2;"
                                 "UPDATE series SET started = '2026-10-01T22:10:00+00:00' WHERE id = 3;"));
  struct Case {
    const char* from;
    const char* to;
    size_t series;
  };
  const Case cases[] = {{"", "", 3}, {"2026-10-01", "2026-10-01", 2}, {"2026-10-02", "", 1},
                        {"", "2026-09-30", 0}, {"2026-10-01", "pas une date", 0}};
  for (const Case& c : cases) {
    SeriesFilter filter;
    filter.from = c.from;
    filter.to = c.to;
    EXPECT_EQ(recordSeriesFigures(r, lea, filter).size(), c.series) << c.from << " " << c.to;
    EXPECT_EQ(recordSeriesOf(r, lea, filter).size(), c.series) << c.from << " " << c.to;
  }
  recordClose(r);
}

}  // namespace
