// Preferences file reading, normalisation and the screen geometry derived from it.
#include <gtest/gtest.h>

#include <climits>

#include "frame/layout.h"
#include "frame/preferences.h"

namespace {

// Builds a file in the shape the parser reads: each value on its own line after a label line, with
// CRLF endings. The n-th value is the n-th setting: width, height, columns, decorated, frame skip,
// editor, then any later lines.
std::string lines(const std::vector<std::string>& values) {
  std::string out;
  for (const auto& v : values) out += "label\r\n" + v + "\r\n";
  return out;
}

// The geometry fields checked below depend on the normalised values, so the steps run as parse,
// then normalise, then computeLayout. `found` set to false stands for a missing file.
void readPreferences(const std::string& contents, bool found = true) {
  parsePreferences(contents, found);
  normalisePreferences();
  computeLayout();
}

}  // namespace

// Parsing skips leading blanks and takes a sign only if a digit follows it. It stops at the first
// other character and gives 0 when there is no digit. Out-of-range values saturate, so 2147483648,
// one past INT_MAX, already reads as INT_MAX.
TEST(Preferences, IntegerValueOfLine) {
  const struct { const char* line; int value; } cases[] = {
      {"1280", 1280}, {"  42abc", 42}, {"\t-7", -7}, {"+5", 5}, {"", 0}, {"abc", 0},
      {"- 3", 0},     {"12 34", 12},   {"99999999999999999999", INT_MAX},
      {"-99999999999999999999", INT_MIN}, {"2147483648", INT_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(integerValueOf(c.line), c.value) << c.line;
}

// A missing file gives 960 x 680 with 4 columns. A file that is present but short, as in the test
// after next, falls to the minimums instead.
TEST(Preferences, MissingFileGivesDefaults) {
  readPreferences("", false);
  EXPECT_EQ(preferences.windowWidth, 960);
  EXPECT_EQ(preferences.windowHeight, 680);
  EXPECT_EQ(preferences.gridColumns, 4);
  EXPECT_TRUE(preferences.decoratedMode);
  EXPECT_EQ(preferences.frameSkip, 0);
  EXPECT_EQ(preferences.editorCommand, DEFAULT_EDITOR_COMMAND);
  EXPECT_EQ(geometry.leftColumnWidth, 212);
  EXPECT_EQ(geometry.gridHeight, 390);
  EXPECT_EQ(geometry.rowGap, 4);
}

TEST(Preferences, FullFile) {
  // A frame skip of 5 is capped at 2, and the editor path comes back wrapped in double quotes.
  readPreferences(lines({"1280", "1024", "6", "oui", "5", "/usr/bin/gedit"}));
  EXPECT_EQ(preferences.windowWidth, 1280);
  EXPECT_EQ(preferences.windowHeight, 1024);
  EXPECT_EQ(preferences.gridColumns, 6);
  EXPECT_EQ(geometry.leftColumnWidth, 302);
  EXPECT_TRUE(preferences.decoratedMode);
  EXPECT_EQ(preferences.frameSkip, 2);
  EXPECT_EQ(preferences.editorCommand, "\"/usr/bin/gedit\"");
}

TEST(Preferences, TruncatedFileFallsToMinimums) {
  // Only the width is present. The height falls to its minimum of 520, and since that is below 650
  // the columns become 6.
  readPreferences("label\n1000\n");
  EXPECT_EQ(preferences.windowWidth, 1000);
  EXPECT_EQ(preferences.windowHeight, 520);
  EXPECT_EQ(preferences.gridColumns, 6);
  EXPECT_FALSE(preferences.decoratedMode);
  EXPECT_EQ(preferences.frameSkip, 0);
  EXPECT_EQ(preferences.editorCommand, DEFAULT_EDITOR_COMMAND);
}

TEST(Preferences, GridColumnsFollowHeight) {
  // Below a height of 650 the columns are forced to 6. From 650 up the value is clamped into 4..8,
  // so 3 and 0 become 4 and 12 becomes 8.
  const struct { const char* columns; const char* height; int expected; } cases[] = {
      {"3", "600", 6}, {"3", "700", 4}, {"12", "700", 8}, {"0", "649", 6}, {"0", "650", 4}, {"5", "700", 5},
  };
  for (const auto& c : cases) {
    readPreferences(lines({"960", c.height, c.columns, "oui", "0", ""}));
    EXPECT_EQ(preferences.gridColumns, c.expected) << c.columns << " at height " << c.height;
  }
}

TEST(Preferences, DecoratedVariantLine) {
  // The result is true only when the line's first character is an o in either case. A leading
  // blank or any other first letter gives false.
  const struct { const char* line; bool decorated; } cases[] = {
      {"Oui", true}, {"o", true}, {"oui", true}, {"OK", true},
      {"non", false}, {"1", false}, {"", false}, {" oui", false},
  };
  for (const auto& c : cases) {
    readPreferences(lines({"960", "680", "4", c.line, "0", ""}));
    EXPECT_EQ(preferences.decoratedMode, c.decorated) << "'" << c.line << "'";
  }
}

TEST(Preferences, FrameSkipAndSizesClamp) {
  // Width -5 rises to the 780 minimum. The huge height saturates to INT_MAX and has no upper cap.
  // A negative frame skip is kept as read.
  readPreferences(lines({"-5", "99999999999999", "4", "oui", "-1", ""}));
  EXPECT_EQ(preferences.windowWidth, 780);
  EXPECT_EQ(preferences.windowHeight, INT_MAX);
  EXPECT_EQ(preferences.frameSkip, -1);  // below 0 stays and acts as 0
  // Bare LF endings parse as well. Width 700 still rises to 780, height 600 stays because it is
  // above the 520 minimum, and frame skip 3 is capped at 2.
  readPreferences("x\n700\nx\n600\nx\n4\nx\nnon\nx\n3\n");  // LF only
  EXPECT_EQ(preferences.windowWidth, 780);
  EXPECT_EQ(preferences.windowHeight, 600);
  EXPECT_EQ(preferences.frameSkip, 2);
}

// The column grows by one 45-wide cell per column: 212, 257, 302, 347, 392. The grid height is
// ceil(59 / columns) rows of 26, for example 12 x 26 = 312 at 5 columns and 8 x 26 = 208 at 8.
TEST(Layout, RowsForEveryColumnCount) {
  // columns, height -> leftColumnWidth, gridHeight, rowGap, gridTopY, togglesRowY, bottomRowY
  const struct { int columns, height, width, grid, gap, gridTop, toggles, bottom; } cases[] = {
      {4, 680, 212, 390, 4, 190, 608, 638},
      {5, 680, 257, 312, 16, 250, 590, 632},
      {6, 680, 302, 260, 23, 285, 573, 622},
      {7, 681, 347, 234, 27, 305, 567, 620},
      {8, 1024, 392, 208, 80, 570, 806, 912},
      {4, 520, 212, 390, 18, 260, 678, 722},  // the column reaches below the window
      {6, 521, 302, 260, 0, 170, 458, 484},
  };
  // Preferences are written directly, with no normalisation, so these heights and columns reach
  // computeLayout exactly as listed.
  for (const auto& c : cases) {
    preferences.windowWidth = 960;
    preferences.windowHeight = c.height;
    preferences.gridColumns = c.columns;
    computeLayout();
    EXPECT_EQ(geometry.leftColumnWidth, c.width) << c.columns;
    EXPECT_EQ(geometry.leftColumnCenter, c.width / 2);
    EXPECT_EQ(geometry.gridHeight, c.grid);
    EXPECT_EQ(geometry.rowGap, c.gap) << c.columns << " " << c.height;
    EXPECT_EQ(geometry.gridTopY, c.gridTop);
    EXPECT_EQ(geometry.togglesRowY, c.toggles);
    EXPECT_EQ(geometry.bottomRowY, c.bottom);
  }
}

TEST(Layout, ButtonsOfTheRightArea) {
  preferences.windowWidth = 960;
  preferences.windowHeight = 680;
  preferences.gridColumns = 4;
  // computeLayout runs first, so the column geometry behind the figures below is the one for 4
  // columns.
  computeLayout();
  computeButtonLayout();
  // 106 is the column's centre at 4 columns (212 / 2). The play button's 106 + 441 = 547 matches
  // `pause` in the 960 x 680 table.
  EXPECT_EQ(geometry.fontPanelX, 106 + 379 + 209);
  EXPECT_EQ(geometry.fontPanelY, 406);
  EXPECT_EQ(geometry.playButtonX, 106 + 441);
  EXPECT_EQ(geometry.playButtonRight, geometry.playButtonX + 77);
  EXPECT_EQ(geometry.nextArrowRight, geometry.playButtonX + 120);
  EXPECT_EQ(geometry.prevArrowLeft, geometry.playButtonX - 41);
}

// The reading aids' lines come after the older ones: a file written before them
// reads as no aid, and what is written reads back.
TEST(Preferences, ReadingAidLines) {
  // Seven lines, the last one past the older six, still read as no reading aid: spacing 0, no
  // colours, the andika face and no sounds.
  PreferenceLines old = readPreferenceLines(lines({"960", "680", "4", "oui", "0", "", "non"}));
  EXPECT_EQ(old.letterSpacing, 0);
  EXPECT_FALSE(old.syllableColours);
  EXPECT_EQ(old.itemFont, "andika");
  EXPECT_FALSE(old.sounds);
  PreferenceLines chosen;
  chosen.letterSpacing = 2;
  chosen.syllableColours = true;
  chosen.itemFont = "opendyslexic";
  // A round trip through preferencesText brings back the chosen aids and leaves the untouched
  // width at its default.
  PreferenceLines back = readPreferenceLines(preferencesText(chosen));
  EXPECT_EQ(back.letterSpacing, 2);
  EXPECT_TRUE(back.syllableColours);
  EXPECT_EQ(back.itemFont, "opendyslexic");
  EXPECT_EQ(back.windowWidth, chosen.windowWidth);
}
