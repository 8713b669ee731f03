// State values by name, as the headless driver prints them.
#include "frame/inspect.h"

#include <cstdio>

#include "exercise/series_state.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "screen/assets.h"

namespace {

// One decimal: 1.5 gives "1.5" and 2 gives "2.0". Text beyond the 32-byte buffer is cut off.
std::string decimalSeconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

struct IntValue {
  const char* name;
  const int* value;
};

// Each name maps to the address of a live int, so a lookup returns the value at the time of the
// call, not one taken at start-up.
const IntValue intValues[] = {
    {"windowWidth", &windowWidth},       {"windowHeight", &windowHeight},
    {"gridColumns", &gridColumns},       {"frameSkip", &frameSkip},
    {"gridHeight", &gridHeight},         {"leftColumnWidth", &leftColumnWidth},
    {"leftColumnCenter", &leftColumnCenter}, {"rowGap", &rowGap},
    {"timeRowY", &timeRowY},             {"itemsRowY", &itemsRowY},
    {"syllablesRowY", &syllablesRowY},   {"exportRowY", &exportRowY},
    {"gridTopY", &gridTopY},             {"togglesRowY", &togglesRowY},
    {"bottomRowY", &bottomRowY},         {"fontPanelX", &fontPanelX},
    {"fontPanelY", &fontPanelY},         {"playButtonX", &playButtonX},
    {"errorImageCount", &errorImageCount}, {"displayMode", &displayMode},
    {"itemCount", &itemCount},           {"wordFontSize", &wordFontSize},
    {"letterCase", &letterCase},         {"useLogatomes", &useLogatomes},
    {"useWordList", &useWordList},       {"knobSwitch", &knobSwitch},
    {"seriesActive", &seriesActive},     {"itemNumber", &itemNumber},
    {"score", &score},                   {"recordedCount", &recordedCount},
    {"correctCount", &correctCount},     {"totalReadingTime", &totalReadingTime},
    {"presenting", &presenting},         {"paused", &paused},
};

struct BoolValue {
  const char* name;
  const bool* value;
};

// These names map to live bools, which are printed as "1" or "0".
const BoolValue boolValues[] = {
    {"decoratedMode", &decoratedMode}, {"randomOrder", &randomOrder},   {"scoreHidden", &scoreHidden},
    {"chronoShown", &chronoShown},     {"autoScore", &autoScore},       {"countersHidden", &countersHidden},
    {"mirrorDisplay", &mirrorDisplay},
};

}  // namespace

// The int table is searched first, then the bool table, then four names with their own formatting:
// the item time in seconds to one decimal, and the current item text converted to UTF-8. Each
// match assigns the value and returns true through the comma operator. For an unknown name the
// function returns false and leaves value as it was.
bool inspectValue(const std::string& name, std::string& value) {
  for (const auto& v : intValues)
    if (name == v.name) return value = std::to_string(*v.value), true;
  for (const auto& v : boolValues)
    if (name == v.name) return value = *v.value ? "1" : "0", true;
  if (name == "editorCommand") return value = editorCommand, true;
  if (name == "itemTimeSeconds") return value = decimalSeconds(itemTimeSeconds), true;
  if (name == "currentItemText") return value = toUtf8(currentItemText), true;
  if (name == "scoreText") return value = scoreText, true;
  return false;
}
