// The series of items: its run, the reader's commands and the point rules.
#pragma once

#include <string>

#include "analysis/text.h"
#include "exercise/series_state.h"

// Time the reader does not spend reading (a pause, the report window, a
// celebration, the wait at the end) is left out of the item's reading time and of
// the chrono; the exposure periods keep their own clock. Stops nest: the time is
// left out once, when the outermost stop ends.
void stopReadingClock();
void restartReadingClock();
// The clock of reading times: it stands still while stopped.
int readingClockNow();

// True when the loop that runs must return: Escape, or an item change asked for.
bool seriesInterrupted();

// The requests (see Requests in series_state.h): nothing else writes them.
void requestStart();
void clearStartRequest();
void requestSkip();
void clearSkipRequest();
void clearAdvanceRequest();
// Asks every loop to return so that the series loop shows another item (or ends),
// and ends the wait for the reader the command came from.
void requestItemChange(ItemChange change);
// The series loop takes the item change asked for (none any more after it).
ItemChange takeItemChange();
// The lead-in that was skipped is over: the next item has its own again.
void clearNoLeadIn();

// Runs the series the home screen has just prepared; returns when it ends or is abandoned.
void runSeries();
// The end of the series: the wait of "défilé de mots", the results screen, then home.
void endSeries();
// Records the result line of the item on screen (marked " X" without a point since
// the last line, unless `neverMarked`), counts it in the totals and returns its
// reading time in ms.
int recordResultLine(bool neverMarked);
// Writes the result line of the item on screen and starts the next line's points.
void writeResultLine();
// Stores the result line of item `number`, replacing an earlier line of that item
// in the totals too: `totalReadingTime` and `correctCount` always sum the lines the
// report shows, one per item, each the latest. `shownMs`, the item's time really on
// screen (-1: unlimited exposure), goes to the learner record with it.
void storeResultLine(int number, const Text& item, int milliseconds, bool unmarked, int shownMs = -1);
// The reading time and the mark that a result line holds; false when it holds none.
bool readResultLine(const std::string& line, int& milliseconds, bool& unmarked);
// The result line of item `number` read in `milliseconds`, with " X" when `unmarked`.
std::string resultLineText(int number, const Text& item, int milliseconds, bool unmarked);
// Seconds with a decimal comma and three digits: 45 ms gives "0,045".
std::string secondsText(int milliseconds);
// "Défilé de mots": the item has come on screen (its lead-in is over): the line of
// the item before is written, and the item's time on screen starts.
void scrolledItemShown();
// "Défilé de mots": the item has left the screen; its line waits for the next item.
void scrolledItemLeft();
// Records the current item's result line and shows the next item.
void nextItem();
// Goes back one item and shows it again.
void previousItem();
// Holds everything while `paused` is 1 (returns after one pass when it is 0).
void pauseLoop();

