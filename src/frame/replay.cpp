// The replay of the central button in display modes 1 to 7.
#include "frame/replay.h"

#include "exercise/presentation.h"
#include "exercise/series_state.h"
#include "frame/header.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/options.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/palette.h"

namespace {

// `shift` is 0 in the first frame and 1 in the second: the plate moves down and
// right, the caption up and left, so the button seems to sink.
void drawReplayFrame(int shift, bool withItem) {
  int h2 = windowHeight / 2;
  setColor(PICTURE_TINT);
  drawOptionsPanel();
  setColor(PICTURE_TINT);
  drawImage(rightAreaImage, leftColumnWidth, 0);
  drawImage(wordStripImage, leftColumnWidth + 30, h2 - 144);
  // The plate goes over the right-area picture, which holds the resting button.
  if (decoratedMode) setColor(PRESSED_PLATE_DECORATED);
  else setColor(PRESSED_PLATE_PLAIN);
  const Rect& plate = area(AREA_REPLAY_LOOK);
  fillRect(plate.x + shift, plate.y + shift, plate.w, plate.h);
  setColor(PICTURE_TINT);
  drawImage(knobImage, windowWidth - 200, h2 + 60, knobSwitch);
  drawFontPanel();
  setColor(PICTURE_TINT);
  drawImage(antennaImage, windowWidth / 2 + leftColumnCenter + 102, windowHeight - 175);
  drawImage(typingFigureImage, leftColumnWidth * 3 / 4 + windowWidth / 4 - 100, windowHeight - 290, 0);
  drawImage(replayButtonImage, plate.x + 1, plate.y + 1);
  if (presenting == 0) drawImage(replayCaptionImage, plate.x + 11 - shift, plate.y + 8 - shift);
  drawScoreOrChrono();
  drawCornerBox();
  if (presenting == 1 && withItem) {
    fitItemFont();
    int x = leftColumnWidth + (windowWidth - leftColumnWidth - textWidth(replayItemText)) / 2;
    int y = (windowHeight - textHeight(replayItemText)) / 2 - 48;
    setColor(PICTURE_TINT);
    drawTextInCase(currentItemText, x, y);
  }
  presentFrame(true);
}

}  // namespace

void replayItem() {
  replayState = displayMode == 1 ? 0 : (presenting == 1 ? 1 : 0);
  startRequested = 0;
  advanceRequested = 0;
  replayItemText = textInCase(currentItemText);
  drawReplayFrame(0, displayMode == 1 || replayState == 1);
  drawReplayFrame(1, true);
  presentItem();
  if (homeRequested) return;
  replayState = 2;
  presentFrame(true);
}
