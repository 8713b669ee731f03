// The counters of the top-right corner: item number, and score or chrono.
#include <string>

#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/header.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"

// Counters grow leftwards from 40 px before the right edge.
static void drawCounterValue(const std::string& value, int y) {
  // The value's right end sits 40 px from the window's right edge, so more digits reach further
  // left: with a window 800 px wide and a value 30 px wide, the text starts at x = 730. The colour
  // goes back to white afterwards.
  setColor(240, 240, 240);
  setFont(interfaceFont22);
  drawText(value.c_str(), windowWidth - textWidth(value.c_str()) - 40, y);
  setColor(255, 255, 255);
}

// The label's right end sits 30 px from the right edge, in whatever font is current. The colour
// stays light grey for the caller.
static void drawPlainLabel(const char* label, int y) {
  setColor(240, 240, 240);
  drawText(label, windowWidth - textWidth(label) - 30, y);
}

void drawHeader() {
  if (decoratedMode) {
    setColor(255, 255, 255);
    drawImage(itemNumberLabelImage, windowWidth - 97, 8);
  } else {
    drawPlainLabel("score :", 75);
    drawPlainLabel("mot n° :", 10);
  }
  drawCornerBox();
  drawScoreOrChrono();
}

// With the counters hidden, one dark fill of 114 × 133 px covers the corner and the item number is
// not drawn. drawHeader still calls drawScoreOrChrono afterwards.
void drawCornerBox() {
  if (countersHidden) {
    setColor(30, 20, 50);
    fillRect(windowWidth - 114, 0, 114, 133);
    setColor(255, 255, 255);
    return;
  }
  drawItemNumberBox();
}

void drawItemNumberBox() {
  if (decoratedMode) {
    setColor(255, 255, 255);
    drawImage(counterBoxImage, windowWidth - 108, 35);
  } else {
    setColor(10, 30, 25);
    fillRect(windowWidth - 100, 40, 80, 26);
  }
  drawCounterValue(std::to_string(itemNumber), 40);
}

static void drawCounterFrame(ImageHandle label, int labelX, int labelY, const char* plainLabel) {
  if (decoratedMode) {
    setColor(255, 255, 255);
    drawImage(label, labelX, labelY);
    drawImage(counterBoxImage, windowWidth - 108, 96);
  } else {
    setFont(interfaceFont22);
    drawPlainLabel(plainLabel, 75);
    setColor(10, 30, 25);
    fillRect(windowWidth - 94, 101, 74, 24);
  }
}

// Whole seconds by integer division: with 12 345 ms elapsed since seriesStartTime, the text is
// "12".
std::string chronoText() {
  if (animationRunning) return "-";
  if (seriesActive == 1) return std::to_string((readingClockNow() - seriesStartTime) / 1000);
  return "0";
}

// The score takes precedence. The chrono is drawn only when the score is hidden and chronoShown is
// set, and with both off only the colour reset happens.
void drawScoreOrChrono() {
  if (!scoreHidden) {
    drawCounterFrame(scoreLabelImage, windowWidth - 92, 71, "score :");
    drawCounterValue(std::to_string(score), 101);
  } else if (chronoShown) {
    drawCounterFrame(chronoLabelImage, windowWidth - 102, 74, "chrono :");
    drawCounterValue(chronoText(), 101);
  }
  setColor(255, 255, 255);
}
