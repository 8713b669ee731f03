// The cadence of presents where no vertical sync paces them.
#include "platform/sdl/real_pacing.h"

namespace {
// True only once a due time exists and the present is ready no later than `lateness` past it.
bool keepsCadence(const PresentPacing& pacing, double ready) {
  return pacing.due >= 0 && ready <= pacing.due + pacing.lateness;
}
}  // namespace

double nextPacedPresentTime(const PresentPacing& pacing, double ready) {
  if (!keepsCadence(pacing, ready)) return ready;
  return ready > pacing.due ? ready : pacing.due;
}

double pacedPresentTime(PresentPacing& pacing, double now) {
  double at = nextPacedPresentTime(pacing, now);
  // Example, period 16.67, due 100: ready at 98, it goes at 100 and the next is due 116.67. Ready
  // at 110 (past 104), it goes at once and the next is due 126.67.
  pacing.due = (keepsCadence(pacing, now) ? pacing.due : at) + pacing.period;
  return at;
}
