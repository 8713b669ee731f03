// Frame pacing shared by every animated loop.
#include "frame/pacing.h"
#include "exercise/series_state.h"
#include "frame/preferences.h"
#include "platform/platform.h"
#include "screen/cycles.h"

// Counts passes since the last drawn one. With frameSkip 2 the passes run draw, skip, draw,
// because beginPacedPass wraps the counter to 0 once it reaches 2. With frameSkip 1, every pass
// draws.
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

// The frame's deadline is measured from the start of the pass: 32 ms when frameSkip is 2,
// otherwise 16 ms.
void endPacedFrameWithoutSleep() { waitForClock(frameStartTime + (preferences.frameSkip == 2 ? 32 : 16)); }

void endPacedPass() { frameSkipCounter++; }

bool runPacedPhase(const PacedPhase& phase) {
  animationPhase = phase.name;
  phaseStartTime = clockMs();
  bool paced = phase.frameEnd != FRAME_END_UNPACED;
  while (clockMs() - phaseStartTime < phase.ms) {
    bool draws = !paced || beginPacedPass();
    // When pollEveryPass is false, passes that do not draw read no input.
    if ((phase.pollEveryPass || draws) && phase.poll()) return false;
    if (phase.skip == SKIP_BEFORE_DRAWING && requests.skip) break;
    if (draws) {
      phase.draw();
      presentFrame(true);
      if (phase.frameEnd == FRAME_END_UNPACED) sleepMs(1);
      else if (phase.frameEnd == FRAME_END_SLEEP) endPacedFrame();
      else endPacedFrameWithoutSleep();
    }
    if (paced) endPacedPass();
    if (phase.skip == SKIP_AFTER_PASS && requests.skip) break;
  }
  return true;
}

bool runPacedSweep(const PacedSweep& sweep) {
  if (sweep.name) animationPhase = sweep.name;
  if (sweep.passes) *sweep.passes = 0;
  // The loop's test follows the sign of step, and to is included. For example, from 10 to 20 with
  // step 5 gives 10, 15 and 20.
  for (int x = sweep.from; sweep.step > 0 ? x <= sweep.to : x >= sweep.to; x += sweep.step) {
    bool draws = beginPacedPass();
    if (sweep.passes) ++*sweep.passes;
    if (draws) {
      if (sweep.poll()) return false;
      if (sweep.advance) sweep.advance(x);
      // Setting x to to makes this pass draw the last place, and the next increment ends the loop.
      if (sweep.skippable && requests.skip) x = sweep.to;
      sweep.draw(x);
      presentFrame(true);
      endPacedFrame();
    }
    endPacedPass();
  }
  return true;
}

void waitForClock(int deadline) {
  // A sleep may overshoot by a fraction of a millisecond; the last one is read off the clock.
  for (int left = deadline - clockMs(); left > 1; left = deadline - clockMs()) sleepMs(left - 1);
  while (clockMs() < deadline) {
  }
}
