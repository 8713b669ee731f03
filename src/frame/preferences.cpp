// Reading and normalising the preferences file.
#include "frame/preferences.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "frame/layout.h"
#include "platform/platform.h"

int windowWidth = 960;
int windowHeight = 680;
int gridColumns = 4;
bool decoratedMode = true;
int frameSkip = 0;
const char* const DEFAULT_EDITOR_COMMAND = "xdg-open";
std::string editorCommand = DEFAULT_EDITOR_COMMAND;
bool soundsOn = true;

bool soundsLineOn(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  return i == std::string::npos || (line[i] != 'n' && line[i] != 'N');
}

int integerValueOf(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  long long value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; i++) {
    value = value * 10 + (line[i] - '0');
    if (value > (long long)INT_MAX + 1) value = (long long)INT_MAX + 1;  // saturate, never overflow
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return (int)value;
}

// Lines end at LF; CR characters are dropped; past the end come empty lines.
static std::vector<std::string> splitLines(const std::string& contents, size_t wanted) {
  std::vector<std::string> lines(1);
  for (char c : contents) {
    if (c == '\n') lines.emplace_back();
    else if (c != '\r') lines.back().push_back(c);
  }
  lines.resize(wanted < lines.size() ? lines.size() : wanted);
  return lines;
}

void parsePreferences(const std::string& contents, bool found) {
  if (!found) {
    windowWidth = 960;
    windowHeight = 680;
    gridColumns = 4;
    decoratedMode = true;
    frameSkip = 0;
    editorCommand = DEFAULT_EDITOR_COMMAND;
    soundsOn = true;
    return;
  }
  std::vector<std::string> line = splitLines(contents, 14);
  windowWidth = integerValueOf(line[1]);
  diagnostic(std::to_string(windowWidth));
  windowHeight = integerValueOf(line[3]);
  gridColumns = integerValueOf(line[5]);
  decoratedMode = !line[7].empty() && (line[7][0] == 'o' || line[7][0] == 'O');
  frameSkip = integerValueOf(line[9]);
  editorCommand = line[11].empty() ? std::string(DEFAULT_EDITOR_COMMAND) : "\"" + line[11] + "\"";
  soundsOn = soundsLineOn(line[13]);
}

void normalisePreferences() {
  if (windowWidth < 780) windowWidth = 780;
  if (windowHeight < 520) windowHeight = 520;
  if (gridColumns < 4) gridColumns = windowHeight < 650 ? 6 : 4;
  if (gridColumns > 8) gridColumns = 8;
  gridHeight = gridHeightFor(gridColumns);
  if (frameSkip > 2) frameSkip = 2;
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
