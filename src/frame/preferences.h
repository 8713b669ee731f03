// The user's preferences: read once at start from the twelve-line file, never written here.
#pragma once
#include <cstddef>
#include <string>

extern int windowWidth;
extern int windowHeight;
extern int gridColumns;
extern bool decoratedMode;
extern int frameSkip;
extern std::string editorCommand;  // 8-bit text as read; split into words when used
// Line 14: "non" turns every sound off (no success chime for children who should
// not hear the judgement); a file without that line means sounds on.
extern bool soundsOn;
// True unless the sounds line says "non" (any case).
bool soundsLineOn(const std::string& line);

// What an empty line 12 or a missing file gives: the desktop's own opener.
extern const char* const DEFAULT_EDITOR_COMMAND;

// The twelve lines take a few hundred bytes; a larger file is no preferences file.
constexpr size_t MAX_PREFERENCES_BYTES = 65536;

// Reads the file at preferencesPath(); a missing or unreadable file gives the
// defaults (an unreadable one with a diagnostic line).
void loadPreferences();
// The same on a file's bytes (`found` false: the file did not open).
void parsePreferences(const std::string& contents, bool found);
// Clamps the values into what the program can show.
void normalisePreferences();
// Leading blanks, an optional sign, digits up to the first other character;
// no digits gives 0; too many digits saturate.
int integerValueOf(const std::string& line);
