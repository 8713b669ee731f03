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

namespace {

// `shift` is 0 in the first frame and 1 in the second: the plate moves down and
// right, the caption up and left, so the button seems to sink.
void drawReplayFrame(int shift, bool withItem) {
  int h2 = windowHeight / 2;
  setColor(255, 255, 255);
  drawOptionsPanel();
  setColor(255, 255, 255);
  drawImage(rightAreaImage, leftColumnWidth, 0);
  drawImage(wordStripImage, leftColumnWidth + 30, h2 - 144);
  // The plate goes over the right-area picture, which holds the resting button.
  if (decoratedMode) setColor(53, 35, 88);
  else setColor(30, 20, 59);
  fillRect((windowWidth - 78) / 2 + leftColumnCenter + shift, h2 + 73 + shift, 78, 34);
  setColor(255, 255, 255);
  drawImage(knobImage, windowWidth - 200, h2 + 60, knobSwitch);
  drawFontPanel();
  setColor(255, 255, 255);
  drawImage(antennaImage, windowWidth / 2 + leftColumnCenter + 102, windowHeight - 175);
  drawImage(typingFigureImage, leftColumnWidth * 3 / 4 + windowWidth / 4 - 100, windowHeight - 290, 0);
  drawImage(replayButtonImage, leftColumnCenter + (windowWidth - 78) / 2 + 1, h2 + 74);
  if (presenting == 0)
    drawImage(replayCaptionImage, leftColumnCenter + (windowWidth - 58) / 2 + 1 - shift, h2 + 81 - shift);
  drawScoreOrChrono();
  drawCornerBox();
  if (presenting == 1 && withItem) {
    fitItemFont();
    int x = leftColumnWidth + (windowWidth - leftColumnWidth - textWidth(replayItemText)) / 2;
    int y = (windowHeight - textHeight(replayItemText)) / 2 - 48;
    setColor(255, 255, 255);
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
