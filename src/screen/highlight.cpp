// The highlight drag: the item is covered and the span dragged over is uncovered.
#include "screen/highlight.h"

#include <algorithm>

#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/itemfont.h"
#include "screen/itemtext.h"
#include "screen/palette.h"

int highlightSpanLeft = 0;
int highlightSpanRight = 0;

namespace {

int stripX() { return area(AREA_STRIP_LOOK).x; }
int stripY() { return area(AREA_STRIP_LOOK).y; }

void drawStripCopy() {
  setColor(PICTURE_TINT);
  setAlpha(1);
  drawImage(assets.zoomStripImage, stripX(), stripY());
}

// One frame: the copied strip, the item hidden under a dark band, and the span
// between the two x shown again with a pink tint.
void drawDragFrame(int left, int width, int a, int b) {
  int top = preferences.windowHeight / 2 - scaledBoard(117), height = scaledBoard(137);
  drawStripCopy();
  setAlpha(0.9f);
  setColor(HIGHLIGHT_VEIL);
  fillRect(left, top, width, height);
  setAlpha(1);
  setColor(PICTURE_TINT);
  setClip(a, top, b - a, height);
  drawImage(assets.zoomStripImage, stripX(), stripY());
  setAlpha(0.2f);
  setColor(HIGHLIGHT_PINK);
  fillRect(a, top, b - a, height);
  setColor(PICTURE_TINT);
  setAlpha(1);
  resetClip();
  presentFrame(true);
  highlightSpanLeft = a;
  highlightSpanRight = b;
}

}  // namespace

void highlightDrag() {
  int t0 = clockMs();
  Text shown = settings.letterCase >= CASE_AS_WRITTEN && settings.letterCase <= CASE_LOWER ? textInCase(onScreen.currentItemText) : Text();
  fitItemFont();
  int width = itemTextWidth(shown);
  // The zone spans the item with 4 pixels to spare on each side.
  int left = centredX(area(AREA_ITEM_FRAME), width) - 4;
  int right = left + width + 8;
  int start = std::clamp(mouseX(), left, right);
  grabImage(assets.zoomStripImage, stripX(), stripY());
  highlightSpanLeft = highlightSpanRight = start;
  while (mouseDown(MOUSE_LEFT)) {
    int now = std::clamp(mouseX(), left, right);
    drawDragFrame(left, width + 8, std::min(start, now), std::max(start, now));
  }
  flushMouse();
  drawStripCopy();
  presentFrame(true);
  // The drag does not eat the exposure of the piece on screen.
  onScreen.pieceStartTime += clockMs() - t0;
}
