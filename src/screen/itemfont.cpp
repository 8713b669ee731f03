// The item font, the letter case and the font panel.
#include "screen/itemfont.h"

#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "screen/palette.h"
#include "frame/settings.h"
#include "screen/assets.h"
#include "screen/itemtext.h"

FontHandle currentItemFont = 0;
int currentItemPoints = 48;

static void selectItemSize(int points) {
  currentItemPoints = points;
  currentItemFont = itemFontOfSize(points);
  setFont(currentItemFont);
}

Text textInCase(const Text& text) {
  if (settings.letterCase == CASE_UPPER) return toUpperText(text);
  if (settings.letterCase == CASE_LOWER) return toLowerText(text);
  return text;
}

// The projection view starts from the largest font its board holds; a size
// chosen smaller than the default in the font panel shrinks it in proportion.
static int projectionStartSize() {
  int largest = assets.projectionItemSizes[0];
  if (settings.wordFontSize >= Settings{}.wordFontSize) return largest;
  int wanted = largest * settings.wordFontSize / Settings{}.wordFontSize;
  for (int i = 0; i < assets.projectionItemSizeCount; i++)
    if (assets.projectionItemSizes[i] <= wanted) return assets.projectionItemSizes[i];
  return wanted / 4 * 4;
}

// Down the projection sizes first, then the usual steps: a sentence still fits.
static void fitProjectionItemFont(const Text& shown, int available) {
  int start = projectionStartSize();
  selectItemSize(start);
  for (int i = 0; i < assets.projectionItemSizeCount && itemTextWidth(shown) >= available; i++)
    if (assets.projectionItemSizes[i] < start) selectItemSize(assets.projectionItemSizes[i]);
  for (int size = 80; size >= 12 && itemTextWidth(shown) >= available; size -= 4)
    if (size < start) selectItemSize(size);
}

void fitItemFont() {
  if (assets.projectionItemSizeCount > 0) {
    Text shown = textInCase(onScreen.currentItemText);
    int available = preferences.windowWidth - geometry.leftColumnWidth - 141;
    fitProjectionItemFont(shown, available);
    if (itemTextWidth(shown) >= available) onScreen.currentItemText = onScreen.currentItemText.substr(0, 9);
    return;
  }
  selectItemSize(settings.wordFontSize);
  Text shown = textInCase(onScreen.currentItemText);
  int available = preferences.windowWidth - geometry.leftColumnWidth - 141;
  // The width is the spaced one, so that a spaced sentence still fits the board.
  for (int size = settings.wordFontSize - 4; size >= 12; size -= 4) {
    if (itemTextWidth(shown) >= available) selectItemSize(size);
  }
  // Without a font every width is 0, so a missing font never cuts the item.
  if (itemTextWidth(shown) >= available) onScreen.currentItemText = onScreen.currentItemText.substr(0, 9);
}

void cutOverlongItem() {
  if (onScreen.currentItemText.size() > longestShowableItem) onScreen.currentItemText.resize(9);
}

void drawTextInCase(const Text& text, int x, int y) {
  if (settings.letterCase < CASE_AS_WRITTEN || settings.letterCase > CASE_LOWER) return;
  drawText(textInCase(text), x, y);
}

// A button is drawn one pixel lower and to the right while it is the one pressed.
static void drawPanelButton(ImageHandle image, int x, int y, FontPanelButton code) {
  int shift = panels.fontPanelPressed == code ? 1 : 0;
  drawImage(image, x + shift, y + shift);
}

// A plain button under the unfolded panel, in both looks: "projection" while the
// normal view shows, "vue normale" in the projection view.
void drawProjectionButton() {
  const Rect& r = area(AREA_PROJECTION_BUTTON);
  setColor(PROJECTION_BUTTON);
  int shift = panels.fontPanelPressed == FONT_PROJECTION ? 1 : 0;
  fillRect(r.x + shift, r.y + shift, r.w, r.h);
  const char* caption = screenMode.projection ? "vue normale" : "projection";
  setFont(assets.interfaceFont16);
  setColor(LIGHT_TEXT);
  drawText(caption, r.x + shift + (r.w - textWidth(caption)) / 2, r.y + shift + (r.h - textHeight(caption)) / 2);
  setColor(PICTURE_TINT);
}

void drawFontPanel() {
  // The pictures sit one pixel up and left of their click areas.
  int x = area(AREA_FONT_PANEL).x - 1, y = area(AREA_FONT_PANEL).y - 1;
  if (!panels.fontPanelOpen) {
    if (panels.fontPanelHover == 1) {
      drawImage(assets.fontPlateHoverImage, x, y);
      drawPanelButton(assets.fontUnfoldImage, area(AREA_FONT_BUTTON).x + 5, area(AREA_FONT_BUTTON).y + 5, FONT_UNFOLD);
    } else {
      drawImage(assets.fontPlateRestImage, x, y);
    }
    if (panels.fontPanelPressed == FONT_UNFOLDING) {
      panels.fontPanelPressed = FONT_NONE;
      panels.fontPanelOpen = 1;
    } else if (panels.fontPanelPressed == FONT_UNFOLD) {
      panels.fontPanelPressed = FONT_UNFOLDING;
    }
    return;
  }
  drawImage(assets.fontPlateOpenImage, x, y);
  auto look = [](ImageHandle image, Area button, FontPanelButton code) {
    drawPanelButton(image, area(button).x - 1, area(button).y - 1, code);
  };
  look(assets.fontSmallerImage, AREA_FONT_SMALLER, FONT_SMALLER);
  look(assets.fontLargerImage, AREA_FONT_LARGER, FONT_LARGER);
  look(assets.caseUpperImage, AREA_CASE_UPPER, FONT_UPPER);
  look(assets.caseAsWrittenImage, AREA_CASE_AS_WRITTEN, FONT_AS_WRITTEN);
  look(assets.caseLowerImage, AREA_CASE_LOWER, FONT_LOWER);
  drawProjectionButton();
  if (!series.presenting) {
    Text shown = textInCase(onScreen.currentItemText);  // measured before the font may cut the item
    int textX, textY;
    itemPosition(shown, textX, textY);
    if (settings.letterCase >= CASE_AS_WRITTEN && settings.letterCase <= CASE_LOWER) drawShownItem(textX, textY);
  }
  panels.fontPanelPressed = FONT_NONE;
  panels.fontPanelHover = 0;
}

void itemPosition(const Text& shown, int& x, int& y) {
  fitItemFont();
  const Rect& frame = area(AREA_ITEM_FRAME);
  x = centredX(frame, itemTextWidth(shown));
  y = centredY(frame, textHeight(shown));
}
