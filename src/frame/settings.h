// The settings of a series, changed in the options column; they start at their
// defaults at every start and are never saved.
#pragma once
#include <string>

extern int displayMode;         // 0..7
extern float itemTimeSeconds;   // 0..30, 0 = unlimited
extern int itemCount;           // 1..500
extern int useLogatomes;        // 0/1
extern int useWordList;         // 0/1
extern bool randomOrder;
extern bool scoreHidden;
extern bool chronoShown;
extern int wordFontSize;        // 12..80, steps of 4
extern int letterCase;          // 0 as written, 1 capitals, 2 small letters

// Display toggles of the keyboard.
extern bool autoScore;
extern bool countersHidden;
extern bool mirrorDisplay;
extern int knobSwitch;          // 0/1, the decorative switch of the stage

// Puts every setting back to its default.
void resetSettings();

// The four step buttons of a value row, left to right: "<<", "<", ">", ">>".
enum StepButton { STEP_FAST_DOWN, STEP_DOWN, STEP_UP, STEP_FAST_UP };
// The display time after a step (32-bit float, within 0..30).
float itemTimeAfterStep(float seconds, StepButton button);
// The item count after a step (10 or 1 items, within 1..500).
int itemCountAfterStep(int count, StepButton button);
// The time as the time box shows it: whole seconds, a decimal comma and the
// tenths, rounded ("2,0"); "0,0" stands for unlimited.
std::string itemTimeText(float seconds);
