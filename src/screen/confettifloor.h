// Confetti lying on the floor after a celebration.
#pragma once

// The 100 pieces lying on the floor, into the current frame.
void drawRestingConfetti();
// Those of them still right of `x` (a broom at x has swept the others away).
void drawRestingConfettiRightOf(int x);
// Ten presented frames in which the lying pieces disappear.
void sweepConfetti();
