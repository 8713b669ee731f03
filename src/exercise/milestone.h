// The celebration of every tenth point.
#pragma once
#include "exercise/series_state.h"


// Confetti fall, the score flies in and blinks, a finale clears the floor; then
// the series moves on to the next item, or ends after the last one. Its
// duration counts neither in the item's reading time nor in the chrono.
void scoreMilestone();
