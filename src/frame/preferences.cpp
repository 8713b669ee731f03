// Reading and normalising the preferences file.
#include "frame/preferences.h"

#include <cerrno>
#include <cstring>

#include "frame/layout.h"
#include "platform/platform.h"

Preferences preferences;

void parsePreferences(const std::string& contents, bool found) {
  if (!found) {
    preferences = Preferences{};
    return;
  }
  PreferenceLines line = readPreferenceLines(contents);
  preferences.windowWidth = line.windowWidth;
  preferences.windowHeight = line.windowHeight;
  preferences.gridColumns = line.gridColumns;
  preferences.decoratedMode = line.decorated;
  preferences.frameSkip = line.frameSkip;
  preferences.editorCommand =
      line.editorCommand.empty() ? std::string(DEFAULT_EDITOR_COMMAND) : "\"" + line.editorCommand + "\"";
  preferences.soundsOn = line.sounds;
}

void normalisePreferences() {
  if (preferences.windowWidth < 780) preferences.windowWidth = 780;
  if (preferences.windowHeight < 520) preferences.windowHeight = 520;
  if (preferences.gridColumns < 4) preferences.gridColumns = preferences.windowHeight < 650 ? 6 : 4;
  if (preferences.gridColumns > 8) preferences.gridColumns = 8;
  geometry.gridHeight = gridHeightFor(preferences.gridColumns);
  if (preferences.frameSkip > 2) preferences.frameSkip = 2;
}

void loadPreferences() {
  std::string path = preferencesPath(), contents;
  // Whatever stands in place of the file (a folder, a pipe, a device, a huge or
  // unreadable file) reads as a missing file: the defaults.
  bool found = readSmallFile(path, MAX_PREFERENCES_BYTES, &contents);
  if (!found && errno != ENOENT)
    diagnostic("preferences: cannot read " + path + " (" + std::strerror(errno) + "); defaults used");
  parsePreferences(contents, found);
}
