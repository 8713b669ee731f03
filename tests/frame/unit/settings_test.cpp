// The value rows of the options column: the time box text, the steps and their bounds.
#include <string>

#include "framefixture.h"

TEST(TimeBox, TextOfTheTime) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {2.0f, "2,0"},   {0.0f, "0,0"},  {30.0f, "30,0"}, {0.1f, "0,1"},
      {29.9f, "29,9"}, {1.96f, "2,0"}, {0.04f, "0,0"},  {12.35f, "12,4"},
  };
  for (const auto& c : cases) EXPECT_EQ(itemTimeText(c.seconds), c.text) << c.seconds;
}

// Every tenth on the way down from 2 s reads as its own value, though 0.1 is not a
// float, and the last step lands on exactly 0 (unlimited).
TEST(TimeBox, TenthStepsReadExactlyAllTheWayDown) {
  float seconds = 2.0f;
  for (int tenths = 19; tenths >= 1; tenths--) {
    seconds = itemTimeAfterStep(seconds, STEP_DOWN);
    std::string expected = std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
    ASSERT_EQ(itemTimeText(seconds), expected) << "after stepping down to " << tenths << " tenths";
  }
  EXPECT_EQ(itemTimeText(itemTimeAfterStep(seconds, STEP_DOWN)), "0,0");
  // Further down stays at 0.
  EXPECT_EQ(itemTimeAfterStep(0.0f, STEP_DOWN), 0.0f);
  EXPECT_EQ(itemTimeAfterStep(0.0f, STEP_FAST_DOWN), 0.0f);
}

TEST(TimeBox, StepsAtTheLimits) {
  const struct {
    float from;
    StepButton button;
    const char* text;
  } cases[] = {
      {0.1f, STEP_DOWN, "0,0"},      {0.5f, STEP_FAST_DOWN, "0,0"}, {1.0f, STEP_FAST_DOWN, "0,0"},
      {29.9f, STEP_UP, "30,0"},      {30.0f, STEP_UP, "30,0"},      {29.5f, STEP_FAST_UP, "30,0"},
      {29.0f, STEP_FAST_UP, "30,0"}, {30.0f, STEP_FAST_UP, "30,0"}, {2.0f, STEP_FAST_UP, "3,0"},
      {0.0f, STEP_UP, "0,1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(itemTimeText(itemTimeAfterStep(c.from, c.button)), c.text) << c.from << " step " << c.button;
  EXPECT_EQ(itemTimeAfterStep(30.0f, STEP_UP), 30.0f);
  EXPECT_EQ(itemTimeAfterStep(29.95f, STEP_UP), 30.0f);
}

TEST(ItemCountRow, StepsAndBounds) {
  const struct {
    int from;
    StepButton button;
    int to;
  } cases[] = {
      {495, STEP_FAST_UP, 500}, {500, STEP_UP, 500},  {1, STEP_FAST_DOWN, 1}, {1, STEP_DOWN, 1},
      {20, STEP_DOWN, 19},      {20, STEP_UP, 21},    {20, STEP_FAST_UP, 30}, {5, STEP_FAST_DOWN, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(itemCountAfterStep(c.from, c.button), c.to) << c.from;
}
