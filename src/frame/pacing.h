// Pacing of the animated loops: a drawn frame lasts at least 16 ms (32 ms with
// `frameSkip` 2, when only every other pass draws).
#pragma once

extern int frameSkipCounter;
extern int frameStartTime;

// Before a loop's first pass: the first pass draws.
void resetPacing();
// Starts a pass: notes the clock and tells whether this pass draws.
bool beginPacedPass();
// After a drawn frame was presented: waits out the rest of the frame's time.
void endPacedFrame();
// Ends a pass, drawn or not.
void endPacedPass();
// Waits until the millisecond clock reaches `deadline`: sleeps while more than a
// millisecond is left, then reads the clock, so that waiting costs no whole core.
void waitForClock(int deadline);
// The same without the millisecond's sleep first (the final holds of the animations).
void endPacedFrameWithoutSleep();
