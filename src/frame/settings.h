// The settings of a series, changed in the options column; they start at their
// defaults at every start and are never saved.
#pragma once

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
