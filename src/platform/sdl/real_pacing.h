// The cadence of presents where no vertical sync paces them (SDL's software renderer).
#pragma once

struct PresentPacing {
  double period = 1000.0 / 60.0;  // ms between back-to-back presents, as at 60 Hz
  double lateness = 4.0;          // ms after its due time that a present still keeps the cadence
  double due = -1;                // ms when the next present may go out; -1 before the first
};

// When a present ready at `now` (ms) goes out, and the due time of the next one.
// Back to back, presents keep one period apart; one that comes after a pause, or
// later than `lateness` past its due time, goes out at once and starts the cadence
// again: with no refresh to wait for, a fixed grid would only hold it back.
double pacedPresentTime(PresentPacing& pacing, double now);
// When a present ready at `ready` would go out, without taking its turn.
double nextPacedPresentTime(const PresentPacing& pacing, double ready);
