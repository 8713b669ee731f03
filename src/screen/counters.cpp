// The counters of the top-right corner: item number, and score or chrono.
#include "screen/counters.h"

#include <string>

#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "frame/settings.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/palette.h"
#include "screen/scene.h"
#include "exercise/series.h"

// Counters grow leftwards from 40 px before the right edge.
static void drawCounterValue(const std::string& value, int y) {
  setColor(LIGHT_TEXT);
  setFont(assets.counterFont);
  // The value is right-aligned: its right end sits scaledText(40) px before the window's edge.
  // With a 1024 px window, a 30 px wide value and a scale of 1, x = 1024 - 30 - 40 = 954.
  drawText(value.c_str(), preferences.windowWidth - textWidth(value.c_str()) - scaledText(40), scaledText(y));
  // The tint is restored because the callers draw pictures next, which take PICTURE_TINT.
  setColor(PICTURE_TINT);
}

static void drawPlainLabel(const char* label, int y) {
  setColor(LIGHT_TEXT);
  setFont(assets.counterFont);
  // Labels end 30 scaled px from the right edge, 10 px further right than the values drawn below
  // them.
  drawText(label, preferences.windowWidth - textWidth(label) - scaledText(30), scaledText(y));
}

// The projection view's strip: a counter as one muted line, no box.
static void drawStripCounter(Area box, const std::string& text) {
  const Rect& r = area(box);
  setFont(assets.stripFont);
  setColor(STRIP_TEXT);
  // The text is indented 4 scaled px and centred vertically in the strip area: y = r.y + (r.h -
  // text height) / 2.
  drawText(text.c_str(), r.x + scaledText(4), r.y + (r.h - textHeight(text.c_str())) / 2);
  setColor(PICTURE_TINT);
}

void drawItemNumberLabel() {
  if (screenMode.projection) return;
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawLook(assets.itemNumberLabelImage, AREA_ITEM_LABEL_LOOK);
  } else {
    drawPlainLabel("mot n° :", 10);
  }
}

void drawHeader() {
  // Labels come first, then the item box, then the score or chrono.
  if (!screenMode.projection && !preferences.decoratedMode) drawPlainLabel("score :", 75);
  drawItemNumberLabel();
  drawCornerBox();
  drawScoreOrChrono();
}

void drawCornerBox() {
  // With the counters hidden, the whole corner area is painted over in the background colour and
  // no item box is drawn.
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
  if (screenMode.projection) {
    // Shown as "mot 3/20", the current item number over the series' item count.
    drawStripCounter(AREA_ITEM_COUNTER, "mot " + std::to_string(series.itemNumber) + "/" + std::to_string(settings.itemCount));
    return;
  }
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawLook(assets.counterBoxImage, AREA_ITEM_BOX_LOOK);
  } else {
    const Rect& box = area(AREA_ITEM_COUNTER);
    setColor(VALUE_BOX);
    fillRect(box.x, box.y, box.w, box.h);
  }
  drawCounterValue(std::to_string(series.itemNumber), 40);
}

static void drawCounterFrame(ImageHandle label, Area labelLook, const char* plainLabel) {
  if (preferences.decoratedMode) {
    setColor(PICTURE_TINT);
    drawLook(label, labelLook);
    drawLook(assets.counterBoxImage, AREA_SCORE_BOX_LOOK);
  } else {
    drawPlainLabel(plainLabel, 75);
    const Rect& box = area(AREA_SCORE_COUNTER);
    setColor(VALUE_BOX);
    fillRect(box.x, box.y, box.w, box.h);
  }
}

std::string chronoText() {
  if (series.animationRunning) return "-";
  // The elapsed clock is integer-divided by 1000, so a series started 12 500 ms ago shows "12".
  if (series.seriesActive) return std::to_string((readingClockNow() - series.seriesStartTime) / 1000);
  return "0";
}

void drawScoreOrChrono() {
  if (screenMode.projection) {
    // Hidden with the rest of the strip by Ctrl+C.
    if (settings.countersHidden) return;
    // The score takes precedence. The chrono shows only when the score is hidden and chronoShown
    // is set; with neither, the strip stays empty.
    if (!settings.scoreHidden) drawStripCounter(AREA_SCORE_COUNTER, "score " + std::to_string(series.score));
    else if (settings.chronoShown) drawStripCounter(AREA_SCORE_COUNTER, "chrono " + chronoText());
    return;
  }
  if (!settings.scoreHidden) {
    drawCounterFrame(assets.scoreLabelImage, AREA_SCORE_LABEL_LOOK, "score :");
    // The score or chrono value sits at scaled y 101, below its label at 75.
    drawCounterValue(std::to_string(series.score), 101);
  } else if (settings.chronoShown) {
    drawCounterFrame(assets.chronoLabelImage, AREA_CHRONO_LABEL_LOOK, "chrono :");
    drawCounterValue(chronoText(), 101);
  }
  setColor(PICTURE_TINT);
}
