// The cycles of the figures' strips: the walk, and the to-and-fro of the broom and the cloth.
#include "screen/cycles.h"
#include "screen/assets.h"

int walkStep = 0;
int walkerFrame = 0;
int walkerBob = 0;
int phaseStartTime = 0;
const char* animationPhase = "";

namespace {

enum Foot { NO_FOOT, LEFT_FOOT, RIGHT_FOOT, FEET_UP };

struct Pose {
  int step, frame, bob, foot;
};

// Frames 0 and 4 put a foot down; the frames between lift them, which lets the
// next footstep sound again.
const Pose poses[] = {
    {6, 0, 5, LEFT_FOOT}, {12, 1, 3, FEET_UP}, {18, 2, 1, FEET_UP}, {24, 3, 3, NO_FOOT},
    {30, 4, 5, RIGHT_FOOT}, {36, 3, 3, FEET_UP}, {42, 2, 1, FEET_UP}, {48, 1, 3, NO_FOOT},
};

}  // namespace

SoundHandle applyWalkCycle(bool& footstepPlayed) {
  SoundHandle sound = 0;
  for (const Pose& p : poses) {
    if (walkStep != p.step && walkStep != p.step + 1) continue;
    walkerFrame = p.frame;
    walkerBob = p.bob;
    if (p.foot == FEET_UP) footstepPlayed = false;
    if ((p.foot == LEFT_FOOT || p.foot == RIGHT_FOOT) && !footstepPlayed) {
      footstepPlayed = true;
      sound = p.foot == LEFT_FOOT ? assets.leftStepSound : assets.rightStepSound;
    }
  }
  if (walkStep >= 48) walkStep = 0;
  return sound;
}

int toAndFroFrame(int j, int quarter, int current) {
  if (j == quarter || j == 3 * quarter) return 1;
  if (j == 2 * quarter) return 2;
  if (j == 4 * quarter) return 0;
  return current;
}
