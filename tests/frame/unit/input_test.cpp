// The per-pass input handler: series keys and point rules, font panel, right-area
// buttons, and Escape unwinding nested loops without stacking them.
#include "exercise/points.h"
#include "frame/home.h"
#include "frame/options_clicks.h"
#include "framefixture.h"
#include "screen/itemfont.h"

TEST_F(FrameTest, PointRules) {
  // The rules alone: in the plain look the tenth point runs no celebration.
  preferences.decoratedMode = false;
  series.seriesActive = true;
  series.itemNumber = 1;
  keyPass(KEY_SPACE);
  keyPass(KEY_SPACE);
  EXPECT_EQ(series.score, 1) << "never more points than items shown";
  EXPECT_EQ(series.scoreText, "1");

  series.score = 0;
  series.itemPending = true;  // item 1's lead-in: not on screen yet
  keyPass(KEY_SPACE);
  EXPECT_EQ(series.score, 0);
  series.itemPending = false;

  click(700, 300, MOUSE_RIGHT);
  handleFrameInput();
  EXPECT_EQ(series.score, 1) << "a right click is a point too";

  keyPass(KEY_DELETE);
  keyPass(KEY_DELETE);
  EXPECT_EQ(series.score, 0) << "Delete stops at 0";

  series.score = 9;
  series.itemNumber = 10;
  keyPass(KEY_SPACE);
  EXPECT_EQ(series.score, 10);
  EXPECT_EQ(series.scoreText, "10");

  // O gives no point when every item shown has one, and adds one without the cap otherwise.
  keyPass('O');
  EXPECT_EQ(series.score, 10);
  series.itemNumber = 12;
  keyPass('O');
  EXPECT_EQ(series.score, 11);
  EXPECT_EQ(series.scoreText, "11");

  series.score = series.itemNumber = 1000;
  awardPoint(false);
  EXPECT_EQ(series.score, 1000) << "the score stops at 1000";
}

TEST_F(FrameTest, NavigationLockKeepsScoringKeys) {
  series.seriesActive = true;
  series.navigationLocked = true;
  series.itemNumber = 5;
  series.score = 3;
  keyPass('O');
  EXPECT_EQ(series.score, 3) << "O is a navigation key";
  keyPass(KEY_DELETE);
  EXPECT_EQ(series.score, 2);
  keyPass(KEY_SPACE);
  EXPECT_EQ(series.score, 3);
}

TEST_F(FrameTest, SeriesKeysNeedASeriesAndEnterStartsOnlyOutsideOne) {
  series.itemNumber = 3;
  keyPass(KEY_SPACE);
  EXPECT_EQ(series.score, 0);
  keyPass(KEY_ENTER);
  EXPECT_TRUE(requests.start);
  clearStartRequest();
  series.seriesActive = true;
  keyPass(KEY_ENTER);
  EXPECT_FALSE(requests.start);
}

TEST_F(FrameTest, FontPanelUnfoldsOneFrameAfterItsPressAndFoldsOnAClickOutside) {
  series.seriesActive = true;
  clickPass(geometry.fontPanelX + 20, geometry.fontPanelY + 20);
  EXPECT_EQ(panels.fontPanelPressed, 7);
  drawFontPanel();  // the frame that shows the button pressed
  EXPECT_EQ(panels.fontPanelOpen, 0);
  drawFontPanel();
  EXPECT_EQ(panels.fontPanelOpen, 1);
  EXPECT_EQ(panels.fontPanelPressed, 0);

  const struct {
    const char* name;
    int dx, dy;
    int size, letterCase, pressed;
  } presses[] = {
      {"larger", 100, 30, 52, 0, 2},  {"smaller", 30, 30, 48, 0, 1}, {"capitals", 60, 60, 48, 1, 3},
      {"small", 60, 120, 48, 2, 5},   {"as written", 60, 90, 48, 0, 4},
  };
  for (const auto& p : presses) {
    clickPass(geometry.fontPanelX + p.dx, geometry.fontPanelY + p.dy);
    EXPECT_EQ(settings.wordFontSize, p.size) << p.name;
    EXPECT_EQ(settings.letterCase, p.letterCase) << p.name;
    EXPECT_EQ(panels.fontPanelPressed, p.pressed) << p.name;
    EXPECT_EQ(panels.fontPanelOpen, 1) << p.name;
  }
  clickPass(geometry.fontPanelX + 139, geometry.fontPanelY + 60);
  EXPECT_EQ(panels.fontPanelOpen, 0);
}

TEST_F(FrameTest, WordSizeKeysStayWithinTheirRange) {
  for (int i = 0; i < 12; i++) keyPass(KEY_KP_PLUS);
  EXPECT_EQ(settings.wordFontSize, 80);
  for (int i = 0; i < 20; i++) keyPass(KEY_KP_MINUS);
  EXPECT_EQ(settings.wordFontSize, 12);
}

TEST_F(FrameTest, RightAreaButtonsDuringASeries) {
  series.seriesActive = true;
  int h2 = preferences.windowHeight / 2;
  clickPass(preferences.windowWidth - 150, h2 + 70);
  EXPECT_EQ(settings.knobSwitch, 1);
  EXPECT_TRUE(requests.start) << "a right-area click asks for a start whatever it hits";

  // Mode 0: the central button pauses, then plays. (With an item change pending
  // the pause loop returns after one pass, as it does when a command moves on.)
  settings.displayMode = MODE_DEFILE;
  requestItemChange(CHANGE_NEXT);
  clickPass(geometry.playButtonX + 30, h2 + 90);
  takeItemChange();
  EXPECT_TRUE(series.paused);
  EXPECT_FALSE(requests.start);
  clickPass(geometry.playButtonX + 30, h2 + 90);
  EXPECT_FALSE(series.paused);

  // During an animation a click skips it, except on the arrows.
  series.animationRunning = true;
  clickPass(geometry.playButtonRight + 10, h2 + 90);
  EXPECT_FALSE(requests.skip);
  clickPass(geometry.playButtonRight + 10, h2 + 120);
  EXPECT_TRUE(requests.skip);
  clickPass(geometry.prevArrowLeft + 5, h2 + 100);
  EXPECT_FALSE(requests.skip);
}

TEST_F(FrameTest, AClickOnTheColumnEdgeReachesNeitherSide) {
  clickPass(geometry.leftColumnWidth, 300);
  EXPECT_FALSE(requests.start);
  clickPass(geometry.leftColumnWidth + 1, 300);
  EXPECT_TRUE(requests.start);
}

TEST_F(FrameTest, EscapeResetsTheSeriesAndRequestsHomeWithoutEnteringIt) {
  series.seriesActive = true;
  series.itemNumber = 7;
  series.itemPending = series.animationRunning = series.seriesFinished = true;
  requestStart();
  requestSkip();
  animationFigures.introWalkerX = animationFigures.resultsWalkerX = 40;
  series.itemHistory[1] = U"bala";
  series.itemHistory[499] = U"tipo";
  onScreen.currentItemText = U"bala";
  seriesLines.itemResults[1] = "1 -  bala - 0,800 s";
  seriesLines.recordedCount = 1;
  settings.wordFontSize = 60;
  hit(KEY_ESCAPE);
  hit(KEY_KP_PLUS);  // taken before Escape
  hit(KEY_SPACE);    // after Escape nothing more is taken in this pass
  handleFrameInput();
  EXPECT_TRUE(homeRequested);
  EXPECT_EQ(settings.wordFontSize, 64);
  EXPECT_EQ(series.score, 0);
  for (int v : {series.itemNumber, animationFigures.introWalkerX, animationFigures.resultsWalkerX}) EXPECT_EQ(v, 0);
  for (bool v : {series.itemPending, series.animationRunning, series.seriesFinished}) EXPECT_FALSE(v);
  EXPECT_FALSE(requests.start);
  EXPECT_FALSE(requests.skip);
  EXPECT_TRUE(series.itemHistory[1].empty());
  EXPECT_TRUE(series.itemHistory[499].empty());
  EXPECT_TRUE(onScreen.currentItemText.empty());
  EXPECT_EQ(seriesLines.itemResults[1], "1 -  bala - 0,800 s") << "the lines written stay for the report";
  EXPECT_EQ(seriesLines.recordedCount, 1);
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
  series.score = 4;
  series.paused = true;
  requestSkip();
  series.itemHistory[1] = U"bala";
  series.itemHistory[499] = U"tipo";
  onScreen.currentItemText = U"bala";
  // One item of "défilé de mots": the series shows it and ends by itself.
  settings.itemCount = 1;
  settings.displayMode = MODE_DEFILE;
  int starts = seriesStartCount;
  // Pressed on the home screen, where nothing reads them.
  hit(KEY_SPACE);
  hit(KEY_DELETE);
  click(700, 300, MOUSE_RIGHT);
  hit(KEY_ENTER);
  runHomeScreen();  // one pass takes the start, then the one-item series runs
  EXPECT_EQ(seriesStartCount, starts + 1);
  EXPECT_EQ(series.score, 0);
  EXPECT_FALSE(series.paused);
  EXPECT_FALSE(requests.skip);
  EXPECT_NE(series.itemHistory[1], U"bala");  // the series' own item
  EXPECT_FALSE(series.itemHistory[1].empty());
  EXPECT_TRUE(series.itemHistory[499].empty());
  EXPECT_TRUE(onScreen.currentItemText.empty());
  EXPECT_EQ(seriesLines.recordedCount, 1);  // the item went by itself, with its line
  EXPECT_EQ(seriesLines.correctCount, 0);   // the stale Space gave it no point
  EXPECT_EQ(keyHit(KEY_SPACE) + keyHit(KEY_DELETE) + mouseHit(MOUSE_RIGHT), 0);
}
