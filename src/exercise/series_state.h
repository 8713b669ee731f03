// The state of the running series, shared by every screen that can interrupt it.
#pragma once
#include <string>
#include <vector>

#include "analysis/text.h"

extern int seriesActive;       // 0 on the home screen, 1 from the start of a series
extern int startRequested;
extern int itemNumber;
extern int score;              // 0..1000
extern std::string scoreText;
extern int navigationLocked;
extern int paused;
extern int itemPending;
extern int seriesFinished;
extern int animationRunning;
extern int skipRequested;
// A replay of the central button: none, one that interrupted the item's
// presentation (the whole item is shown from then on), or one just finished,
// which ends the presentation it interrupted.
enum ReplayState { REPLAY_NONE = 0, REPLAY_DURING_PRESENTATION = 1, REPLAY_DONE = 2 };
extern int replayState;  // a ReplayState
extern int presenting;
extern int advanceRequested;
extern int skipLeadIn;
extern Text currentItemText;
extern Text replayItemText;
extern std::vector<Text> itemHistory;          // 501 entries
extern std::vector<std::string> itemResults;   // result lines by item number; grows as needed
extern int recordedCount;
extern int correctCount;
extern int totalReadingTime;                   // ms
extern int seriesStartTime;                    // clock at which the chrono started
extern int pieceStartTime;
extern int transitionStartTime;
extern int introWalkerX;
extern int resultsWalkerX;
