// The cadence of presents without vertical sync: back to back they keep 1/60 s
// apart; after a pause, or when late, one goes out at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/real_pacing.h"

namespace {

constexpr double PERIOD = 1000.0 / 60.0;

struct Step {
  double readyAt;  // ms
  double goesAt;   // ms
};

void expectSteps(const std::vector<Step>& steps) {
  PresentPacing pacing;
  for (const Step& step : steps) {
    EXPECT_DOUBLE_EQ(nextPacedPresentTime(pacing, step.readyAt), step.goesAt) << "ready at " << step.readyAt;
    EXPECT_DOUBLE_EQ(pacedPresentTime(pacing, step.readyAt), step.goesAt) << "ready at " << step.readyAt;
  }
}

}  // namespace

TEST(PresentPacing, FirstPresentAndPresentAfterAPauseGoAtOnce) {
  // The first piece of an exposure: no fixed grid holds it back.
  expectSteps({{1005.3, 1005.3}, {2000.0, 2000.0}, {2000.0 + PERIOD + 9, 2000.0 + PERIOD + 9}});
}

TEST(PresentPacing, BackToBackPresentsKeepOnePeriodApart) {
  // Ready early: each waits for its turn, and the cadence does not drift.
  expectSteps({{100, 100}, {101, 100 + PERIOD}, {102, 100 + 2 * PERIOD}, {100 + 2 * PERIOD + 1, 100 + 3 * PERIOD}});
}

TEST(PresentPacing, ALittleLateKeepsTheCadenceAndMuchLateStartsItAgain) {
  // 3 ms past its turn goes at once and the next turn stays on the cadence;
  // 10 ms past goes at once and the cadence starts from it.
  expectSteps({{0, 0}, {PERIOD + 3, PERIOD + 3}, {2 * PERIOD - 5, 2 * PERIOD}, {3 * PERIOD + 10, 3 * PERIOD + 10},
               {3 * PERIOD + 11, 4 * PERIOD + 10}});
}
