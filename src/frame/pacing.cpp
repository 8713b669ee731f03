// Frame pacing shared by every animated loop.
#include "frame/pacing.h"

#include "frame/preferences.h"
#include "platform/platform.h"

int frameSkipCounter = 0;
int frameStartTime = 0;

void resetPacing() { frameSkipCounter = 0; }

bool beginPacedPass() {
  frameStartTime = clockMs();
  if (frameSkipCounter >= preferences.frameSkip) frameSkipCounter = 0;
  return frameSkipCounter == 0;
}

void endPacedFrame() {
  sleepMs(1);
  endPacedFrameWithoutSleep();
}

void endPacedFrameWithoutSleep() { waitForClock(frameStartTime + (preferences.frameSkip == 2 ? 32 : 16)); }

void endPacedPass() { frameSkipCounter++; }

void waitForClock(int deadline) {
  // A sleep may overshoot by a fraction of a millisecond; the last one is read off the clock.
  for (int left = deadline - clockMs(); left > 1; left = deadline - clockMs()) sleepMs(left - 1);
  while (clockMs() < deadline) {
  }
}
