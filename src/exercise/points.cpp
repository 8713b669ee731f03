// The point rules of the reader's keys: a point, a point without sound then next, a point back.
#include "exercise/points.h"

#include <string>

#include "exercise/milestone.h"
#include "exercise/series_state.h"
#include "frame/input.h"
#include "frame/preferences.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "exercise/series.h"

constexpr int MAX_SCORE = 1000;

void awardPoint(bool withSound) {
  series.score++;
  if (withSound) playSound(assets.successSound);
  if (series.score > MAX_SCORE) series.score = MAX_SCORE;
  series.scoreText = std::to_string(series.score);
  if (series.scoreText.back() == '0' && series.score > 0 && preferences.decoratedMode) scoreMilestone();
}

void givePoint() {
  // During the lead-in the item is not on screen yet, so it cannot have been read.
  int itemsShown = series.itemPending ? series.itemNumber - 1 : series.itemNumber;
  if (series.score < itemsShown) awardPoint(true);
}

void takePoint() {
  if (series.score > 0) series.score--;
}

void pointAndNext() {
  if (series.score < series.itemNumber) awardPoint(false);
  // A celebration moves the series on itself (or Escape left it).
  if (seriesInterrupted()) return;
  nextItem();
}
