// The loading screen: a progress bar, and the pre-rendering of every static part
// of the screen into pictures, so that later frames only blit them.
#include "analysis/graphemetables.h"
#include "frame/header.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "platform/platform.h"
#include "screen/assets.h"

static const char* const LOADING_TEXT = "chargement en cours";

void loadingStep(int barWidth) {
  setColor(30, 20, 50);
  fillRect(0, 0, windowWidth, windowHeight);
  // A light violet: readable on the dark background (6:1).
  setColor(170, 140, 235);
  setFont(interfaceFont22);
  int x0 = windowWidth / 2 - textWidth(LOADING_TEXT) / 2;
  drawText("chargement en cours......", x0, windowHeight / 2 - 20);
  drawText("Pimaflo v " PIMAFLO_VERSION_TEXT, 10, 10);
  setColor(20, 10, 20);
  fillRect(x0, windowHeight / 2 + 10, 241, 10);
  setColor(255, 250, 166);
  fillRect(x0 + 2, windowHeight / 2 + 12, barWidth, 6);
  presentFrame(true);
}

static void drawCentredInColumn(const char* text, int y) {
  drawText(text, (leftColumnWidth - textWidth(text)) / 2, y);
}

static void renderLeftColumn() {
  setColor(80, 60, 80);
  fillRect(16, 16, leftColumnWidth - 31, windowHeight - 31);
  setColor(255, 255, 255);
  for (int y = 16; y <= windowHeight - 16; y += 16) {
    drawImage(borderLeftImage, 0, y);
    drawImage(borderRightImage, leftColumnWidth - 16, y);
  }
  for (int x = 16; x <= leftColumnWidth - 16; x += 16) {
    drawImage(borderTopImage, x, 0);
    drawImage(borderBottomImage, x, windowHeight - 16);
  }
  drawImage(cornerTopLeftImage, 0, 0);
  drawImage(cornerTopRightImage, leftColumnWidth - 16, 0);
  drawImage(cornerBottomRightImage, leftColumnWidth - 16, windowHeight - 16);
  drawImage(cornerBottomLeftImage, 0, windowHeight - 16);
  drawImage(preferencesIconImage, 12, 12);
  drawImage(resetIconImage, 28, 12);
  setFont(interfaceFont16);
  drawCentredInColumn("nombre d'items :", itemsRowY);
  drawCentredInColumn("nombre de syllabes :", syllablesRowY);
  int buttonsX = (leftColumnWidth - 60) / 2;
  for (int r : {timeRowY, itemsRowY}) {
    for (int dx : {-52, -26, 60, 85}) drawImage(stepButtonImage, buttonsX + dx, r + 19);
  }
  for (int dx : {-26, 60}) drawImage(stepButtonImage, buttonsX + dx, syllablesRowY + 19);
  drawImage(exportButtonImage, (leftColumnWidth - 148) / 2 - 1, exportRowY - 2);
  setColor(240, 240, 240);
  drawCentredInColumn("temps (s) :", timeRowY);
  for (int r : {timeRowY, itemsRowY}) {
    drawText("<<", buttonsX - 47, r + 22);
    drawText(">>", buttonsX + 89, r + 22);
  }
  for (int r : {timeRowY, itemsRowY, syllablesRowY}) {
    drawText("<", buttonsX - 19, r + 22);
    drawText(">", buttonsX + 70, r + 22);
  }
  const char* exportCaption = "  export  logatomes ";
  drawText(exportCaption, (leftColumnWidth - textWidth(exportCaption)) / 2 - 2, exportRowY);
  setColor(255, 255, 255);
  grabImage(leftColumnImage, 0, 0);
}

// The label's top in the cell: ascenders and descenders both clear the cell's edges.
constexpr int GRID_LABEL_TOP = 0;

static void renderCell(const Text& label, ImageHandle look, int r, int g, int b, ImageHandle into) {
  setColor(255, 255, 255);
  drawImage(look, 10, 10);
  setColor(r, g, b);
  drawText(label, (45 - textWidth(label)) / 2 + 8, 10 + GRID_LABEL_TOP);
  grabImage(into, 10, 10);
}

static void renderGridCells() {
  setColor(80, 60, 80);
  fillRect(0, 0, windowWidth, windowHeight);
  setFont(gridLabelFont);
  for (int i = 0; i < 29; i++) {
    renderCell(consonantLabels[i], cellOffLookImage, 50, 20, 50, consonantButtonOff[i]);
    renderCell(consonantLabels[i], cellOnLookImage, 240, 240, 240, consonantButtonOn[i]);
  }
  for (int i = 0; i < 30; i++) {
    renderCell(vowelLabels[i], cellOffLookImage, 50, 20, 50, vowelButtonOff[i]);
    renderCell(vowelLabels[i], cellOnLookImage, 240, 240, 240, vowelButtonOn[i]);
  }
  setColor(255, 255, 255);
}

static void renderWordStrip() {
  setColor(30, 20, 50);
  fillRect(0, 0, windowWidth, windowHeight);
  int stripWidth = windowWidth - leftColumnWidth;
  if (decoratedMode) {
    setColor(255, 255, 255);
    drawImage(boardTopLeftImage, 0, (windowHeight - 192) / 2);
    drawImage(boardBottomLeftImage, 0, windowHeight / 2 - 1);
    if (stripWidth - 180 >= 120) {
      for (int x = 120; x <= stripWidth - 180; x += 60) {
        drawImage(boardTopImage, x, (windowHeight - 192) / 2);
        drawImage(boardBottomImage, x, windowHeight / 2 - 1);
      }
    }
    drawImage(boardTopRightImage, stripWidth - 220, (windowHeight - 192) / 2 - 1);
    drawImage(boardBottomRightImage, stripWidth - 220, windowHeight / 2 - 1);
  } else {
    fillRect(leftColumnWidth, 0, stripWidth - 2, windowHeight);
    setColor(10, 30, 25);
    fillRect(0, windowHeight / 2 - 69, stripWidth - 60, 137);
  }
  grabImage(wordStripImage, 0, windowHeight / 2 - 96);
  setColor(255, 255, 255);
}

static void renderRightArea() {
  clearScreen();
  setColor(30, 20, 50);
  fillRect(leftColumnWidth, 0, windowWidth - leftColumnWidth, windowHeight);
  setColor(255, 255, 255);
  drawImage(plateImage, leftColumnCenter + (windowWidth - 201) / 2, windowHeight / 2 + 56);
  if (decoratedMode) {
    for (int x = leftColumnWidth; x <= windowWidth; x += 160) drawImage(floorImage, x, windowHeight - 76);
    drawImage(keyboardImage, leftColumnWidth * 3 / 4 + windowWidth / 4 - 112, windowHeight - 180);
    drawImage(countersDecorImage, windowWidth - 120, windowHeight - 164);
    drawImage(buttonRowImage, leftColumnWidth + 80, windowHeight / 4 - 96);
    drawImage(cableImage, windowWidth / 2 + leftColumnCenter + 20, 0);
  }
  int replayX = leftColumnCenter + (windowWidth - 78) / 2;
  drawImage(replayButtonImage, replayX, windowHeight / 2 + 73);
  drawImage(nextArrowImage, replayX + 80, windowHeight / 2 + 77);
  drawImage(prevArrowImage, replayX - 41, windowHeight / 2 + 77);
  if (decoratedMode) {
    drawImage(itemNumberLabelImage, windowWidth - 97, 8);
  } else {
    setFont(interfaceFont22);
    setColor(240, 240, 240);
    drawText("mot n° :", windowWidth - textWidth("mot n° :") - 30, 10);
    setColor(255, 255, 255);
  }
  grabImage(rightAreaImage, leftColumnWidth, 0);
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
  sleepMs(250);
}
