// The loading screen: a progress bar, and the pre-rendering of every static part
// of the screen into pictures, so that later frames only blit them.
#include "frame/loading.h"
#include "analysis/graphemetables.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/palette.h"
#include "exercise/series.h"

static const char* const LOADING_TEXT = "chargement en cours";

void loadingStep(int barWidth) {
  setColor(DARK_BACKGROUND);
  fillRect(0, 0, preferences.windowWidth, preferences.windowHeight);
  setColor(LOADING_TEXT_COLOUR);
  setFont(interfaceFont22);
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

static void renderLeftColumn() {
  setColor(COLUMN_BACKGROUND);
  fillRect(16, 16, geometry.leftColumnWidth - 31, preferences.windowHeight - 31);
  setColor(PICTURE_TINT);
  for (int y = 16; y <= preferences.windowHeight - 16; y += 16) {
    drawImage(borderLeftImage, 0, y);
    drawImage(borderRightImage, geometry.leftColumnWidth - 16, y);
  }
  for (int x = 16; x <= geometry.leftColumnWidth - 16; x += 16) {
    drawImage(borderTopImage, x, 0);
    drawImage(borderBottomImage, x, preferences.windowHeight - 16);
  }
  drawImage(cornerTopLeftImage, 0, 0);
  drawImage(cornerTopRightImage, geometry.leftColumnWidth - 16, 0);
  drawImage(cornerBottomRightImage, geometry.leftColumnWidth - 16, preferences.windowHeight - 16);
  drawImage(cornerBottomLeftImage, 0, preferences.windowHeight - 16);
  // The icons and the export button are drawn one pixel up and left of their click areas.
  drawImage(preferencesIconImage, area(AREA_PREFERENCES_ICON).x - 1, area(AREA_PREFERENCES_ICON).y - 1);
  drawImage(resetIconImage, area(AREA_RESET_ICON).x - 1, area(AREA_RESET_ICON).y - 1);
  setFont(interfaceFont16);
  drawCentredInColumn("nombre d'items :", geometry.itemsRowY);
  drawCentredInColumn("nombre de syllabes :", geometry.syllablesRowY);
  // The step buttons are placed from 10 px left of their row's value box.
  int buttonsX = area(AREA_TIME_VALUE).x - 10;
  for (int r : {geometry.timeRowY, geometry.itemsRowY}) {
    for (int dx : {-52, -26, 60, 85}) drawImage(stepButtonImage, buttonsX + dx, r + 19);
  }
  for (int dx : {-26, 60}) drawImage(stepButtonImage, buttonsX + dx, geometry.syllablesRowY + 19);
  drawImage(exportButtonImage, area(AREA_EXPORT).x - 1, area(AREA_EXPORT).y + 1);
  setColor(LIGHT_TEXT);
  drawCentredInColumn("temps (s) :", geometry.timeRowY);
  for (int r : {geometry.timeRowY, geometry.itemsRowY}) {
    drawText("<<", buttonsX - 47, r + 22);
    drawText(">>", buttonsX + 89, r + 22);
  }
  for (int r : {geometry.timeRowY, geometry.itemsRowY, geometry.syllablesRowY}) {
    drawText("<", buttonsX - 19, r + 22);
    drawText(">", buttonsX + 70, r + 22);
  }
  const char* exportCaption = "  export  logatomes ";
  drawText(exportCaption, (geometry.leftColumnWidth - textWidth(exportCaption)) / 2 - 2, geometry.exportRowY);
  setColor(PICTURE_TINT);
  grabImage(leftColumnImage, 0, 0);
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
  setFont(gridLabelFont);
  for (int i = 0; i < 29; i++) {
    renderCell(consonantLabels[i], cellOffLookImage, CELL_TEXT, consonantButtonOff[i]);
    renderCell(consonantLabels[i], cellOnLookImage, LIGHT_TEXT, consonantButtonOn[i]);
  }
  for (int i = 0; i < 30; i++) {
    renderCell(vowelLabels[i], cellOffLookImage, CELL_TEXT, vowelButtonOff[i]);
    renderCell(vowelLabels[i], cellOnLookImage, LIGHT_TEXT, vowelButtonOn[i]);
  }
  setColor(PICTURE_TINT);
}

// The board's pieces, at the board's scale: the top ones meet the bottom ones
// one pixel above the middle of the window. The top pieces share their height
// and their top line, so that at any scale they are drawn alike and their
// stripes meet.
static void renderWordStrip() {
  int h2 = preferences.windowHeight / 2, top = h2 - scaledBoard(96);
  setColor(DARK_BACKGROUND);
  fillRect(0, 0, preferences.windowWidth, preferences.windowHeight);
  int stripWidth = preferences.windowWidth - geometry.leftColumnWidth;
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawImage(boardTopLeftImage, 0, top);
    drawImage(boardBottomLeftImage, 0, h2 - 1);
    int rightX = stripWidth - 60 - imageWidth(boardTopRightImage);
    int step = imageWidth(boardTopImage), last = rightX + step * 2 / 3;
    for (int x = imageWidth(boardTopLeftImage); step > 0 && x <= last; x += step) {
      drawImage(boardTopImage, x, top);
      drawImage(boardBottomImage, x, h2 - 1);
    }
    drawImage(boardTopRightImage, rightX, top);
    drawImage(boardBottomRightImage, rightX, h2 - 1);
  } else {
    fillRect(geometry.leftColumnWidth, 0, stripWidth - 2, preferences.windowHeight);
    setColor(VALUE_BOX);
    fillRect(0, h2 - scaledBoard(69), stripWidth - 60, scaledBoard(137));
  }
  grabImage(wordStripImage, 0, top);
  setColor(PICTURE_TINT);
}

static void renderRightArea() {
  clearScreen();
  setColor(DARK_BACKGROUND);
  fillRect(geometry.leftColumnWidth, 0, preferences.windowWidth - geometry.leftColumnWidth, preferences.windowHeight);
  setColor(PICTURE_TINT);
  drawImage(plateImage, geometry.leftColumnCenter + (preferences.windowWidth - 201) / 2, preferences.windowHeight / 2 + scaledBoard(56));
  if (preferences.decoratedMode) {
    for (int x = geometry.leftColumnWidth; x <= preferences.windowWidth; x += 160) drawImage(floorImage, x, preferences.windowHeight - 76);
    drawImage(keyboardImage, geometry.leftColumnWidth * 3 / 4 + preferences.windowWidth / 4 - 112, preferences.windowHeight - 180);
    drawImage(countersDecorImage, preferences.windowWidth - 120, preferences.windowHeight - 164);
    drawImage(buttonRowImage, geometry.leftColumnWidth + 80, preferences.windowHeight / 4 - 96);
    drawImage(cableImage, preferences.windowWidth / 2 + geometry.leftColumnCenter + 20, 0);
  }
  const Rect& plate = area(AREA_REPLAY_LOOK);
  drawImage(replayButtonImage, plate.x, plate.y);
  drawImage(nextArrowImage, area(AREA_NEXT_LOOK).x, area(AREA_NEXT_LOOK).y);
  // The resting arrow is placed from the plate, the pressed one from the click areas.
  drawImage(prevArrowImage, plate.x - 41, area(AREA_PREVIOUS_LOOK).y);
  // The projection view's counters are a strip of their own, drawn with them.
  if (screenMode.projection) {
  } else if (preferences.decoratedMode) {
    drawImage(itemNumberLabelImage, preferences.windowWidth - scaledText(97), scaledText(8));
  } else {
    setFont(counterFont);
    setColor(LIGHT_TEXT);
    drawText("mot n° :", preferences.windowWidth - textWidth("mot n° :") - scaledText(30), scaledText(10));
    setColor(PICTURE_TINT);
  }
  grabImage(rightAreaImage, geometry.leftColumnWidth, 0);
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
