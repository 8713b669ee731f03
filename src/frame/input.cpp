// handleFrameInput: the keys and clicks of one pass, applied in a fixed order.
#include "frame/input.h"

#include <cstdint>

#include "analysis/pseudoword.h"
#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/options.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/replay.h"
#include "frame/settings.h"
#include "frame/startup.h"
#include "lists/windows.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "screen/animations.h"
#include "screen/assets.h"

bool homeRequested = false;
long frameInputStackDepth = 0;

namespace {

constexpr int KEY_A = 'A', KEY_C = 'C', KEY_I = 'I', KEY_N = 'N', KEY_O = 'O', KEY_P = 'P', KEY_S = 'S';

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }
// (lo, hi]
bool above(int v, int lo, int hi) { return v > lo && v <= hi; }

void measureStackDepth() {
  static uintptr_t firstCall = 0;
  char here;
  uintptr_t address = reinterpret_cast<uintptr_t>(&here);
  if (firstCall == 0) firstCall = address;
  frameInputStackDepth = (long)(firstCall - address);
}

void toggleKeys() {
  if (keyHit(KEY_A)) {
    autoScore = !autoScore;
    playSound(autoScoreSound);
  }
  // The hit is read first, so a C or I without Ctrl is consumed and does nothing.
  if (keyHit(KEY_C) && keyDown(KEY_LCTRL)) {
    countersHidden = !countersHidden;
    playSound(autoScoreSound);
  }
  if (keyHit(KEY_I) && keyDown(KEY_LCTRL)) {
    mirrorDisplay = !mirrorDisplay;
    playSound(autoScoreSound);
  }
}

void wordSizeKeys() {
  if (keyHit(KEY_KP_PLUS) && wordFontSize + 4 <= 80) wordFontSize += 4;
  if (keyHit(KEY_KP_MINUS) && wordFontSize - 4 >= 12) wordFontSize -= 4;
}

// Escape abandons whatever runs; the home request unwinds every loop.
void abandonToHome() {
  if (channelPlaying(soundChannel)) stopChannel(soundChannel);
  itemNumber = 0;
  // The home screen's counters read 0 and 0; the lines written stay for the report.
  score = 0;
  scoreText = "0";
  startRequested = 0;
  seriesFinished = 0;
  itemPending = 0;
  skipRequested = 0;
  introWalkerX = 0;
  resultsWalkerX = 0;
  animationRunning = 0;
  setColor(255, 255, 255);
  setBlendAlpha();
  for (Text& shown : itemHistory) shown.clear();
  currentItemText.clear();
  homeRequested = true;
}

// Both inputs are read, so that neither stays pending for a later pass.
bool eitherHit(int a, int b) {
  bool first = keyHit(a) > 0;
  bool second = keyHit(b) > 0;
  return first || second;
}

void seriesKeys() {
  bool space = keyHit(KEY_SPACE) > 0;
  bool rightClick = mouseHit(MOUSE_RIGHT) > 0;
  if (space || rightClick) givePoint();
  if (homeRequested) return;
  if (navigationLocked == 0) {
    if (eitherHit(KEY_BACKSPACE, KEY_LEFT)) previousItem();
    if (homeRequested) return;
    bool enter = keyHit(KEY_ENTER) > 0;
    bool next = eitherHit(KEY_RIGHT, KEY_N);
    if (enter || next) nextItem();
    if (homeRequested) return;
    if (keyHit(KEY_O)) pointAndNext();
    if (homeRequested) return;
  }
  if (keyHit(KEY_DELETE)) takePoint();
}

void syllableKeys() {
  // Every digit is read; the highest one hit wins.
  for (int n = 1; n <= 8; n++) {
    if (eitherHit('0' + n, KEY_KP1 - 1 + n)) {
      syllableCount = n;
      drawSyllableCountValue();
    }
  }
}

void timeKeys() {
  if (keyHit(KEY_DOWN)) itemTimeSeconds = itemTimeAfterStep(itemTimeSeconds, STEP_DOWN);
  if (keyHit(KEY_UP)) itemTimeSeconds = itemTimeAfterStep(itemTimeSeconds, STEP_UP);
}

void closePopUpPanels() {
  modePanelOpen = 0;
  sourcePanelOpen = 0;
}

void modePanelClick() {
  int x0 = (leftColumnCenter - 92) / 2, n = bottomRowY;
  if (clickX <= x0 + 29 || clickX > x0 + 176) {
    closePopUpPanels();
    flushMouse();
    return;
  }
  // Rows of 30 px from n - 296 down: modes 1 to 7, then mode 0.
  for (int row = 0; row < 8; row++) {
    int top = n - 296 + 30 * row;
    if (above(clickY, top, top + 26)) {
      displayMode = row < 7 ? row + 1 : 0;
      modePanelOpen = 0;
      return;
    }
  }
  if (above(clickY, n - 56, n - 24)) {
    if (scoreHidden) {
      scoreHidden = false;
      chronoShown = false;
    } else {
      scoreHidden = true;
    }
  } else if (above(clickY, n - 24, n)) {
    if (chronoShown) {
      chronoShown = false;
    } else {
      chronoShown = true;
      scoreHidden = true;
    }
  } else {
    closePopUpPanels();
  }
}

void takeLoadedList() { useWordList = wordListLoaded ? 1 : 0; }

void sourcePanelClick() {
  int c = leftColumnCenter + (leftColumnCenter - 92) / 2, n = bottomRowY;
  if (!above(clickX, c - 78, c + 69) || !within(clickY, n - 179, n + 19)) {
    // A series needs a source: with none ticked, pseudo-words come back.
    if (useWordList == 0 && useLogatomes == 0) useLogatomes = 1;
    closePopUpPanels();
    flushMouse();
    return;
  }
  if (above(clickY, n - 170, n - 144)) {
    useLogatomes = useLogatomes ? 0 : 1;
  } else if (above(clickY, n - 140, n - 114)) {
    if (wordListLoaded) {
      useWordList = useWordList ? 0 : 1;
    } else {
      useWordList = 0;
      loadWordList();
      takeLoadedList();
    }
  } else if (above(clickY, n - 110, n - 84)) {
    if (wordListLoaded && useWordList == 1) randomOrder = !randomOrder;
  } else if (above(clickY, n - 80, n - 54)) {
    loadWordList();
    takeLoadedList();
  } else if (above(clickY, n - 50, n - 24)) {
    if (wordListLoaded) editWordList(false);
  } else if (above(clickY, n - 20, n + 2)) {
    editWordList(true);
  } else {
    closePopUpPanels();
  }
}

void fontPanelClick() {
  int x = fontPanelX, y = fontPanelY;
  if (!above(clickX, x, x + 138) || !above(clickY, y, y + 142)) {
    fontPanelOpen = 0;
    return;
  }
  if (above(clickY, y + 13, y + 42)) {
    if (above(clickX, x + 6, x + 67)) {
      fontPanelPressed = 1;
      if (wordFontSize - 4 >= 12) wordFontSize -= 4;
    } else if (clickX > x + 70) {
      fontPanelPressed = 2;
      if (wordFontSize + 4 <= 80) wordFontSize += 4;
    }
  }
  if (above(clickX, x + 16, x + 121)) {
    if (above(clickY, y + 46, y + 73)) {
      letterCase = 1;
      fontPanelPressed = 3;
    } else if (above(clickY, y + 76, y + 103)) {
      letterCase = 0;
      fontPanelPressed = 4;
    } else if (above(clickY, y + 106, y + 133)) {
      letterCase = 2;
      fontPanelPressed = 5;
    }
  }
}

// The band of the central button and of the arrows.
bool inButtonBand(int y) { return above(y, windowHeight / 2 + 77, windowHeight / 2 + 106); }

bool onArrowButton() {
  if (!inButtonBand(clickY)) return false;
  bool previous = clickX > prevArrowLeft && clickX < playButtonX - 2;
  bool next = clickX > playButtonRight + 2 && clickX < nextArrowRight;
  return previous || next;
}

void centralButtonClick() {
  if (displayMode == 0) {
    if (!within(clickX, playButtonX, playButtonRight)) return;
    startRequested = 0;
    flushMouse();
    flushKeys();
    if (paused == 1) {
      paused = 0;
    } else {
      paused = 1;
      pauseLoop();
    }
    clickY = mouseY();
  } else if (clickX > playButtonX && clickX < playButtonRight) {
    replayItem();
  }
}

void arrowButtonClick() {
  if (clickX > prevArrowLeft && clickX < playButtonX - 2 && itemNumber > 1) {
    startRequested = 0;
    advanceRequested = 0;
    previousItem();
  } else if (clickX > playButtonRight + 2 && clickX < nextArrowRight) {
    startRequested = 0;
    advanceRequested = 0;
    nextItem();
  }
}

void highlightDragStart() {
  if (!mouseDown(MOUSE_LEFT)) return;
  clickX = mouseX();
  clickY = mouseY();
  if (currentItemText.empty()) return;
  if (within(clickY, windowHeight / 2 - 143, windowHeight / 2 + 47) && clickX > leftColumnWidth + 30 &&
      clickX < windowWidth - 30) {
    startRequested = 0;
    highlightDrag();
  }
}

void seriesButtons() {
  int h2 = windowHeight / 2;
  if (above(clickY, h2 + 60, h2 + 85) && clickX >= windowWidth - 199 && clickX < windowWidth - 98)
    knobSwitch = knobSwitch ? 0 : 1;
  if (above(clickY, fontPanelY, fontPanelY + 41) && above(clickX, fontPanelX, fontPanelX + 44))
    fontPanelPressed = 7;  // the font panel shows it pressed, then unfolds
  if (inButtonBand(clickY)) centralButtonClick();
  if (homeRequested) return;
  if (navigationLocked == 0 && inButtonBand(clickY)) arrowButtonClick();
  if (homeRequested) return;
  highlightDragStart();
}

void noPanelClick() {
  if (clickX < leftColumnWidth) {
    if (clickY > gridTopY) handleGridClick();
    else if (clickY < gridTopY) handleUpperPanelClick();
  } else if (clickX > leftColumnWidth) {
    startRequested = 1;
    if (animationRunning == 1) skipRequested = onArrowButton() ? 0 : 1;
  }
  if (seriesActive == 1) seriesButtons();
}

void leftClick() {
  if (!mouseHit(MOUSE_LEFT)) return;
  playSound(clickSound);
  clickX = mouseX();
  clickY = mouseY();
  if (modePanelOpen) modePanelClick();
  else if (sourcePanelOpen) sourcePanelClick();
  else if (fontPanelOpen) fontPanelClick();
  else noPanelClick();
}

}  // namespace

void handleFrameInput() {
  measureStackDepth();
  if (closeRequested()) platformExit(0);
  fontPanelHover = within(mouseX(), fontPanelX - 11, fontPanelX + 119) &&
                   within(mouseY(), fontPanelY - 19, fontPanelY + 64);
  toggleKeys();
  wordSizeKeys();
  if (keyHit(KEY_ESCAPE)) {
    abandonToHome();
    return;
  }
  if (keyHit(KEY_S)) showReport();
  if (seriesActive == 0 && keyHit(KEY_ENTER)) startRequested = 1;
  if (seriesActive == 1) seriesKeys();
  if (homeRequested) return;
  syllableKeys();
  if (keyHit(KEY_P)) {
    paused = paused ? 0 : 1;
    pauseLoop();
    if (homeRequested) return;
  }
  timeKeys();
  leftClick();
}
