// The exercise screen's fixed layers and the item's centred place.
#include "screen/stage.h"
#include "exercise/series_state.h"
#include "screen/counters.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "learner/plate.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/itemtext.h"
#include "screen/palette.h"
#include "screen/scene.h"

constexpr float GHOST_ALPHA = 0.011f;

void drawStage(int typingFrame, bool previousNumberShown) {
  setColor(PICTURE_TINT);
  setAlpha(1);
  drawOptionsPanel();
  drawRightAreaLayers(PICTURE_TINT);
  drawAntenna();
  drawScoreOrChrono();
  bool lowered = previousNumberShown && series.itemNumber > 0;
  if (lowered) series.itemNumber--;
  drawCornerBox();
  if (lowered) series.itemNumber++;
  drawTypist(typingFrame);
  drawLearnerPlate();
  drawAidsPanel();
}

static void drawItemAt(float alpha) {
  Text shown = textInCase(onScreen.currentItemText);
  int x, y;
  itemPosition(shown, x, y);
  setColor(PICTURE_TINT);
  setAlpha(alpha);
  drawShownItem(x, y);
  setAlpha(1);
}

void drawWholeItem() { drawItemAt(1); }
void drawItemGhost() { drawItemAt(GHOST_ALPHA); }

void drawCentralPlate() {
  const Rect& plate = area(AREA_REPLAY_LOOK);
  int x = plate.x, y = plate.y;
  if (preferences.decoratedMode) setColor(PRESSED_PLATE_DECORATED);
  else setColor(PRESSED_PLATE_PLAIN);
  fillRect(x, y, plate.w, plate.h);
  setColor(PICTURE_TINT);
  drawImage(assets.replayButtonImage, x + 1, y + 1);
}

void drawPlayPauseButton() {
  // The caption sits 10 px in from the plate's left and 7 px down.
  int x = area(AREA_REPLAY_LOOK).x + 10, y = area(AREA_REPLAY_LOOK).y + 7;
  setColor(PICTURE_TINT);
  if (series.paused) {
    drawCentralPlate();
    drawImage(assets.playLookImage, x, y);
  } else {
    drawImage(assets.pauseLookImage, x, y);
  }
}
