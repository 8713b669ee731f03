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

void drawLook(ImageHandle image, Area look, int cell) { drawImage(image, area(look).x, area(look).y, cell); }

void drawRightAreaLayers(Colour tint) {
  setColor(tint);
  // The board's strip, drawn next, hides its place: the picture under it, a quarter
  // of the right area, is not copied on every frame.
  const Rect& strip = area(AREA_STRIP_LOOK);
  int left = geometry.leftColumnWidth;
  if (imageHidesWhatIsUnder(assets.wordStripImage))
    drawImageAround(assets.rightAreaImage, left, 0, strip.x - left, strip.y, strip.w, strip.h);
  else
    drawImage(assets.rightAreaImage, left, 0);
  drawImage(assets.wordStripImage, strip.x, strip.y);
  drawImage(assets.knobImage, area(AREA_KNOB).x - 1, area(AREA_KNOB).y - 1, settings.knobSwitch);
  drawFontPanel();
  setColor(tint);
}

void drawBackdrop() {
  setAlpha(1);
  drawRightAreaLayers(PICTURE_TINT);
}

void drawAntenna(Colour tint) {
  setColor(tint);
  drawLook(assets.antennaImage, AREA_ANTENNA_LOOK);
}

void drawCounters() {
  drawCornerBox();
  drawScoreOrChrono();
  drawLearnerPlate();
  drawAidsPanel();
  setColor(PICTURE_TINT);
}

void drawTypist(int cell) {
  setColor(PICTURE_TINT);
  drawLook(assets.typingFigureImage, AREA_TYPIST_LOOK, cell);
}

void drawButtonRowLit(int countdown) {
  int lit = countdown > 150 ? 1 : countdown > 100 ? 2 : countdown > 50 ? 1 : 0;
  drawLook(assets.buttonRowAnimImage, AREA_BUTTON_ROW_LOOK, lit);
}

bool clothOverGlass(int x) {
  const Rect& glass = area(AREA_GLASS);
  return glass.x - 32 < x && x < glass.x + glass.w - 100;
}

void drawOptionsLayer() {
  setColor(PICTURE_TINT);
  drawOptionsPanel();
  setColor(PICTURE_TINT);
}
