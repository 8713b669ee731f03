// Defaults of the settings.
#include "frame/settings.h"

Settings settings;

void resetSettings() { settings = Settings{}; }

// Each step clamps to 0..30: "<<" from 0.7 gives 0, which the time box shows as unlimited, and
// ">>" from 29.5 gives 30.
float itemTimeAfterStep(float seconds, StepButton button) {
  switch (button) {
    case STEP_FAST_DOWN: return seconds < 1.0f ? 0.0f : seconds - 1.0f;
    case STEP_DOWN: return seconds < 0.1f ? 0.0f : seconds - 0.1f;
    case STEP_UP: return seconds > 29.9f ? 30.0f : seconds + 0.1f;
    case STEP_FAST_UP: return seconds > 29.0f ? 30.0f : seconds + 1.0f;
  }
  return seconds;
}

int itemCountAfterStep(int count, StepButton button) {
  static const int steps[] = {-10, -1, 1, 10};
  // Indexed by StepButton's order, so the enum must keep its four values 0..3; 495 with ">>" gives
  // 505, clamped to 500.
  count += steps[button];
  if (count < 1) return 1;
  if (count > MAX_ITEM_COUNT) return MAX_ITEM_COUNT;
  return count;
}

std::string itemTimeText(float seconds) {
  int whole = (int)seconds;
  float tenthsAndRest = (seconds - (float)whole) * 10.0f;
  int tenths = (int)tenthsAndRest;
  // Float steps of 0.1 leave 1.9 as 1.8999..., which must still show 1,9.
  if (tenthsAndRest - (float)tenths > 0.5f) tenths++;
  // Rounding can carry into the seconds: 2.96 gives 9.6 tenths, rounded to 10, so "3,0".
  if (tenths == 10) {
    tenths = 0;
    whole++;
  }
  return std::to_string(whole) + "," + std::to_string(tenths);
}
