// The figures of the results screen and the choices of the animations.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "exercise/results.h"
#include "screen/cycles.h"
#include "exercise/intro.h"
#include "screen/assets.h"

TEST(SuccessPercent, RoundsToNearestWithOneHalfGoingDown) {
  const struct { int score, count, percent; } cases[] = {
      {7, 8, 87},    // 87.5 goes down
      {2, 3, 67},    // 66.67 goes up
      {1, 3, 33},    // 33.33 goes down
      {1, 8, 12},    // 12.5
      {11, 40, 28},  // 27.500000000000004 in double: just above one half
      {3, 8, 37},    {5, 8, 62},  {1, 6, 17}, {0, 5, 0}, {5, 5, 100},
      {6, 5, 100},   // a score above the count is shown as 100 %
      {499, 500, 100},  // 99.8 rounds up to a full score
      {1, 500, 0},     // 0.2
  };
  for (const auto& c : cases)
    EXPECT_EQ(successPercentOf(c.score, c.count), c.percent) << c.score << " of " << c.count;
}

TEST(ReadingTime, SecondsUpTo61ThenMinutes) {
  const struct { int ms; const char* text; } cases[] = {
      {0, "0 s"},          {59900, "59 s"},       {60500, "60 s"},        {60900, "60 s"},
      {60999, "60 s"},     {61000, "1 min 1 s"},  {61200, "1 min 1 s"},   {119999, "1 min 59 s"},
      {120000, "2 min 0 s"}, {125000, "2 min 5 s"}, {3600000, "60 min 0 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(readingTimeText(c.ms), c.text) << c.ms;
}

TEST(ErrorPictureChoice, NeverDividesByZero) {
  EXPECT_EQ(errorPictureChoice(0, 20, 0), -1);  // no card: none shown
  for (int r = 0; r < 5; r++) EXPECT_EQ(errorPictureChoice(1, 20 + r, 1), 0);  // the only card
  for (int entropy : {20, 21, 500, 1880}) EXPECT_EQ(errorPictureChoice(2, entropy, 1), 0);
}

TEST(ErrorPictureChoice, FiveCardsGiveOneOfTheFirstFour) {
  std::set<int> seen;
  for (int entropy = 20; entropy < 60; entropy++) {
    for (int r = 1; r <= 5; r++) {
      int n = errorPictureChoice(5, entropy, r);
      EXPECT_GE(n, 0);
      EXPECT_LE(n, 3);
      seen.insert(n);
    }
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(errorPictureChoice(5, 21, 3), 0);  // (21 + 3) mod 4
  EXPECT_EQ(errorPictureChoice(5, 21, 4), 1);
}

namespace {

struct WalkTrace {
  std::vector<int> frames;              // the pose of each drawn step
  std::vector<SoundHandle> footsteps;   // in order
};

// A walk of `passes` passes drawing every `every`-th one from `first`, as the
// walks do: the step counter grows on every pass and the cycle runs on drawn ones.
WalkTrace walk(int passes, int every, int first) {
  WalkTrace trace;
  walkStep = 0;
  walkerFrame = 0;
  walkerBob = 0;
  bool played = false;
  for (int pass = 0; pass < passes; pass++) {
    walkStep++;
    if (pass % every == first) {
      SoundHandle s = applyWalkCycle(played);
      if (s) trace.footsteps.push_back(s);
      trace.frames.push_back(walkerFrame);
    }
    if (walkStep > 47) walkStep = 0;
  }
  return trace;
}

}  // namespace

TEST(WalkCycle, PosesAndBobsOfOneCycle) {
  const int poses[8][3] = {{6, 0, 5}, {12, 1, 3}, {18, 2, 1}, {24, 3, 3},
                           {30, 4, 5}, {36, 3, 3}, {42, 2, 1}, {48, 1, 3}};
  bool played = false;
  for (const auto& p : poses) {
    walkStep = p[0];
    applyWalkCycle(played);
    EXPECT_EQ(walkerFrame, p[1]) << "step " << p[0];
    EXPECT_EQ(walkerBob, p[2]) << "step " << p[0];
  }
  EXPECT_EQ(walkStep, 0);  // the cycle starts again after 48
  walkerFrame = 4;
  walkStep = 9;
  applyWalkCycle(played);
  EXPECT_EQ(walkerFrame, 4);  // between two rows the pose holds
}

TEST(WalkCycle, OneLeftAndOneRightFootstepPerCycleWhateverThePacing) {
  // Four cycles of 48 steps; drawn on every step, or on every other one (either phase).
  assets.leftStepSound = 1;  // stand-ins: no sound is loaded here
  assets.rightStepSound = 2;
  const struct { int every, first; } pacings[] = {{1, 0}, {2, 0}, {2, 1}};
  for (const auto& p : pacings) {
    WalkTrace t = walk(4 * 48, p.every, p.first);
    ASSERT_EQ(t.footsteps.size(), 8u) << "every " << p.every << " from " << p.first;
    for (size_t i = 0; i < t.footsteps.size(); i++)
      EXPECT_EQ(t.footsteps[i], i % 2 == 0 ? assets.leftStepSound : assets.rightStepSound);
    std::set<int> frames(t.frames.begin(), t.frames.end());
    EXPECT_EQ(frames, (std::set<int>{0, 1, 2, 3, 4}));
  }
}

TEST(ToAndFro, BroomAndClothCycles) {
  // The results broom: quarters of 8 drawn steps; the celebration's: 6.
  for (int quarter : {6, 8, 12}) {
    int frame = 0;
    std::vector<int> marks;
    for (int j = 1; j <= 4 * quarter; j++) {
      frame = toAndFroFrame(j, quarter, frame);
      if (j % quarter == 0) marks.push_back(frame);
      if (j == quarter - 1) {
        EXPECT_EQ(frame, 0);
      }
      if (j == quarter + 1) {
        EXPECT_EQ(frame, 1);
      }
    }
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 1, 0})) << "quarter " << quarter;
  }
}
