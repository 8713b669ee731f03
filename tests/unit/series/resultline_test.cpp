// The result line of an item and the table that holds them.
#include <gtest/gtest.h>

#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/settings.h"

TEST(ResultLine, Format) {
  const struct { int number; const char32_t* item; int ms; bool unmarked; const char* line; } cases[] = {
      {3, U"chapeau", 1204, true, "3 -  chapeau - 1,204 s X"},
      {1, U"lune", 45, false, "1 -  lune - 0,045 s"},
      {12, U"le chat dort", 2345, false, "12 -  le chat dort - 2,345 s"},
      {500, U"œuf", 61000, true, "500 -  œuf - 61,000 s X"},
      {2, U"", 0, true, "2 -   - 0,000 s X"},
  };
  for (const auto& c : cases) EXPECT_EQ(resultLineText(c.number, c.item, c.ms, c.unmarked), c.line);
}

TEST(ResultLine, TableGrowsPastTheItemsOfTheSeries) {
  // The options column may lower itemCount during a series: a later line still fits.
  settings.itemCount = 3;
  series.itemResults.assign(settings.itemCount + 3, "");
  series.recordedCount = 0;
  for (series.itemNumber = 1; series.itemNumber <= 40; series.itemNumber++) writeResultLine();
  EXPECT_EQ(series.recordedCount, 40);
  EXPECT_GE(series.itemResults.size(), 41u);
  EXPECT_EQ(series.itemResults[40].rfind("40 -  ", 0), 0u);
  EXPECT_EQ(series.itemResults[1].rfind("1 -  ", 0), 0u);
}
