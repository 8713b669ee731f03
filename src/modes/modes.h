// The display modes' names as the mode panel shows them. The record and its CSV
// name modes the same way, so the options column and the record share this one list.
#pragma once

constexpr int displayModeCount = 8;
// By mode number (0 "défilé de mots", 1 "lecture flash", …).
inline constexpr const char* displayModeNames[displayModeCount] = {
    "défilé de mots",    "lecture flash",        "syllabe par syllabe", "graph. par graph.",
    "lettre par lettre", "progressif par syll.", "progressif graph.",   "progressif lettres"};
// "défilé de mots" (mode 0) moves on by itself: a reading time there is the
// exposure, not the reader's pace. In every other mode the adult's key ends the reading.
constexpr bool modeReaderSetsPace(int mode) { return mode != 0; }
// The mode panel lists modes 1 to 7, then 0.
constexpr int modeOfPanelRow(int row) { return (row + 1) % displayModeCount; }
