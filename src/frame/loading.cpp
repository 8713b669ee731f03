// The loading screen: a progress bar, and the pre-rendering of every static part
// of the screen into pictures, so that later frames only blit them.
#include "frame/loading.h"
#include "analysis/graphemetables.h"
#include "frame/layout.h"
#include "frame/options_panel.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/counters.h"
#include "screen/palette.h"
#include "screen/scene.h"
#include "exercise/series.h"

static const char* const LOADING_TEXT = "chargement en cours";

void loadingStep(int barWidth) {
  setColor(DARK_BACKGROUND);
  fillRect(0, 0, preferences.windowWidth, preferences.windowHeight);
  setColor(LOADING_TEXT_COLOUR);
  setFont(assets.interfaceFont22);
  int x0 = preferences.windowWidth / 2 - textWidth(LOADING_TEXT) / 2;
  drawText("chargement en cours......", x0, preferences.windowHeight / 2 - 20);
  drawText("Pimaflo v " PIMAFLO_VERSION_TEXT, 10, 10);
  setColor(LOADING_GROOVE);
  fillRect(x0, preferences.windowHeight / 2 + 10, 241, 10);
  setColor(LOADING_BAR);
  fillRect(x0 + 2, preferences.windowHeight / 2 + 12, barWidth, 6);
  presentFrame(true);
}

static void drawCentredInColumn(const char* text, int y) {
  drawText(text, (geometry.leftColumnWidth - textWidth(text)) / 2, y);
}

// The column's frame: 16-px pieces along its edges, then its corners.
static void drawColumnFrame(const Rect& column) {
  int left = column.x, top = column.y, right = column.x + column.w - 16, bottom = column.y + column.h - 16;
  for (int y = top + 16; y <= bottom; y += 16) {
    drawImage(assets.borderLeftImage, left, y);
    drawImage(assets.borderRightImage, right, y);
  }
  for (int x = left + 16; x <= right; x += 16) {
    drawImage(assets.borderTopImage, x, top);
    drawImage(assets.borderBottomImage, x, bottom);
  }
  drawImage(assets.cornerTopLeftImage, left, top);
  drawImage(assets.cornerTopRightImage, right, top);
  drawImage(assets.cornerBottomRightImage, right, bottom);
  drawImage(assets.cornerBottomLeftImage, left, bottom);
}

static void renderLeftColumn() {
  const Rect& column = area(AREA_LEFT_COLUMN);
  setColor(COLUMN_BACKGROUND);
  fillRect(column.x + 16, column.y + 16, column.w - 31, column.h - 31);
  setColor(PICTURE_TINT);
  drawColumnFrame(column);
  // The icons and the export button are drawn one pixel up and left of their click areas.
  drawImage(assets.preferencesIconImage, area(AREA_PREFERENCES_ICON).x - 1, area(AREA_PREFERENCES_ICON).y - 1);
  drawImage(assets.resetIconImage, area(AREA_RESET_ICON).x - 1, area(AREA_RESET_ICON).y - 1);
  setFont(assets.interfaceFont16);
  drawCentredInColumn("nombre d'items :", geometry.itemsRowY);
  drawCentredInColumn("nombre de syllabes :", geometry.syllablesRowY);
  for (const StepRowAreas& row : stepRows)
    for (Area look : row.looks)
      if (look != AREA_COUNT) drawLook(assets.stepButtonImage, look);
  drawImage(assets.exportButtonImage, area(AREA_EXPORT).x - 1, area(AREA_EXPORT).y + 1);
  setColor(LIGHT_TEXT);
  drawCentredInColumn("temps (s) :", geometry.timeRowY);
  for (const StepRowAreas& row : stepRows)
    for (int which = 0; which < 4; which++)
      if (row.looks[which] != AREA_COUNT) drawStepCaption(which, area(row.looks[which]).x, area(row.looks[which]).y, false);
  const char* exportCaption = "  export  logatomes ";
  drawText(exportCaption, (geometry.leftColumnWidth - textWidth(exportCaption)) / 2 - 2, geometry.exportRowY);
  setColor(PICTURE_TINT);
  grabImage(assets.leftColumnImage, 0, 0);
}

// The label's top in the cell: ascenders and descenders both clear the cell's edges.
constexpr int GRID_LABEL_TOP = 0;

static void renderCell(const Text& label, ImageHandle look, Colour letters, ImageHandle into) {
  setColor(PICTURE_TINT);
  drawImage(look, 10, 10);
  setColor(letters);
  drawText(label, (45 - textWidth(label)) / 2 + 8, 10 + GRID_LABEL_TOP);
  grabImage(into, 10, 10);
}

static void renderGridCells() {
  setColor(COLUMN_BACKGROUND);
  fillRect(0, 0, preferences.windowWidth, preferences.windowHeight);
  setFont(assets.gridLabelFont);
  for (int i = 0; i < 29; i++) {
    renderCell(consonantLabels[i], assets.cellOffLookImage, CELL_TEXT, assets.consonantButtonOff[i]);
    renderCell(consonantLabels[i], assets.cellOnLookImage, LIGHT_TEXT, assets.consonantButtonOn[i]);
  }
  for (int i = 0; i < 30; i++) {
    renderCell(vowelLabels[i], assets.cellOffLookImage, CELL_TEXT, assets.vowelButtonOff[i]);
    renderCell(vowelLabels[i], assets.cellOnLookImage, LIGHT_TEXT, assets.vowelButtonOn[i]);
  }
  setColor(PICTURE_TINT);
}

// The board's pieces, at the board's scale, drawn where the board is drawn: the
// bottom ones start a pixel above the top ones' lower edge. The top pieces share
// their height and their top line, so that at any scale they are drawn alike and
// their stripes meet.
static void renderWordStrip() {
  const Rect& board = area(AREA_STRIP_LOOK);
  int top = board.y, bottom = top + scaledBoard(96) - 1;
  setColor(DARK_BACKGROUND);
  fillRect(0, 0, preferences.windowWidth, preferences.windowHeight);
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawImage(assets.boardTopLeftImage, board.x, top);
    drawImage(assets.boardBottomLeftImage, board.x, bottom);
    int rightX = board.x + board.w - imageWidth(assets.boardTopRightImage);
    int step = imageWidth(assets.boardTopImage), last = rightX + step * 2 / 3;
    for (int x = board.x + imageWidth(assets.boardTopLeftImage); step > 0 && x <= last; x += step) {
      drawImage(assets.boardTopImage, x, top);
      drawImage(assets.boardBottomImage, x, bottom);
    }
    drawImage(assets.boardTopRightImage, rightX, top);
    drawImage(assets.boardBottomRightImage, rightX, bottom);
  } else {
    // The glass, a box across the board around the middle of the window.
    setColor(VALUE_BOX);
    fillRect(board.x, bottom + 1 - scaledBoard(69), board.w, scaledBoard(137));
  }
  grabImage(assets.wordStripImage, board.x, top);
  setColor(PICTURE_TINT);
}

static void renderRightArea() {
  clearScreen();
  setColor(DARK_BACKGROUND);
  fillRect(geometry.leftColumnWidth, 0, preferences.windowWidth - geometry.leftColumnWidth, preferences.windowHeight);
  setColor(PICTURE_TINT);
  drawLook(assets.plateImage, AREA_PLATE_LOOK);
  if (preferences.decoratedMode) {
    const Rect& floor = area(AREA_FLOOR_LOOK);
    for (int x = floor.x; x <= floor.x + floor.w; x += 160) drawImage(assets.floorImage, x, floor.y);
    drawLook(assets.keyboardImage, AREA_DESK_LOOK);
    drawLook(assets.countersDecorImage, AREA_COUNTERS_DECOR_LOOK);
    drawLook(assets.buttonRowImage, AREA_BUTTON_ROW_LOOK);
    drawLook(assets.cableImage, AREA_CABLE_LOOK);
  }
  const Rect& plate = area(AREA_REPLAY_LOOK);
  drawImage(assets.replayButtonImage, plate.x, plate.y);
  drawImage(assets.nextArrowImage, area(AREA_NEXT_LOOK).x, area(AREA_NEXT_LOOK).y);
  // The resting arrow is placed from the plate, the pressed one from the click areas.
  drawImage(assets.prevArrowImage, plate.x - 41, area(AREA_PREVIOUS_LOOK).y);
  // The projection view's counters are a strip of their own, drawn with them.
  drawItemNumberLabel();
  setColor(PICTURE_TINT);
  grabImage(assets.rightAreaImage, geometry.leftColumnWidth, 0);
}

void renderStaticPictures() {
  // Without the options column there is nothing to draw there.
  if (geometry.leftColumnWidth > 0) {
    clearScreen();
    renderLeftColumn();
  }
  renderWordStrip();
  renderRightArea();
  clearScreen();
}

void showLoadingScreen() {
  loadingStep(6);
  renderLeftColumn();
  loadingStep(56);
  renderGridCells();
  loadingStep(116);
  renderWordStrip();
  loadingStep(176);
  renderRightArea();
  loadingStep(237);
}
