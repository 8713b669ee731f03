// The confetti of the score celebration: positions drawn once at start.
#pragma once

constexpr int CONFETTI_COUNT = 300;
constexpr int RESTING_CONFETTI_COUNT = 100;
extern int confettiX[CONFETTI_COUNT];
extern int confettiY[CONFETTI_COUNT];
extern float confettiSpeed[CONFETTI_COUNT];
extern int confettiFrame[CONFETTI_COUNT];
extern int confettiLandY[CONFETTI_COUNT];
extern int confettiRestY[RESTING_CONFETTI_COUNT];

// Draws every piece's place, speed and look from the random generator.
void initConfetti();
