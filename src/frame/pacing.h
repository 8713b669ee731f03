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

// How a drawn frame of a timed phase ends: paced with a sleep, paced without it,
// or not paced at all (every pass draws, then sleeps a millisecond).
enum FrameEnd { FRAME_END_SLEEP, FRAME_END_SPIN, FRAME_END_UNPACED };
// When a skip request (a click in the right area) ends a timed phase.
enum SkipCheck { SKIP_NEVER, SKIP_BEFORE_DRAWING, SKIP_AFTER_PASS };

// A timed phase of an animation: the same picture for `ms` on the clock.
struct PacedPhase {
  const char* name;                   // the phase, as `animationPhase` shows it
  int ms;                             // its length
  void (*draw)();                     // draws one frame (the phase presents it)
  bool (*poll)();                     // the pass's input; true when the animation must be left
  bool pollEveryPass = true;          // false: only the drawn passes read the input
  SkipCheck skip = SKIP_BEFORE_DRAWING;
  FrameEnd frameEnd = FRAME_END_SLEEP;
};
// Runs the phase from now, `phaseStartTime` marking its start; false when its poll
// asked to leave.
bool runPacedPhase(const PacedPhase& phase);

// A figure crossing the screen (the broom, the cloth), or any countdown drawn the
// same way: one step per pass, drawn on the passes that draw; a skip request
// sends it to its last place at once where it is skippable.
struct PacedSweep {
  const char* name;         // the phase, as `animationPhase` shows it; null: the phase shown stays
  int from, to, step;       // the figure's x: first, last (reached), and its move per pass (< 0: leftwards)
  bool (*poll)();           // a drawn pass's input; true when the animation must be left
  void (*advance)(int x);   // when set: a drawn pass, before a skip moves it: the figure's frame and sounds at x
  void (*draw)(int x);      // draws the frame with the figure at x; the sweep presents it
  int* passes = nullptr;    // when set: counts every pass, drawn or not
  bool skippable = true;    // false: a skip request leaves it running to its end
};
// Runs the sweep from `from`; false when its poll asked to leave.
bool runPacedSweep(const PacedSweep& sweep);

// What a sweeping figure's callbacks keep from one drawn pass to the next.
struct SweepStroke {
  int j = 0;               // drawn passes in the current cycle of the stroke
  int frame = 0;           // the picture's frame
  int count = 0;           // the broom's sound cycles, the cloth's chances to squeak
  bool overGlass = false;  // the cloth is over the glass (it rubs only there)
};
