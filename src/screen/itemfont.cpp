// The item font, the letter case and the font panel.
#include "screen/itemfont.h"

#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "screen/assets.h"

FontHandle currentItemFont = 0;

Text textInCase(const Text& text) {
  if (letterCase == 1) return toUpperText(text);
  if (letterCase == 2) return toLowerText(text);
  return text;
}

void fitItemFont() {
  currentItemFont = itemFontOfSize(wordFontSize);
  setFont(currentItemFont);
  Text shown = textInCase(currentItemText);
  int available = windowWidth - leftColumnWidth - 141;
  for (int size = wordFontSize - 4; size >= 12; size -= 4) {
    if (textWidth(shown) >= available) {
      currentItemFont = itemFontOfSize(size);
      setFont(currentItemFont);
    }
  }
  // Without a font every width is 0, so a missing font never cuts the item.
  if (textWidth(shown) >= available) currentItemText = currentItemText.substr(0, 9);
}

void cutOverlongItem() {
  if (currentItemText.size() > longestShowableItem) currentItemText.resize(9);
}

void drawTextInCase(const Text& text, int x, int y) {
  if (letterCase < 0 || letterCase > 2) return;
  drawText(textInCase(text), x, y);
}

// A button is drawn one pixel lower and to the right while it is the one pressed.
static void drawPanelButton(ImageHandle image, int x, int y, int code) {
  int shift = fontPanelPressed == code ? 1 : 0;
  drawImage(image, x + shift, y + shift);
}

void drawFontPanel() {
  // The pictures sit one pixel up and left of their click areas.
  int x = area(AREA_FONT_PANEL).x - 1, y = area(AREA_FONT_PANEL).y - 1;
  if (!fontPanelOpen) {
    if (fontPanelHover == 1) {
      drawImage(fontPlateHoverImage, x, y);
      drawPanelButton(fontUnfoldImage, area(AREA_FONT_BUTTON).x + 5, area(AREA_FONT_BUTTON).y + 5, 7);
    } else {
      drawImage(fontPlateRestImage, x, y);
    }
    if (fontPanelPressed == 8) {
      fontPanelPressed = 0;
      fontPanelOpen = 1;
    } else if (fontPanelPressed == 7) {
      fontPanelPressed = 8;
    }
    return;
  }
  drawImage(fontPlateOpenImage, x, y);
  auto look = [](ImageHandle image, Area button, int code) {
    drawPanelButton(image, area(button).x - 1, area(button).y - 1, code);
  };
  look(fontSmallerImage, AREA_FONT_SMALLER, 1);
  look(fontLargerImage, AREA_FONT_LARGER, 2);
  look(caseUpperImage, AREA_CASE_UPPER, 3);
  look(caseAsWrittenImage, AREA_CASE_AS_WRITTEN, 4);
  look(caseLowerImage, AREA_CASE_LOWER, 5);
  if (presenting == 0) {
    Text shown = textInCase(currentItemText);  // measured before the font may cut the item
    fitItemFont();
    int textX = (windowWidth - leftColumnWidth - textWidth(shown)) / 2 + leftColumnWidth;
    int textY = (windowHeight - textHeight(shown)) / 2 - 48;
    drawTextInCase(currentItemText, textX, textY);
  }
  fontPanelPressed = 0;
  fontPanelHover = 0;
}
