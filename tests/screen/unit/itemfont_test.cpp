// The item font fitted to the window, the letter case, and the counters' texts.
#include <gtest/gtest.h>

#include "exercise/series_state.h"
#include "frame/aids.h"
#include "screen/counters.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/unit/platform_fixture.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/itemtext.h"

class ItemFontTest : public HeadlessWindowTest {
 protected:
  void SetUp() override {
    HeadlessWindowTest::SetUp();
    if (!assets.itemFonts[0]) loadFonts();
    ASSERT_NE(assets.itemFonts[0], 0) << "the build's images/tm.lif is needed";
    preferences.windowWidth = 960;
    preferences.windowHeight = 680;
    preferences.gridColumns = 4;
    computeLayout();
    settings.letterCase = 0;
  }
  static int widthAt(const Text& t, int size) {
    setFont(itemFontOfSize(size));
    return textWidth(t);
  }
  int available() const { return preferences.windowWidth - geometry.leftColumnWidth - 141; }
};

TEST_F(ItemFontTest, ChoosesTheLargestSizeAtWhichTheItemFits) {
  Text sentence;
  for (int words = 1; words <= 30; words++) {
    sentence += U"le chat dort ";
    for (int start : {80, 48, 40, 36}) {
      settings.wordFontSize = start;
      onScreen.currentItemText = sentence;
      fitItemFont();
      Text after = onScreen.currentItemText;
      int chosen = 0;
      for (int s = 12; s <= 80; s += 4)
        if (itemFontOfSize(s) == currentItemFont) chosen = s;
      ASSERT_NE(chosen, 0);
      EXPECT_LE(chosen, start);
      if (after == sentence) {
        // It fits at the chosen size, and not at the next larger one.
        EXPECT_LT(widthAt(sentence, chosen), available()) << words << " words from " << start;
        if (chosen < start) {
          EXPECT_GE(widthAt(sentence, chosen + 4), available());
        }
      } else {
        // Too wide even at 12 points: cut to its first 9 characters.
        EXPECT_EQ(chosen, 12);
        EXPECT_GE(widthAt(sentence, 12), available());
        EXPECT_EQ(after, sentence.substr(0, 9));
      }
    }
  }
}

TEST_F(ItemFontTest, ShortWordKeepsTheChosenSize) {
  for (int size : {48, 40, 36, 80, 12}) {
    settings.wordFontSize = size;
    onScreen.currentItemText = U"lune";
    fitItemFont();
    EXPECT_EQ(currentItemFont, itemFontOfSize(size));
    EXPECT_EQ(currentFont(), currentItemFont);
    EXPECT_EQ(onScreen.currentItemText, U"lune");
  }
}

TEST_F(ItemFontTest, CaseConvertsForDrawingOnly) {
  settings.letterCase = 1;
  settings.wordFontSize = 48;
  onScreen.currentItemText = U"œuf";
  fitItemFont();
  EXPECT_EQ(onScreen.currentItemText, U"œuf");
  EXPECT_EQ(textInCase(onScreen.currentItemText), U"ŒUF");
  settings.letterCase = 2;
  EXPECT_EQ(textInCase(U"ÉCOLE"), U"école");
  settings.letterCase = 0;
  EXPECT_EQ(textInCase(U"Été"), U"Été");
}

TEST_F(ItemFontTest, WithoutFontsTheItemIsNeverCut) {
  FontHandle saved[ITEM_FONT_COUNT];
  for (int i = 0; i < ITEM_FONT_COUNT; i++) saved[i] = assets.itemFonts[i], assets.itemFonts[i] = 0;
  settings.wordFontSize = 80;
  onScreen.currentItemText = Text(500, U'm');
  fitItemFont();
  EXPECT_EQ(onScreen.currentItemText.size(), 500u);
  EXPECT_EQ(textWidth(onScreen.currentItemText), 0);
  for (int i = 0; i < ITEM_FONT_COUNT; i++) assets.itemFonts[i] = saved[i];
}

TEST(Counters, ChronoText) {
  series.seriesActive = false;
  series.animationRunning = false;
  EXPECT_EQ(chronoText(), "0");
  series.animationRunning = true;
  EXPECT_EQ(chronoText(), "-");
  series.animationRunning = false;
  series.seriesActive = true;
  series.seriesStartTime = clockMs() - 61500;
  EXPECT_EQ(chronoText(), "61");
  series.seriesActive = false;
}

// Letter spacing: +0.1 em a step between letters, three times that at a space,
// and the fit measures the spaced item.
class SpacedItemTest : public ItemFontTest {
 protected:
  void TearDown() override {
    applyAids(ReadingAids{});
    ItemFontTest::TearDown();
  }
  static int spacedWidthAt(const Text& t, int size) {
    currentItemPoints = size;
    setFont(itemFontOfSize(size));
    return itemTextWidth(t);
  }
};

TEST_F(SpacedItemTest, LettersAndWordsGrowByTheirSteps) {
  struct Case {
    const char32_t* text;
    int letterGaps;  // between two letters
    int wordGaps;    // spaces between words
  };
  const Case cases[] = {{U"chocolat", 7, 0}, {U"le chat", 4, 1}, {U"a", 0, 0}, {U"il  a", 1, 2}};
  for (int points : {48, 20}) {
    for (int step : {SPACING_NORMAL, SPACING_LARGE, SPACING_EXTRA_LARGE}) {
      aids.letterSpacing = step;
      int extra = (points * step + 5) / 10;
      for (const Case& c : cases) {
        Text t = c.text;
        int plain = widthAt(t, points);
        EXPECT_EQ(spacedWidthAt(t, points), plain + extra * (c.letterGaps + 3 * c.wordGaps))
            << toUtf8(t) << " at " << points << " step " << step;
        // The last character starts where the whole minus its own width says.
        size_t last = t.size() - 1;
        EXPECT_EQ(itemCharX(t, last), widthAt(t.substr(0, last), points) + spacedWidthAt(t, points) - plain);
      }
    }
  }
}

TEST_F(SpacedItemTest, ASpacedSentenceStillFits) {
  aids.letterSpacing = SPACING_EXTRA_LARGE;
  Text sentence;
  for (int words = 1; words <= 12; words++) {
    sentence += U"le chat dort ";
    settings.wordFontSize = 80;
    onScreen.currentItemText = sentence;
    fitItemFont();
    int chosen = currentItemPoints;
    if (onScreen.currentItemText != sentence) {
      EXPECT_EQ(chosen, 12);
      EXPECT_GE(spacedWidthAt(sentence, 12), available());
      continue;
    }
    EXPECT_LT(spacedWidthAt(sentence, chosen), available()) << words << " words";
    if (chosen < 80) {
      EXPECT_GE(spacedWidthAt(sentence, chosen + 4), available()) << words << " words";
    }
  }
}
