// The exercise screen's fixed layers and the item's centred place.
#include "exercise/stage.h"

#include "exercise/series_state.h"
#include "frame/header.h"
#include "frame/layout.h"
#include "frame/options.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"

// Paints the exercise screen's fixed layers and centres the item in the area right of the left
// column, either whole or as a faint ghost. drawStage draws back to front, so each later image
// covers the ones before it.
constexpr float GHOST_ALPHA = 0.011f;

void drawStage(int typingFrame, bool previousNumberShown) {
  int h2 = windowHeight / 2;
  setColor(255, 255, 255);
  setAlpha(1);
  drawOptionsPanel();
  setColor(255, 255, 255);
  drawImage(rightAreaImage, leftColumnWidth, 0);
  drawImage(wordStripImage, leftColumnWidth + 30, h2 - 144);
  drawImage(knobImage, windowWidth - 200, h2 + 60, knobSwitch);
  drawFontPanel();
  setColor(255, 255, 255);
  drawImage(antennaImage, windowWidth / 2 + leftColumnCenter + 102, windowHeight - 175);
  drawScoreOrChrono();
  // The corner box can show the previous number: itemNumber drops by one only around drawCornerBox
  // and is restored at once, never going below 0.
  bool lowered = previousNumberShown && itemNumber > 0;
  if (lowered) itemNumber--;
  drawCornerBox();
  if (lowered) itemNumber++;
  setColor(255, 255, 255);
  drawImage(typingFigureImage, leftColumnWidth * 3 / 4 + windowWidth / 4 - 100, windowHeight - 290, typingFrame);
}

void itemPosition(const Text& shown, int& x, int& y) {
  // The font is fitted first, so the measured width and height match this item.
  fitItemFont();
  // Centred in the width right of the column: window 1280, column 280 and text 400 give x = 580.
  x = (windowWidth - leftColumnWidth - textWidth(shown)) / 2 + leftColumnWidth;
  y = (windowHeight - textHeight(shown)) / 2 - 48;
}

static void drawItemAt(float alpha) {
  Text shown = textInCase(currentItemText);
  int x, y;
  itemPosition(shown, x, y);
  setColor(255, 255, 255);
  setAlpha(alpha);
  drawText(textInCase(currentItemText), x, y);
  setAlpha(1);
}

void drawWholeItem() { drawItemAt(1); }
void drawItemGhost() { drawItemAt(GHOST_ALPHA); }

void drawCentralPlate() {
  int x = (windowWidth - 78) / 2 + leftColumnCenter, y = windowHeight / 2 + 73;
  if (decoratedMode) setColor(53, 35, 88);
  else setColor(30, 20, 59);
  fillRect(x, y, 78, 34);
  setColor(255, 255, 255);
  drawImage(replayButtonImage, x + 1, y + 1);
}

void drawPlayPauseButton() {
  int x = (windowWidth - 58) / 2 + leftColumnCenter, y = windowHeight / 2 + 80;
  setColor(255, 255, 255);
  // When paused, the play look sits on the central plate.
  if (paused == 1) {
    drawCentralPlate();
    drawImage(playLookImage, x, y);
  } else {
    drawImage(pauseLookImage, x, y);
  }
}
