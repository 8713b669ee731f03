// Reading the preferences file from disk and saving it without ever losing the old one.
#pragma once
#include <string>

#include "prefsformat.h"

// The values in the file at `path`; an unreadable or missing file (or a folder
// in its place) gives the defaults, as in the program.
PreferenceValues loadPreferenceFile(const std::string& path);

// Writes `values` to `path`, creating its folders. The text goes to a temporary
// file in the same folder that is then renamed over the old file, so a failure
// leaves the old file as it was. On failure returns false and says why in `error`.
bool savePreferenceFile(const std::string& path, const PreferenceValues& values, std::string& error);
