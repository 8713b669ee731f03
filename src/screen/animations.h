// The feedback animations of the stage: the highlight drag, the series intro, the
// typing gesture, the confetti on the floor, and the walk shared with the results screen.
#pragma once
#include "platform/platform.h"

// ---- the walk of the intro and of the results screen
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

// ---- the series intro
extern ImageHandle errorPicture;  // the error card of the current intro, or 0
// What the last intro did, for the headless driver.
extern int errorPictureNumber;    // -1: none shown
extern int introWalkFirstX, introWalkLastX, introWalkPasses, introWalkFrames, introWalkMs;
// Which error card an intro shows with `count` cards and the random integer `r`
// (1..count) added to `entropy`: one of the first count - 1, the only one when
// there is one, and -1 when there is none.
int errorPictureChoice(int count, int entropy, int r);
// The decorated introduction that opens every series.
void introAnimation();
// One typing gesture of the figure: half a second with the hands up, then on the keys.
void typingFigureTap();

// ---- the highlight drag
// The span last uncovered, in window x (left == right: nothing).
extern int highlightSpanLeft, highlightSpanRight;
// While the left button is held over the presentation strip, the item is covered
// and the span dragged over is uncovered; the period on screen is lengthened by
// the drag's duration.
void highlightDrag();

// ---- confetti on the floor
// The 100 pieces lying on the floor, into the current frame.
void drawRestingConfetti();
// Those of them still right of `x` (a broom at x has swept the others away).
void drawRestingConfettiRightOf(int x);
// Ten presented frames in which the lying pieces disappear.
void sweepConfetti();

// The name of the phase an animation is in ("" outside them), for the headless driver.
extern const char* animationPhase;
