// The preferences as the editor's form shows them: the file's values within the form's ranges.
#pragma once
#include <string>

#include "prefs/prefsfile.h"

// What the editor shows and saves. `editorCommand` is line 12 as stored: the
// program adds the double quotes itself, and an empty line means its default.
using PreferenceValues = PreferenceLines;

// The ranges of the form. The lower bounds are the program's own; the upper
// ones keep the spin buttons to screens that exist.
constexpr int WIDTH_MIN = 780, WIDTH_MAX = 7680;
constexpr int HEIGHT_MIN = 520, HEIGHT_MAX = 4320;
constexpr int COLUMNS_MIN = 4, COLUMNS_MAX = 8;
constexpr int FRAME_SKIP_MIN = 0, FRAME_SKIP_MAX = 2;

// What the program uses when the file is missing.
PreferenceValues defaultPreferenceValues();

// The values the program would use for a file's bytes (`found` false: no file),
// brought into the form's ranges.
PreferenceValues readPreferenceValues(const std::string& contents, bool found);

// Line 12 as UTF-8 for the entry: UTF-8 stays as it is, any other bytes are
// taken one per character as ISO-8859-1, the way the program reads them.
std::string editorCommandForDisplay(const std::string& line);
