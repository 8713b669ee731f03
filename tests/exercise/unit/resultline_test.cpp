// The result line of an item and the table that holds them.
#include <gtest/gtest.h>

#include "exercise/points.h"
#include "exercise/series_state.h"
#include "frame/settings.h"
#include "exercise/series.h"

TEST(ResultLine, Format) {
  const struct { int number; const char32_t* item; int ms; bool unmarked; const char* line; } cases[] = {
      {3, U"chapeau", 1204, true, "3 -  chapeau - 1,204 s X"},
      {1, U"lune", 45, false, "1 -  lune - 0,045 s"},
      {12, U"le chat dort", 2345, false, "12 -  le chat dort - 2,345 s"},
      {500, U"œuf", 61000, true, "500 -  œuf - 61,000 s X"},
      {2, U"", 0, true, "2 -   - 0,000 s X"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resultLineText(c.number, c.item, c.ms, c.unmarked), c.line);
    // The totals read each line back: what was written comes back, even from an
    // item that holds " - " or ends in " X" itself.
    int ms = -1;
    bool unmarked = !c.unmarked;
    ASSERT_TRUE(readResultLine(c.line, ms, unmarked)) << c.line;
    EXPECT_EQ(ms, c.ms) << c.line;
    EXPECT_EQ(unmarked, c.unmarked) << c.line;
  }
  int ms = 0;
  bool unmarked = false;
  EXPECT_TRUE(readResultLine(resultLineText(4, U"a - b X", 987, false), ms, unmarked));
  EXPECT_EQ(ms, 987);
  EXPECT_FALSE(unmarked);
  EXPECT_FALSE(readResultLine("", ms, unmarked));
}

TEST(ResultLine, AWrittenAgainLineReplacesItsTimeAndPointInTheTotals) {
  seriesLines.itemResults.assign(10, "");
  seriesLines.recordedCount = seriesLines.totalReadingTime = seriesLines.correctCount = 0;
  storeResultLine(1, U"un", 800, true);
  storeResultLine(2, U"deux", 1200, false);
  storeResultLine(2, U"deux", 300, false);  // shown again after going back, read again
  storeResultLine(2, U"deux", 500, true);   // and again, not read
  EXPECT_EQ(seriesLines.recordedCount, 2);
  EXPECT_EQ(seriesLines.totalReadingTime, 1300);
  EXPECT_EQ(seriesLines.correctCount, 0);
  EXPECT_EQ(seriesLines.itemResults[2], "2 -  deux - 0,500 s X");
}

TEST(ResultLine, TableGrowsPastTheItemsOfTheSeries) {
  // The options column may lower settings.itemCount during a series: a later line still fits.
  settings.itemCount = 3;
  seriesLines.itemResults.assign(settings.itemCount + 3, "");
  seriesLines.recordedCount = 0;
  for (series.itemNumber = 1; series.itemNumber <= 40; series.itemNumber++) writeResultLine();
  EXPECT_EQ(seriesLines.recordedCount, 40);
  EXPECT_GE(seriesLines.itemResults.size(), 41u);
  EXPECT_EQ(seriesLines.itemResults[40].rfind("40 -  ", 0), 0u);
  EXPECT_EQ(seriesLines.itemResults[1].rfind("1 -  ", 0), 0u);
}
