// The confetti tables and their random start.
#include "screen/confetti.h"

#include "analysis/random.h"
#include "frame/preferences.h"

int confettiX[CONFETTI_COUNT];
int confettiY[CONFETTI_COUNT];
float confettiSpeed[CONFETTI_COUNT];
int confettiFrame[CONFETTI_COUNT];
int confettiLandY[CONFETTI_COUNT];
int confettiRestY[RESTING_CONFETTI_COUNT];

void initConfetti() {
  for (int i = 0; i < CONFETTI_COUNT; i++) {
    confettiX[i] = (int)randomReal(0, preferences.windowWidth - 8);
    confettiY[i] = (int)randomReal(-600, 400);
    confettiSpeed[i] = (float)randomReal(1, 6);
    // If the generator returns the upper bound 5, the look is pulled back to 4, keeping it within
    // the 0..4 range that drawLyingPieces accepts.
    confettiFrame[i] = (int)randomReal(0, 5);
    if (confettiFrame[i] == 5) confettiFrame[i] = 4;
    // Only the first RESTING_CONFETTI_COUNT pieces get a lying height, between 62 and 10 px above
    // the window's bottom; a 720 px window gives 658..710.
    if (i < RESTING_CONFETTI_COUNT) confettiRestY[i] = (int)randomReal(preferences.windowHeight - 62, preferences.windowHeight - 10);
    confettiLandY[i] = (int)((preferences.windowHeight - 10) - randomReal(0, 52));
  }
}
