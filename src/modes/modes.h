// The display modes and what each one does, in one table that the options
// column, the presentation and the record all read; code asks a mode's traits,
// never its place in the order.
#pragma once

// The eight display modes, numbered as the keys, the record and the CSV number them.
enum DisplayMode : int {
  MODE_DEFILE = 0,             // "défilé de mots": the words of a sentence one after another
  MODE_FLASH = 1,              // the whole item at once
  MODE_SYLLABLES = 2,          // syllable by syllable
  MODE_GRAPHEMES = 3,          // grapheme by grapheme
  MODE_LETTERS = 4,            // letter by letter
  MODE_GROWING_SYLLABLES = 5,  // progressive: the item grows by syllables
  MODE_GROWING_GRAPHEMES = 6,  // progressive: by graphemes
  MODE_GROWING_LETTERS = 7,    // progressive: by letters
};
constexpr int displayModeCount = 8;

// What one period of the item shows a piece of.
enum ModeCut {
  CUT_WHOLE,      // no cut: the whole item (or word) in one period
  CUT_SYLLABLES,
  CUT_GRAPHEMES,
  CUT_LETTERS,
};

struct ModeTraits {
  const char* name;       // as the mode panel lists it and the record and its CSV name it
  const char* shortName;  // on the options column's mode button
  ModeCut cut;            // what each period shows
  bool progressive;       // the pieces shown stay, and the item grows to its whole
  bool wordByWord;        // one word at a time, moving on by itself: the reader does not set the pace
};

// By mode number.
inline constexpr ModeTraits modeTraits[displayModeCount] = {
    {"défilé de mots", "défilé", CUT_WHOLE, false, true},
    {"lecture flash", "lect. flash", CUT_WHOLE, false, false},
    {"syllabe par syllabe", "syllabes", CUT_SYLLABLES, false, false},
    {"graph. par graph.", "graphèmes", CUT_GRAPHEMES, false, false},
    {"lettre par lettre", "lettres", CUT_LETTERS, false, false},
    {"progressif par syll.", "syllabes 2", CUT_SYLLABLES, true, false},
    {"progressif graph.", "graph. 2", CUT_GRAPHEMES, true, false},
    {"progressif lettres", "lettres 2", CUT_LETTERS, true, false},
};

constexpr bool isDisplayMode(int mode) { return mode >= 0 && mode < displayModeCount; }
// A number outside the table reads as "défilé de mots", as the options column always showed it.
constexpr const ModeTraits& traitsOf(int mode) { return modeTraits[isDisplayMode(mode) ? mode : MODE_DEFILE]; }
// The item is cut into pieces, one per period.
constexpr bool modeCutsItem(int mode) { return traitsOf(mode).cut != CUT_WHOLE; }
// One piece at a time, each alone on the board (syllabe, graphème or lettre par lettre).
constexpr bool modeShowsPiecesAlone(int mode) { return modeCutsItem(mode) && !traitsOf(mode).progressive; }
// In "défilé de mots" a reading time is the exposure, not the reader's pace; in
// every other mode the adult's key ends the reading.
constexpr bool modeReaderSetsPace(int mode) { return !traitsOf(mode).wordByWord; }
// The mode panel lists modes 1 to 7, then 0.
constexpr DisplayMode modeOfPanelRow(int row) { return DisplayMode((row + 1) % displayModeCount); }
