// The user's preferences as the program uses them: read once at start from the
// preferences file (ten labelled values, twenty lines). The file is written by
// pimaflo-preferences, and its three reading-aid lines by keepAids (frame/aids.cpp);
// this struct is changed afterwards only by applyScreenSize (frame/screenmode.cpp),
// whose window size and grid columns follow full screen and the projection view,
// never written back to the file.
#pragma once
#include <string>

#include "prefs/prefsfile.h"

// The defaults are the file's: what a missing file gives.
struct Preferences {
  int windowWidth = PreferenceLines{}.windowWidth;      // at least 780 once normalised
  int windowHeight = PreferenceLines{}.windowHeight;    // at least 520 once normalised
  int gridColumns = PreferenceLines{}.gridColumns;      // 4..8 columns of the grapheme grid
  bool decoratedMode = PreferenceLines{}.decorated;     // the illustrated look (else the plain one)
  int frameSkip = PreferenceLines{}.frameSkip;          // 0..2: animation pacing, frames left out
  std::string editorCommand = DEFAULT_EDITOR_COMMAND;  // 8-bit text as read; split into words when used
  bool soundsOn = PreferenceLines{}.sounds;             // off: no sound at all (children who should not hear the judgement)
};
extern Preferences preferences;

// Reads the file at preferencesPath(); a missing or unreadable file gives the
// defaults (an unreadable one with a diagnostic line).
void loadPreferences();
// The same on a file's bytes (`found` false: the file did not open).
void parsePreferences(const std::string& contents, bool found);
// Clamps the values into what the program can show.
void normalisePreferences();
