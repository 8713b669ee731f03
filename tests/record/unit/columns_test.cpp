// The column list drives the record's writes and reads: a series and its items come back as they were written.
#include <gtest/gtest.h>

#include "fixture.h"
#include "record/columns.h"

namespace {

// One row per written series; its fields are the set-up values and end state that differ between
// the three cases, while the rest of the set-up is the same for every case.
struct WrittenSeries {
  const char* what;
  bool fromList;
  const char* listName;
  const char* practice;
  int letterSpacing;
  bool syllableColours;
  const char* itemFont;
  bool ended;  // a running series has no end and no figures yet
};

// Three cases: a running pseudo-word series without aids, an ended list series with spacing step 2
// and syllable colours, and an ended review series whose practice is reviewSource.
const WrittenSeries cases[] = {
    {"pseudo-words, running", false, "", "", 0, false, "andika", false},
    {"a list, with aids", true, "animaux.txt", "", 2, true, "opendyslexic", true},
    {"a review from the record", false, "", reviewSource, 1, false, "liberation", true},
};

TEST(RecordColumns, ASeriesAndItsItemsComeBackAsWritten) {
  TempFolder dir;
  Record r;
  ASSERT_EQ(recordOpen(r, dir.file("suivi.sqlite")), RECORD_CREATED);
  long long learner = recordAddLearner(r, "Léa");
  int n = 0;
  // All cases share one record and one learner, so every check reads back by the series id just
  // written.
  for (const WrittenSeries& c : cases) {
    SCOPED_TRACE(c.what);
    SeriesSetup setup;
    setup.mode = 3;
    setup.exposureMs = 1500;
    setup.syllables = 2;
    setup.itemCount = 10;
    setup.fontSize = 48;
    setup.letterCase = 2;
    setup.fromList = c.fromList;
    setup.listName = c.listName;
    // Only a list series gets a path, built from its list name, for example "/listes/animaux.txt";
    // the other cases leave it empty.
    setup.listPath = c.fromList ? std::string("/listes/") + c.listName : "";
    setup.practice = c.practice;
    setup.selection = "b,d|a,ou";
    setup.toggles = "1010";
    setup.letterSpacing = c.letterSpacing;
    setup.syllableColours = c.syllableColours;
    setup.itemFont = c.itemFont;
    // n is incremented before use, so the cases get the distinct uuids "u-1", "u-2" and "u-3"
    // within the same record.
    std::string uuid = "u-" + std::to_string(++n);
    long long id = recordWriteSeriesRow(r, uuid, "2026-12-13T13:05:09+00:00", learner, setup);
    ASSERT_GT(id, 0);
    // The graphemes field is written empty; the timed item's shown time of 350 and the other
    // item's -1 must both come back unchanged.
    RecordItem timed{1, "chat", "", 900, true, 1, 2, 350};
    RecordItem unlimited{2, "l'éléphant", "", 1200, false, 0, 0, -1};
    ASSERT_TRUE(recordWriteItem(r, id, timed));
    ASSERT_TRUE(recordWriteItem(r, id, unlimited));
    if (c.ended) {
      // The figures are items read 2, correct 1, total 2100 ms and score 7; a running series skips
      // this and reads back an empty end and zero figures.
      ASSERT_TRUE(recordFinishSeriesAt(r, id, {2, 1, 2100, 7}, "2026-12-13T13:06:00+00:00"));
    }

    RecordSeries s = recordSeriesById(r, id);
    EXPECT_EQ(s.uuid, uuid);
    EXPECT_EQ(s.learnerName, "Léa");
    EXPECT_EQ(s.started, "2026-12-13T13:05:09+00:00");
    EXPECT_EQ(s.ended, c.ended ? "2026-12-13T13:06:00+00:00" : "");
    EXPECT_EQ(s.results.itemsRead, c.ended ? 2 : 0);
    EXPECT_EQ(s.results.score, c.ended ? 7 : 0);
    EXPECT_EQ(s.itemRows, 2);
    const SeriesSetup& u = s.setup;
    EXPECT_EQ(u.mode, 3);
    EXPECT_EQ(u.exposureMs, 1500);
    EXPECT_EQ(u.syllables, 2);
    EXPECT_EQ(u.itemCount, 10);
    EXPECT_EQ(u.fontSize, 48);
    EXPECT_EQ(u.letterCase, 2);
    EXPECT_EQ(u.fromList, c.fromList);
    EXPECT_EQ(u.listName, c.listName);
    EXPECT_EQ(u.listPath, setup.listPath);
    EXPECT_EQ(u.practice, c.practice);
    // The source name is derived from the set-up, so it must be the same for the set-up written
    // and the one read back.
    EXPECT_EQ(recordSourceName(u), recordSourceName(setup));
    EXPECT_EQ(u.selection, "b,d|a,ou");
    EXPECT_EQ(u.toggles, "1010");
    EXPECT_EQ(u.letterSpacing, c.letterSpacing);
    EXPECT_EQ(u.syllableColours, c.syllableColours);
    EXPECT_EQ(u.itemFont, c.itemFont);

    std::vector<RecordItem> items = recordItemsOf(r, id);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "chat");
    // Written with empty graphemes, the item reads back with the same split that recordGraphemesOf
    // gives for its text.
    EXPECT_EQ(items[0].graphemes, recordGraphemesOf("chat"));
    EXPECT_EQ(items[0].readingMs, 900);
    EXPECT_TRUE(items[0].correct);
    EXPECT_EQ(items[0].goBacks, 1);
    EXPECT_EQ(items[0].replays, 2);
    EXPECT_EQ(items[0].shownMs, 350);
    EXPECT_EQ(items[1].text, "l'éléphant");
    EXPECT_FALSE(items[1].correct);
    EXPECT_EQ(items[1].shownMs, -1);
  }
  recordClose(r);
}

}  // namespace
