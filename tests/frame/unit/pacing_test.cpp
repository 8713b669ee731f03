// The paced sweep's skip: a skip request sends a skippable sweep to its last
// place, and leaves the others (the lamps, the fly-in) to run through every place.
#include <vector>

#include "frame/pacing.h"
#include "framefixture.h"
#include "screen/cycles.h"

namespace {

std::vector<int> drawnAt;

// A click comes in while the second frame is being drawn.
bool skipAtSecondFrame() {
  if (drawnAt.size() == 1) requestSkip();
  return false;
}
void noteFrame(int x) { drawnAt.push_back(x); }

}  // namespace

TEST(Pacing, ASkipEndsOnlyASkippableSweep) {
  struct Case {
    bool skippable;
    std::vector<int> drawn;
  };
  const Case cases[] = {{true, {10, 40}}, {false, {10, 20, 30, 40}}};
  int frameSkip = preferences.frameSkip;
  preferences.frameSkip = 0;
  for (const Case& c : cases) {
    drawnAt.clear();
    clearSkipRequest();
    resetPacing();
    animationPhase = "item";
    PacedSweep sweep = {nullptr, 10, 40, 10, skipAtSecondFrame, nullptr, noteFrame};
    sweep.skippable = c.skippable;
    EXPECT_TRUE(runPacedSweep(sweep));
    EXPECT_EQ(drawnAt, c.drawn) << c.skippable;
    // Without a name of its own the sweep leaves the phase shown as it was.
    EXPECT_STREQ(animationPhase, "item");
  }
  clearSkipRequest();
  preferences.frameSkip = frameSkip;
}
