// The results report text: result lines, totals, mean and correct answers.
#include "lists/reporttext.h"

#include <gtest/gtest.h>

#include "listfiles.h"

namespace {

// Result k sits at index k behind an unused empty entry. Only the first count lines are shown,
// each ending in CR LF, followed by a blank line and the totals. The mean is 2191 / 2 = 1095 ms.
TEST(ReportText, TwoLinesWithTotalsMeanAndAnswers) {
  std::vector<Text> results = {U"", T("1 -  chat - 1,204 s"), T("2 -  chien - 0,987 s X"), U"", U""};
  EXPECT_EQ(buildReportText(results, 2, 2191, 1),
            T("1 -  chat - 1,204 s\r\n"
              "2 -  chien - 0,987 s X\r\n"
              "\r\n"
              "Temps de lecture total : 2,191 s\r\n"
              "Temps de lecture moyen : 1,095 s\r\n"
              "Réponses correctes : 1/2\r\n"));
}

TEST(ReportText, MeanTruncatesAndShortTimesArePadded) {
  std::vector<Text> results = {U"", U"1 -  a - 0,003 s", U"2 -  b - 0,003 s", U"3 -  c - 0,004 s"};
  Text text = buildReportText(results, 3, 10, 3);
  EXPECT_NE(text.find(U"Temps de lecture total : 0,010 s\r\n"), Text::npos);
  // 10 ms over 3 lines gives 3 ms, because the mean truncates rather than rounds.
  EXPECT_NE(text.find(U"Temps de lecture moyen : 0,003 s\r\n"), Text::npos);
  EXPECT_NE(text.find(T("Réponses correctes : 3/3\r\n")), Text::npos);

  // Milliseconds print as seconds with three decimals after a comma, so 45 becomes 0,045 and -45
  // keeps its sign.
  const std::pair<int, const char32_t*> durations[] = {
      {0, U"0,000"}, {45, U"0,045"}, {999, U"0,999"}, {1000, U"1,000"},
      {2345, U"2,345"}, {600000, U"600,000"}, {-45, U"-0,045"}};
  for (auto& [ms, shown] : durations) EXPECT_EQ(formatDuration(ms), shown) << ms;
}

TEST(ReportText, NoRecordedLineDividesByNothing) {
  // A line left from an earlier series is not shown when nothing is recorded.
  std::vector<Text> results = {U"", U"1 -  vieux - 2,000 s"};
  // With a count of 0 the mean shows 0,000 instead of dividing by zero.
  EXPECT_EQ(buildReportText(results, 0, 0, 0),
            T("\r\n"
              "Temps de lecture total : 0,000 s\r\n"
              "Temps de lecture moyen : 0,000 s\r\n"
              "Réponses correctes : 0/0\r\n"));
  EXPECT_EQ(buildReportText({}, 0, 0, 0), buildReportText(results, 0, 0, 0));
}

TEST(ReportText, CountBeyondTheTableShowsTheLinesThatExist) {
  std::vector<Text> results = {U"", U"1 -  a - 0,045 s"};
  Text text = buildReportText(results, 3, 45, 1);
  // Only index 1 exists, so one line is printed, yet the mean still divides by the count of 3: 45
  // / 3 = 15 ms.
  EXPECT_EQ(text.substr(0, 20), U"1 -  a - 0,045 s\r\n\r\n");
  EXPECT_NE(text.find(U"Temps de lecture moyen : 0,015 s\r\n"), Text::npos);
}

}  // namespace
