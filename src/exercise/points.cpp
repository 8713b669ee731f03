// The point rules of the reader's keys: a point, a point without sound then next, a point back.
#include <string>

#include "exercise/milestone.h"
#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/input.h"
#include "frame/preferences.h"
#include "platform/platform.h"
#include "screen/assets.h"

constexpr int MAX_SCORE = 1000;

void awardPoint(bool withSound) {
  score++;
  if (withSound) playSound(successSound);
  if (score > MAX_SCORE) score = MAX_SCORE;
  scoreText = std::to_string(score);
  if (scoreText.back() == '0' && score > 0 && preferences.decoratedMode) scoreMilestone();
}

void givePoint() {
  // During the lead-in the item is not on screen yet, so it cannot have been read.
  int itemsShown = itemPending == 1 ? itemNumber - 1 : itemNumber;
  if (score < itemsShown) awardPoint(true);
}

void takePoint() {
  if (score > 0) score--;
}

void pointAndNext() {
  if (score < itemNumber) awardPoint(false);
  // A celebration moves the series on itself (or Escape left it).
  if (seriesInterrupted()) return;
  nextItem();
}
