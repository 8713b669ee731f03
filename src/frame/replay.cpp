// The replay of the central button in display modes 1 to 7.
#include "frame/replay.h"
#include "exercise/presentation.h"
#include "exercise/series.h"
#include "exercise/series_state.h"
#include "screen/counters.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/itemtext.h"
#include "screen/palette.h"
#include "screen/scene.h"

namespace {

// `shift` is 0 in the first frame and 1 in the second: the plate moves down and
// right, the caption up and left, so the button seems to sink.
void drawReplayFrame(int shift, bool withItem) {
  setColor(PICTURE_TINT);
  drawOptionsPanel();
  setColor(PICTURE_TINT);
  drawImage(assets.rightAreaImage, geometry.leftColumnWidth, 0);
  drawImage(assets.wordStripImage, area(AREA_STRIP_LOOK).x, area(AREA_STRIP_LOOK).y);
  // The plate goes over the right-area picture, which holds the resting button.
  if (preferences.decoratedMode) setColor(PRESSED_PLATE_DECORATED);
  else setColor(PRESSED_PLATE_PLAIN);
  const Rect& plate = area(AREA_REPLAY_LOOK);
  fillRect(plate.x + shift, plate.y + shift, plate.w, plate.h);
  setColor(PICTURE_TINT);
  drawImage(assets.knobImage, area(AREA_KNOB).x - 1, area(AREA_KNOB).y - 1, settings.knobSwitch);
  drawFontPanel();
  drawAntenna();
  drawTypist(0);
  drawImage(assets.replayButtonImage, plate.x + 1, plate.y + 1);
  if (!series.presenting) drawImage(assets.replayCaptionImage, plate.x + 11 - shift, plate.y + 8 - shift);
  drawScoreOrChrono();
  drawCornerBox();
  if (series.presenting && withItem) {
    int x, y;
    itemPosition(onScreen.replayItemText, x, y);
    setColor(PICTURE_TINT);
    if (settings.letterCase >= CASE_AS_WRITTEN && settings.letterCase <= CASE_LOWER) drawShownItem(x, y);
  }
  drawAidsPanel();
  presentFrame(true);
}

}  // namespace

void replayItem() {
  series.replayState = settings.displayMode == MODE_FLASH ? REPLAY_NONE : (series.presenting ? REPLAY_DURING_PRESENTATION : REPLAY_NONE);
  clearStartRequest();
  clearAdvanceRequest();
  onScreen.replayItemText = textInCase(onScreen.currentItemText);
  drawReplayFrame(0, settings.displayMode == MODE_FLASH || series.replayState == REPLAY_DURING_PRESENTATION);
  drawReplayFrame(1, true);
  presentItem();
  if (homeRequested) return;
  series.replayState = REPLAY_DONE;
  presentFrame(true);
}
