// The layers of the exercise screen that the animations put together in their own orders.
#include "screen/scene.h"
#include "screen/counters.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/options_clicks.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "learner/plate.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/palette.h"

void drawRightAreaLayers(Colour tint) {
  setColor(tint);
  // The board's strip, drawn next, hides its place: the picture under it, a quarter
  // of the right area, is not copied on every frame.
  const Rect& strip = area(AREA_STRIP_LOOK);
  int left = geometry.leftColumnWidth;
  if (imageHidesWhatIsUnder(wordStripImage))
    drawImageAround(rightAreaImage, left, 0, strip.x - left, strip.y, strip.w, strip.h);
  else
    drawImage(rightAreaImage, left, 0);
  drawImage(wordStripImage, strip.x, strip.y);
  drawImage(knobImage, area(AREA_KNOB).x - 1, area(AREA_KNOB).y - 1, settings.knobSwitch);
  drawFontPanel();
  setColor(tint);
}

void drawBackdrop() {
  setAlpha(1);
  drawRightAreaLayers(PICTURE_TINT);
}

void drawAntenna(Colour tint) {
  setColor(tint);
  drawImage(antennaImage, preferences.windowWidth / 2 + geometry.leftColumnCenter + 102, preferences.windowHeight - 175);
}

void drawCounters() {
  drawCornerBox();
  drawScoreOrChrono();
  drawLearnerPlate();
  drawAidsPanel();
  setColor(PICTURE_TINT);
}

int typistX() { return geometry.leftColumnWidth * 3 / 4 + preferences.windowWidth / 4 - 100; }

void drawTypist(int cell) {
  setColor(PICTURE_TINT);
  drawImage(typingFigureImage, typistX(), preferences.windowHeight - 290, cell);
}

void drawOptionsLayer() {
  setColor(PICTURE_TINT);
  drawOptionsPanel();
  setColor(PICTURE_TINT);
}
