// The per-pass input handler: series keys and point rules, font panel, right-area
// buttons, and Escape unwinding nested loops without stacking them.
#include "exercise/series.h"
#include "frame/home.h"
#include "frame/options.h"
#include "unit/frame/framefixture.h"
#include "screen/itemfont.h"

TEST_F(FrameTest, PointRules) {
  // The rules alone: in the plain look the tenth point runs no celebration.
  decoratedMode = false;
  seriesActive = 1;
  itemNumber = 1;
  keyPass(KEY_SPACE);
  keyPass(KEY_SPACE);
  EXPECT_EQ(score, 1) << "never more points than items shown";
  EXPECT_EQ(scoreText, "1");

  score = 0;
  itemPending = 1;  // item 1's lead-in: not on screen yet
  keyPass(KEY_SPACE);
  EXPECT_EQ(score, 0);
  itemPending = 0;

  click(700, 300, MOUSE_RIGHT);
  handleFrameInput();
  EXPECT_EQ(score, 1) << "a right click is a point too";

  keyPass(KEY_DELETE);
  keyPass(KEY_DELETE);
  EXPECT_EQ(score, 0) << "Delete stops at 0";

  score = 9;
  itemNumber = 10;
  keyPass(KEY_SPACE);
  EXPECT_EQ(score, 10);
  EXPECT_EQ(scoreText, "10");

  // O gives no point when every item shown has one, and adds one without the cap otherwise.
  keyPass('O');
  EXPECT_EQ(score, 10);
  itemNumber = 12;
  keyPass('O');
  EXPECT_EQ(score, 11);
  EXPECT_EQ(scoreText, "11");

  score = itemNumber = 1000;
  awardPoint(false);
  EXPECT_EQ(score, 1000) << "the score stops at 1000";
}

TEST_F(FrameTest, NavigationLockKeepsScoringKeys) {
  seriesActive = 1;
  navigationLocked = 1;
  itemNumber = 5;
  score = 3;
  keyPass('O');
  EXPECT_EQ(score, 3) << "O is a navigation key";
  keyPass(KEY_DELETE);
  EXPECT_EQ(score, 2);
  keyPass(KEY_SPACE);
  EXPECT_EQ(score, 3);
}

TEST_F(FrameTest, SeriesKeysNeedASeriesAndEnterStartsOnlyOutsideOne) {
  itemNumber = 3;
  keyPass(KEY_SPACE);
  EXPECT_EQ(score, 0);
  keyPass(KEY_ENTER);
  EXPECT_EQ(startRequested, 1);
  startRequested = 0;
  seriesActive = 1;
  keyPass(KEY_ENTER);
  EXPECT_EQ(startRequested, 0);
}

TEST_F(FrameTest, FontPanelUnfoldsOneFrameAfterItsPressAndFoldsOnAClickOutside) {
  seriesActive = 1;
  clickPass(fontPanelX + 20, fontPanelY + 20);
  EXPECT_EQ(fontPanelPressed, 7);
  drawFontPanel();  // the frame that shows the button pressed
  EXPECT_EQ(fontPanelOpen, 0);
  drawFontPanel();
  EXPECT_EQ(fontPanelOpen, 1);
  EXPECT_EQ(fontPanelPressed, 0);

  const struct {
    const char* name;
    int dx, dy;
    int size, letterCase, pressed;
  } presses[] = {
      {"larger", 100, 30, 52, 0, 2},  {"smaller", 30, 30, 48, 0, 1}, {"capitals", 60, 60, 48, 1, 3},
      {"small", 60, 120, 48, 2, 5},   {"as written", 60, 90, 48, 0, 4},
  };
  for (const auto& p : presses) {
    clickPass(fontPanelX + p.dx, fontPanelY + p.dy);
    EXPECT_EQ(wordFontSize, p.size) << p.name;
    EXPECT_EQ(letterCase, p.letterCase) << p.name;
    EXPECT_EQ(fontPanelPressed, p.pressed) << p.name;
    EXPECT_EQ(fontPanelOpen, 1) << p.name;
  }
  clickPass(fontPanelX + 139, fontPanelY + 60);
  EXPECT_EQ(fontPanelOpen, 0);
}

TEST_F(FrameTest, WordSizeKeysStayWithinTheirRange) {
  for (int i = 0; i < 12; i++) keyPass(KEY_KP_PLUS);
  EXPECT_EQ(wordFontSize, 80);
  for (int i = 0; i < 20; i++) keyPass(KEY_KP_MINUS);
  EXPECT_EQ(wordFontSize, 12);
}

TEST_F(FrameTest, RightAreaButtonsDuringASeries) {
  seriesActive = 1;
  int h2 = windowHeight / 2;
  clickPass(windowWidth - 150, h2 + 70);
  EXPECT_EQ(knobSwitch, 1);
  EXPECT_EQ(startRequested, 1) << "a right-area click asks for a start whatever it hits";

  // Mode 0: the central button pauses, then plays. (With an item change pending
  // the pause loop returns after one pass, as it does when a command moves on.)
  displayMode = 0;
  itemChangeRequested = CHANGE_NEXT;
  clickPass(playButtonX + 30, h2 + 90);
  itemChangeRequested = CHANGE_NONE;
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(startRequested, 0);
  clickPass(playButtonX + 30, h2 + 90);
  EXPECT_EQ(paused, 0);

  // During an animation a click skips it, except on the arrows.
  animationRunning = 1;
  clickPass(playButtonRight + 10, h2 + 90);
  EXPECT_EQ(skipRequested, 0);
  clickPass(playButtonRight + 10, h2 + 120);
  EXPECT_EQ(skipRequested, 1);
  clickPass(prevArrowLeft + 5, h2 + 100);
  EXPECT_EQ(skipRequested, 0);
}

TEST_F(FrameTest, AClickOnTheColumnEdgeReachesNeitherSide) {
  clickPass(leftColumnWidth, 300);
  EXPECT_EQ(startRequested, 0);
  clickPass(leftColumnWidth + 1, 300);
  EXPECT_EQ(startRequested, 1);
}

TEST_F(FrameTest, EscapeResetsTheSeriesAndRequestsHomeWithoutEnteringIt) {
  seriesActive = 1;
  itemNumber = 7;
  startRequested = itemPending = skipRequested = animationRunning = seriesFinished = 1;
  introWalkerX = resultsWalkerX = 40;
  itemHistory[1] = U"bala";
  itemHistory[499] = U"tipo";
  currentItemText = U"bala";
  wordFontSize = 60;
  hit(KEY_ESCAPE);
  hit(KEY_KP_PLUS);  // taken before Escape
  hit(KEY_SPACE);    // after Escape nothing more is taken in this pass
  handleFrameInput();
  EXPECT_TRUE(homeRequested);
  EXPECT_EQ(wordFontSize, 64);
  EXPECT_EQ(score, 0);
  for (int v : {itemNumber, startRequested, itemPending, skipRequested, animationRunning, seriesFinished,
                introWalkerX, resultsWalkerX})
    EXPECT_EQ(v, 0);
  EXPECT_TRUE(itemHistory[1].empty());
  EXPECT_TRUE(itemHistory[499].empty());
  EXPECT_TRUE(currentItemText.empty());
}

namespace {

long deepestStack = 0;

// A screen loop as every loop of the program runs: input first, then out at once
// on a home request. `nested` more loops run from inside, as commands run them.
void screenLoop(int nested) {
  for (int pass = 0;; pass++) {
    handleFrameInput();
    if (homeRequested) return;
    deepestStack = std::max(deepestStack, frameInputStackDepth);
    if (pass == 1 && nested > 0) {
      screenLoop(nested - 1);
      if (homeRequested) return;
    }
    if (pass == 2 && nested == 0) FrameTest::hit(KEY_ESCAPE);
  }
}

}  // namespace

TEST_F(FrameTest, EscapeUnwindsNestedLoopsAndTheStackStaysPut) {
  long depthAtHome = 0;
  for (int escape = 0; escape < 200; escape++) {
    // The driver loop enters the home screen afresh, which clears the request.
    homeRequested = false;
    handleFrameInput();
    if (escape == 0) depthAtHome = frameInputStackDepth;
    ASSERT_EQ(frameInputStackDepth, depthAtHome) << "after " << escape << " Escapes";
    screenLoop(3);
    ASSERT_TRUE(homeRequested);
  }
  // Three nested loops were really entered each time.
  EXPECT_GT(deepestStack, depthAtHome);
}

TEST_F(FrameTest, StartingASeriesResetsItsStateAndDropsStaleInput) {
  score = 4;
  paused = skipRequested = 1;
  itemHistory[1] = U"bala";
  itemHistory[499] = U"tipo";
  currentItemText = U"bala";
  // One item of "défilé de mots": the series shows it and ends by itself.
  itemCount = 1;
  displayMode = 0;
  int starts = seriesStartCount;
  // Pressed on the home screen, where nothing reads them.
  hit(KEY_SPACE);
  hit(KEY_DELETE);
  click(700, 300, MOUSE_RIGHT);
  hit(KEY_ENTER);
  runHomeScreen();  // one pass takes the start, then the one-item series runs
  EXPECT_EQ(seriesStartCount, starts + 1);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(skipRequested, 0);
  EXPECT_NE(itemHistory[1], U"bala");  // the series' own item
  EXPECT_FALSE(itemHistory[1].empty());
  EXPECT_TRUE(itemHistory[499].empty());
  EXPECT_TRUE(currentItemText.empty());
  EXPECT_EQ(recordedCount, 1);  // the item went by itself, with its line
  EXPECT_EQ(correctCount, 0);   // the stale Space gave it no point
  EXPECT_EQ(keyHit(KEY_SPACE) + keyHit(KEY_DELETE) + mouseHit(MOUSE_RIGHT), 0);
}
