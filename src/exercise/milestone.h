// The celebration of every tenth point.
#pragma once

// The finale of the last celebration: 0 fade, 2 fade and cloth, 1 or 3 broom; -1 none yet.
extern int milestoneFinale;
// -1: each celebration draws its finale at random; otherwise the next one takes
// this finale (the headless driver fixes it to look at one finale).
extern int nextMilestoneFinale;

// Confetti fall, the score flies in and blinks, a finale clears the floor; then
// the series moves on to the next item, or ends after the last one. Its
// duration counts neither in the item's reading time nor in the chrono.
void scoreMilestone();
