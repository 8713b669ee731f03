// Storage of the series state.
#include "exercise/series_state.h"

int seriesActive = 0;
int startRequested = 0;
int itemNumber = 0;
int score = 0;
std::string scoreText = "0";
int navigationLocked = 0;
int paused = 0;
int itemPending = 0;
int seriesFinished = 0;
int animationRunning = 0;
int skipRequested = 0;
int replayState = REPLAY_NONE;
int presenting = 0;
int advanceRequested = 0;
int skipLeadIn = 0;
Text currentItemText;
Text replayItemText;
std::vector<Text> itemHistory(501);
std::vector<std::string> itemResults(20);
int recordedCount = 0;
int correctCount = 0;
int totalReadingTime = 0;
int seriesStartTime = 0;
int pieceStartTime = 0;
int transitionStartTime = 0;
int introWalkerX = 0;
int resultsWalkerX = 0;
