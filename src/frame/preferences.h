// The user's preferences: read once at start from the twelve-line file, never written here.
#pragma once
#include <string>

// What an empty line 12 or a missing file gives: the desktop's own opener.
constexpr const char* DEFAULT_EDITOR_COMMAND = "xdg-open";

struct Preferences {
  int windowWidth = 960;                         // at least 780 once normalised
  int windowHeight = 680;                        // at least 520 once normalised
  int gridColumns = 4;                           // 4..8 columns of the grapheme grid
  bool decoratedMode = true;                     // the illustrated look (else the plain one)
  int frameSkip = 0;                             // 0..2: animation pacing, frames left out
  std::string editorCommand = DEFAULT_EDITOR_COMMAND;  // 8-bit text as read; split into words when used
};
extern Preferences preferences;

// Reads the file at preferencesPath(); a missing file gives the defaults.
void loadPreferences();
// The same on a file's bytes (`found` false: the file did not open).
void parsePreferences(const std::string& contents, bool found);
// Clamps the values into what the program can show.
void normalisePreferences();
// Leading blanks, an optional sign, digits up to the first other character;
// no digits gives 0; too many digits saturate.
int integerValueOf(const std::string& line);
