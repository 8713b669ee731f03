// The walking, sweeping and wiping cycles shared by the intro and the results screen.
#pragma once
#include "platform/platform.h"

extern int walkStep;        // steps into the walking cycle, 0..49
extern int walkerFrame;     // cell of the walking figure, 0..4
extern int walkerBob;       // pixels added to the figure's y
extern int phaseStartTime;  // clock at the start of the current timed phase
// Puts the figure in the pose of `walkStep` (each pose holds two steps, so a walk
// that draws every other step meets every pose) and back to 0 at the cycle's end.
// Returns the footstep to play: the left foot when frame 0 begins, the right one
// when frame 4 begins, each once; `footstepPlayed` carries that between calls.
SoundHandle applyWalkCycle(bool& footstepPlayed);
// The broom's and the cloth's cell after `j` drawn steps into their cycle of four
// quarters `quarter` steps long: 1, 2, 1, then 0 at the cycle's end; between the
// marks the cell stays `current`.
int toAndFroFrame(int j, int quarter, int current);

// The name of the phase an animation is in ("" outside them), for the headless driver.
extern const char* animationPhase;
