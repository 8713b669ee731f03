// The counters of the top-right corner: item number, and score or chrono.
#include "screen/counters.h"

#include <string>

#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/palette.h"
#include "exercise/series.h"

// Counters grow leftwards from 40 px before the right edge.
static void drawCounterValue(const std::string& value, int y) {
  setColor(LIGHT_TEXT);
  setFont(interfaceFont22);
  drawText(value.c_str(), preferences.windowWidth - textWidth(value.c_str()) - 40, y);
  setColor(PICTURE_TINT);
}

static void drawPlainLabel(const char* label, int y) {
  setColor(LIGHT_TEXT);
  drawText(label, preferences.windowWidth - textWidth(label) - 30, y);
}

void drawHeader() {
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawImage(itemNumberLabelImage, preferences.windowWidth - 97, 8);
  } else {
    drawPlainLabel("score :", 75);
    drawPlainLabel("mot n° :", 10);
  }
  drawCornerBox();
  drawScoreOrChrono();
}

void drawCornerBox() {
  if (settings.countersHidden) {
    const Rect& corner = area(AREA_COUNTERS);
    setColor(DARK_BACKGROUND);
    fillRect(corner.x, corner.y, corner.w, corner.h);
    setColor(PICTURE_TINT);
    return;
  }
  drawItemNumberBox();
}

void drawItemNumberBox() {
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawImage(counterBoxImage, preferences.windowWidth - 108, 35);
  } else {
    const Rect& box = area(AREA_ITEM_COUNTER);
    setColor(VALUE_BOX);
    fillRect(box.x, box.y, box.w, box.h);
  }
  drawCounterValue(std::to_string(series.itemNumber), 40);
}

static void drawCounterFrame(ImageHandle label, int labelX, int labelY, const char* plainLabel) {
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawImage(label, labelX, labelY);
    drawImage(counterBoxImage, preferences.windowWidth - 108, 96);
  } else {
    setFont(interfaceFont22);
    drawPlainLabel(plainLabel, 75);
    const Rect& box = area(AREA_SCORE_COUNTER);
    setColor(VALUE_BOX);
    fillRect(box.x, box.y, box.w, box.h);
  }
}

std::string chronoText() {
  if (series.animationRunning) return "-";
  if (series.seriesActive == 1) return std::to_string((readingClockNow() - series.seriesStartTime) / 1000);
  return "0";
}

void drawScoreOrChrono() {
  if (!settings.scoreHidden) {
    drawCounterFrame(scoreLabelImage, preferences.windowWidth - 92, 71, "score :");
    drawCounterValue(std::to_string(series.score), 101);
  } else if (settings.chronoShown) {
    drawCounterFrame(chronoLabelImage, preferences.windowWidth - 102, 74, "chrono :");
    drawCounterValue(chronoText(), 101);
  }
  setColor(PICTURE_TINT);
}
