// The settings of a series, changed in the options column; they start at their
// defaults at every start and are never saved.
#pragma once
#include <string>

#include "analysis/pseudoword.h"
#include "frame/itemsource.h"
#include "modes/modes.h"

// The letter case of the item: as written, capitals, small letters.
enum LetterCase { CASE_AS_WRITTEN = 0, CASE_UPPER = 1, CASE_LOWER = 2 };

struct Settings {
  DisplayMode displayMode = MODE_FLASH;  // how the items show (see modes.h)
  float itemTimeSeconds = 2.0f;      // 0..30, 0 = unlimited
  int itemCount = 20;                // 1..500
  ItemSource itemSource = SOURCE_PSEUDO_WORDS;  // where items come from; changed by setItemSource
  bool randomOrder = true;           // the word list's items in random order
  bool scoreHidden = false;          // the score counter is hidden
  bool chronoShown = false;          // the chrono shows in the score's place
  int wordFontSize = 48;             // 12..80, steps of 4
  int letterCase = CASE_AS_WRITTEN;  // a LetterCase
  bool autoScore = false;            // key A: every next item also gives a point
  bool countersHidden = false;       // Ctrl+C: the counters are covered
  bool mirrorDisplay = false;        // Ctrl+I: the right area is mirrored
  int knobSwitch = 0;                // 0/1, the decorative switch of the stage
  // The pseudo-word generator of the series: the syllable row, the toggles and the
  // grid's ticks, with its repeat record and the draws' entropy.
  PseudoWordGenerator pseudoWords;
};
extern Settings settings;

// Puts every setting back to its default.
void resetSettings();

// The four step buttons of a value row, left to right: "<<", "<", ">", ">>".
enum StepButton { STEP_FAST_DOWN, STEP_DOWN, STEP_UP, STEP_FAST_UP };
// The display time after a step (32-bit float, within 0..30).
float itemTimeAfterStep(float seconds, StepButton button);
// The most items a series can have.
constexpr int MAX_ITEM_COUNT = 500;
// The item count after a step (10 or 1 items, within 1..MAX_ITEM_COUNT).
int itemCountAfterStep(int count, StepButton button);
// The time as the time box shows it: whole seconds, a decimal comma and the
// tenths, rounded ("2,0"); "0,0" stands for unlimited.
std::string itemTimeText(float seconds);
