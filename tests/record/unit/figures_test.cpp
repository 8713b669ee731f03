// Series and items as written during a series, and the figures of the progress window.
#include <gtest/gtest.h>

#include "fixture.h"
#include "record/sql.h"

namespace {

TEST(RecordSeriesWrite, GoingBackReplacesTheItemsRowAndTheSetUpComesBack) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  SeriesSetup setup;
  setup.look = 1;
  setup.mode = 3;
  setup.exposureMs = 1500;
  setup.syllables = 2;
  setup.itemCount = 12;
  setup.fontSize = 48;
  setup.letterCase = 2;
  setup.fromList = true;
  setup.listName = "animaux.txt";
  setup.listPath = "/home/x/Documents/Pimaflo/listes/animaux.txt";
  setup.selection = "ch,r|a,ou";
  setup.toggles = "1010";
  setup.letterSpacing = 1;
  setup.itemFont = "liberation";
  long long series = recordBeginSeries(r, lea, setup);
  ASSERT_GT(series, 0);
  EXPECT_TRUE(recordWriteItem(r, series, RecordItem{1, "chat", "", 1200, false, 0, 0, 1500}));
  EXPECT_TRUE(recordWriteItem(r, series, RecordItem{2, "loup", "", 900, true, 0, 1, -1}));
  // The reader goes back to item 1 and reads it again.
  EXPECT_TRUE(recordWriteItem(r, series, RecordItem{1, "chat", "", 800, true, 1, 0, 1500}));
  std::vector<RecordItem> items = recordItemsOf(r, series);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].readingMs, 800);
  EXPECT_TRUE(items[0].correct);
  EXPECT_EQ(items[0].goBacks, 1);
  EXPECT_EQ(items[0].graphemes, "ch a t");
  EXPECT_EQ(items[1].replays, 1);
  EXPECT_EQ(items[1].shownMs, -1);
  EXPECT_EQ(recordItemLine(items[0]), "1 -  chat - 0,800 s");
  EXPECT_EQ(recordItemLine(RecordItem{12, "loup", "", 12345, false, 0, 0, -1}), "12 -  loup - 12,345 s X");
  EXPECT_FALSE(recordWriteItem(r, 9999, RecordItem{1, "x", "", 0, false, 0, 0, -1}));  // no such series
  EXPECT_FALSE(recordWriteItem(r, series, RecordItem{0, "x", "", 0, false, 0, 0, -1}));
  EXPECT_TRUE(recordFinishSeries(r, series, SeriesResults{2, 2, 1700, 2}));

  RecordSeries s = recordSeriesById(r, series);
  EXPECT_EQ(s.uuid.size(), 36u);
  EXPECT_FALSE(s.ended.empty());
  EXPECT_EQ(s.results.totalReadingMs, 1700);
  SeriesSetup back;
  ASSERT_TRUE(recordLastSetup(r, lea, back));
  EXPECT_EQ(back.look, 1);
  EXPECT_EQ(back.mode, 3);
  EXPECT_EQ(back.exposureMs, 1500);
  EXPECT_EQ(back.itemCount, 12);
  EXPECT_EQ(back.fontSize, 48);
  EXPECT_EQ(back.letterCase, 2);
  EXPECT_EQ(back.listName, "animaux.txt");
  EXPECT_EQ(back.listPath, setup.listPath);
  EXPECT_EQ(back.selection, "ch,r|a,ou");
  EXPECT_EQ(back.toggles, "1010");
  EXPECT_EQ(back.letterSpacing, 1);
  EXPECT_FALSE(back.syllableColours);
  EXPECT_EQ(back.itemFont, "liberation");
  // Aids changed during the series are those the learner gets back.
  setup.letterSpacing = 2;
  setup.syllableColours = true;
  setup.itemFont = "opendyslexic";
  EXPECT_TRUE(recordSetSeriesAids(r, series, setup));
  EXPECT_FALSE(recordSetSeriesAids(r, 9999, setup));
  ASSERT_TRUE(recordLastSetup(r, lea, back));
  EXPECT_EQ(back.letterSpacing, 2);
  EXPECT_TRUE(back.syllableColours);
  EXPECT_EQ(back.itemFont, "opendyslexic");
  EXPECT_EQ(back.mode, 3);
  EXPECT_FALSE(recordLastSetup(r, recordAddLearner(r, "Tom"), back));
  EXPECT_TRUE(recordCheck(r).empty());
  recordClose(r);
}

// A small fixture whose figures are worked out by hand.
TEST(RecordFigures, SeriesFiguresAndGraphemeTableOnAFixture) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  // Series 1: times 1000, 3000, 2000, 6000; correct 1, 1, 0, 1.
  addSeries(r, lea, 1, "logatomes", "chat:1000:1|rat:3000:1|chou:2000:0|lac:6000:1");
  // Series 2, from a list in another mode.
  addSeries(r, lea, 3, "animaux.txt", "Chat:500:1|rat:1500:0|chat:1000:1");
  std::vector<SeriesPoint> points = recordSeriesFigures(r, lea);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[0].medianMs, 2500);           // (2000 + 3000) / 2
  EXPECT_DOUBLE_EQ(points[0].shareCorrect, 0.75);
  EXPECT_DOUBLE_EQ(points[0].correctPerMinute, 15);     // 3 correct in 12 s
  EXPECT_EQ(points[0].items, 4);
  EXPECT_DOUBLE_EQ(points[1].medianMs, 1000);
  EXPECT_NEAR(points[1].shareCorrect, 2.0 / 3, 1e-12);
  EXPECT_DOUBLE_EQ(points[1].correctPerMinute, 40);     // 2 correct in 3 s

  SeriesFilter onlyList{-1, "animaux.txt"};
  ASSERT_EQ(recordSeriesFigures(r, lea, onlyList).size(), 1u);
  EXPECT_EQ(recordSeriesFigures(r, lea, SeriesFilter{1, ""}).size(), 1u);
  EXPECT_TRUE(recordSeriesFigures(r, lea, SeriesFilter{5, ""}).empty());
  EXPECT_EQ(recordSourcesOf(r, lea), (std::vector<std::string>{"animaux.txt", "logatomes"}));

  // Per grapheme, case folded, over both series:
  //   ch: chat 1000 ✓, chou 2000 ✗, Chat 500 ✓, chat 1000 ✓ → 4 items, 3/4, median 1000
  //   a:  chat, rat, lac, Chat, rat, chat → 6 items; ✓ 1,1,1,1,0,1 → 5/6; times 1000,3000,6000,500,1500,1000 → 1250
  //   ou: chou ✗ → 1 item, 0, 2000
  //   r:  rat ✓ 3000, rat ✗ 1500 → 2 items, 1/2, 2250
  std::vector<GraphemeRow> table = recordGraphemeTable(r, lea);
  auto row = [&](const std::string& g) {
    for (const GraphemeRow& x : table)
      if (x.grapheme == g) return x;
    ADD_FAILURE() << "no row for " << g;
    return GraphemeRow{};
  };
  EXPECT_EQ(table.front().grapheme, "ou");  // worst first
  EXPECT_EQ(row("ou").items, 1);
  EXPECT_DOUBLE_EQ(row("ou").shareCorrect, 0);
  EXPECT_EQ(row("ch").items, 4);
  EXPECT_DOUBLE_EQ(row("ch").shareCorrect, 0.75);
  EXPECT_DOUBLE_EQ(row("ch").medianMs, 1000);
  EXPECT_EQ(row("a").items, 6);
  EXPECT_NEAR(row("a").shareCorrect, 5.0 / 6, 1e-12);
  EXPECT_DOUBLE_EQ(row("a").medianMs, 1250);
  EXPECT_EQ(row("r").items, 2);
  EXPECT_DOUBLE_EQ(row("r").medianMs, 2250);
  for (size_t i = 1; i < table.size(); i++) EXPECT_LE(table[i - 1].shareCorrect, table[i].shareCorrect);
  recordClose(r);
}

// A series left before its first item ended holds no item: no count, list,
// chart, source, set-up or "last series" takes it, until an item comes.
TEST(RecordSeriesWrite, ASeriesWithNoItemIsNoSeries) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  long long read = addSeries(r, lea, 1, "logatomes", "pato:1000:1|loup:900:0");
  SeriesSetup left;
  left.mode = 4;
  left.fromList = true;
  left.listName = "animaux.txt";
  long long empty = recordBeginSeries(r, lea, left);  // Escape before the first item ended
  long long ended = recordBeginSeries(r, lea, left);
  ASSERT_TRUE(recordFinishSeries(r, ended, SeriesResults{}));
  auto counted = [&] {
    std::vector<Learner> learners = recordLearners(r);
    return learners.size() == 1 ? learners[0].seriesCount : -1;
  };
  EXPECT_EQ(counted(), 1);
  EXPECT_EQ(recordLearners(r)[0].lastSeries, recordSeriesById(r, read).started);
  EXPECT_EQ(recordSeriesCount(r, lea), 1);
  ASSERT_EQ(recordSeriesOf(r, 0).size(), 1u);
  EXPECT_EQ(recordSeriesOf(r, lea)[0].id, read);
  EXPECT_EQ(recordSourcesOf(r, lea), std::vector<std::string>{"logatomes"});
  EXPECT_EQ(recordSeriesFigures(r, lea).size(), 1u);
  SeriesSetup last;
  ASSERT_TRUE(recordLastSetup(r, lea, last));
  EXPECT_EQ(last.mode, 1);
  EXPECT_EQ(recordLastSeriesErrors(r, lea), std::vector<std::string>{"loup"});
  EXPECT_EQ(recordPracticeWeights(r, lea).readings, 2);
  EXPECT_EQ(recordCheck(r), std::vector<std::string>{});
  // Once it holds an item it is a series like any other.
  ASSERT_TRUE(recordWriteItem(r, empty, RecordItem{1, "chat", "", 1000, false, 0, 0, -1}));
  EXPECT_EQ(counted(), 2);
  EXPECT_EQ(recordLastSeriesErrors(r, lea), std::vector<std::string>{"chat"});
  recordClose(r);
}

// Each broken rule is one finding that names its series (or learner) and what
// --repair does; --repair then leaves a record check finds sound, every item kept.
TEST(RecordCheck, FindsBrokenRulesNamesTheSeriesAndRepairMendsThem) {
  TempFolder dir;
  Record r;
  recordOpen(r, dir.file("suivi.sqlite"));
  long long lea = recordAddLearner(r, "Léa");
  long long series = addSeries(r, lea, 1, "logatomes", "pato:1000:1|rato:900:0");
  std::string uuid = recordSeriesById(r, series).uuid;
  // What the program writes for review and misread-item series breaks no rule.
  for (const char* practice : {reviewSource, errorsSource}) {
    SeriesSetup setup;
    setup.practice = practice;
    long long id = recordBeginSeries(r, lea, setup);
    recordWriteItem(r, id, RecordItem{1, "pato", "", 900, true, 0, 0, -1});
    recordFinishSeries(r, id, SeriesResults{1, 1, 900, 1});
  }
  EXPECT_EQ(recordCheck(r), std::vector<std::string>{});
  LocalZone zone(parisZone);
  struct Case {
    const char* breakIt;
    const char* expected;  // the problem and the mend, as the finding says them
    std::string where;
  };
  const Case cases[] = {
      {"UPDATE series SET mode = 9 WHERE source = 'logatomes'", "mode inconnu ; --repair la range en « lecture flash »", uuid},
      // A series is named by its start in local time.
      {"UPDATE series SET mode = 9, started = '2026-07-01T08:00:00+00:00' WHERE source = 'logatomes'", "mode inconnu",
       "série du 2026-07-01T10:00:00 de « Léa »"},
      {"UPDATE series SET started = '13/12/2026' WHERE source = 'logatomes'", "date illisible ; --repair lui donne la date de sa fin", "13/12/2026"},
      {"UPDATE items SET reading_ms = -5 WHERE text = 'rato'", "temps négatifs ; --repair les met à 0", uuid},
      {"UPDATE items SET go_backs = -1 WHERE series_id IN (SELECT id FROM series WHERE source = 'logatomes')",
       "temps négatifs (2 éléments)", uuid},
      {"UPDATE learners SET name = '  '", "le nom est vide ; --repair le renomme « élève 1 »", "élève «    »"},
      {"UPDATE learners SET name = 'Léa' || char(10) || 'B'", "échappement…) ; --repair le renomme « Léa B »", "élève « Léa\\nB »"},
      {"UPDATE series SET ended = '2000-01-01T00:00:00' WHERE source = 'logatomes'", "avant d'avoir commencé ; --repair efface sa fin", uuid},
      {"UPDATE items SET number = 40 WHERE text = 'rato'", "au-delà de la fin de sa série ; --repair compte ces éléments", uuid},
      {"UPDATE series SET source = 'animaux.txt' WHERE source = 'logatomes'", "source inconnue ; --repair la range parmi les séries lues dans une liste", uuid},
      {"UPDATE series SET uuid = '' WHERE source = 'logatomes'", "sans identifiant ; --repair lui donne un identifiant", "de « Léa » (identifiant )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.breakIt);
    ASSERT_TRUE(execConstant(r.db, c.breakIt));
    std::vector<std::string> problems = recordCheck(r);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(c.where), std::string::npos) << problems[0];
    std::string error;
    ASSERT_TRUE(recordRepairRules(r, error)) << error;
    EXPECT_EQ(recordCheck(r), std::vector<std::string>{});
    EXPECT_EQ(queryInteger(r.db, "SELECT count(*) FROM items", 0), 4);
    EXPECT_EQ(queryInteger(r.db, "SELECT count(*) FROM series WHERE length(uuid) = 36", 0), 3);
    // Back to a sound set-up for the next case.
    ASSERT_TRUE(execConstant(r.db, "UPDATE learners SET name = 'Léa', folded = 'léa';"
                                   " UPDATE series SET from_list = 0, source = 'logatomes' WHERE from_list = 1"));
    uuid = recordSeriesById(r, series).uuid;
  }
  execConstant(r.db, "PRAGMA foreign_keys = OFF");
  Query orphan(r.db, "UPDATE series SET learner_id = 77 WHERE id = ?1");
  orphan.bind(1, series);
  orphan.step();
  std::vector<std::string> problems = recordCheck(r);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("orpheline"), std::string::npos);
  recordClose(r);
}

}  // namespace
