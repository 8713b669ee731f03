// An optional log of every presented frame of a presentation, for checking exposure times.
#pragma once
#include <string>

// True when PIMAFLO_TIMING_LOG names a file: every line goes there, appended,
// once flushTimingLog writes it (and at exit).
bool timingLogOn();
// Writes the lines kept so far; called once an item has left the screen, never
// inside a timed loop.
void flushTimingLog();
// One line: the clock value, the item number, the period index, the milliseconds
// since the presentation's first period began, and what was drawn.
void logTiming(int period, const std::string& what);
// The same for a frame just presented: its clock value is the present's, the
// moment the frame reached the screen, not the moment its drawing began.
void logPresent(int period, const std::string& what);
// One line when the first home frame has been presented, with the monotonic
// clock's value (CLOCK_MONOTONIC, in ms), so that a benchmark that noted the same
// clock before starting the process gets the whole start-up.
void logFirstHomeFrame();
// The clock value the presentation's periods are counted from.
extern int timingOrigin;
