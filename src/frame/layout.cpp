// The formulas of the screen geometry (integer arithmetic, truncating division).
#include "frame/layout.h"

#include <cstdlib>

#include "frame/preferences.h"

int gridHeight = 390;
int leftColumnWidth = 212;
int leftColumnCenter = 106;
int rowGap = 4;
int timeRowY = 0;
int itemsRowY = 0;
int syllablesRowY = 0;
int exportRowY = 0;
int gridTopY = 0;
int togglesRowY = 0;
int bottomRowY = 0;
int fontPanelX = 0;
int fontPanelY = 0;
int playButtonX = 0;
int playButtonRight = 0;
int nextArrowRight = 0;
int prevArrowLeft = 0;

int gridHeightFor(int columns) {
  static const int heights[] = {390, 312, 260, 234, 208};
  if (columns < 4) columns = 4;
  if (columns > 8) columns = 8;
  return heights[columns - 4];
}

void computeLayout() {
  gridHeight = gridHeightFor(gridColumns);
  leftColumnWidth = gridColumns * 45 + 32;
  leftColumnCenter = leftColumnWidth / 2;
  rowGap = std::abs(windowHeight - 256 - gridHeight) / 7;
  timeRowY = rowGap + 16;
  itemsRowY = 2 * rowGap + 56;
  syllablesRowY = 3 * rowGap + 96;
  exportRowY = 4 * rowGap + 142;
  gridTopY = 5 * rowGap + 170;
  togglesRowY = gridTopY + gridHeight + 28;
  bottomRowY = 6 * rowGap + gridHeight + 224;
}

void computeButtonLayout() {
  fontPanelX = leftColumnCenter + (windowWidth - 201) / 2 + 209;
  fontPanelY = windowHeight / 2 + 66;
  playButtonX = leftColumnCenter + (windowWidth - 77) / 2;
  playButtonRight = playButtonX + 77;
  nextArrowRight = playButtonX + 120;
  prevArrowLeft = playButtonX - 41;
}
