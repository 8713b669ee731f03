// The headless driver's `set NAME VALUE`: puts a setting or a word list in place
// without going through the options column, so a scenario can start where it
// needs to. Values are taken as they are; the program's own limits still apply.
#include "frame/scriptset.h"

#include <cstdlib>

#include <string>

#include "analysis/pseudoword.h"
#include "exercise/milestone.h"
#include "exercise/series_state.h"
#include "frame/settings.h"
#include "lists/textfile.h"
#include "lists/wordlist.h"
#include "screen/assets.h"

namespace {

struct IntSetting {
  const char* name;
  int* value;
  int lo, hi;
};

const IntSetting intSettings[] = {
    {"displayMode", &displayMode, 0, 7},   {"itemCount", &itemCount, 1, 500},
    {"syllableCount", &syllableCount, 1, 8}, {"wordFontSize", &wordFontSize, 12, 80},
    {"letterCase", &letterCase, 0, 2},     {"useLogatomes", &useLogatomes, 0, 1},
    {"useWordList", &useWordList, 0, 1},
    {"knobSwitch", &knobSwitch, 0, 1},
    {"errorImageCount", &errorImageCount, 0, 1000},
    {"nextMilestoneFinale", &nextMilestoneFinale, -1, 3},
};

struct BoolSetting {
  const char* name;
  bool* value;
};

const BoolSetting boolSettings[] = {
    {"autoScore", &autoScore},     {"countersHidden", &countersHidden}, {"mirrorDisplay", &mirrorDisplay},
    {"randomOrder", &randomOrder}, {"scoreHidden", &scoreHidden},       {"chronoShown", &chronoShown},
};

// "a|b|c" becomes the loaded list, shown in list order.
void setWordList(const std::string& items) {
  std::string text;
  for (char c : items) text += c == '|' ? std::string("\r\n") : std::string(1, c);
  useEditorText(fromUtf8(text + "\r\n"));
  useLogatomes = 0;
  useWordList = 1;
  randomOrder = false;
}

}  // namespace

bool scriptSetValue(const std::string& name, const std::string& value) {
  for (const auto& s : intSettings) {
    if (name != s.name) continue;
    int v = std::atoi(value.c_str());
    *s.value = v < s.lo ? s.lo : v > s.hi ? s.hi : v;
    return true;
  }
  for (const auto& s : boolSettings) {
    if (name != s.name) continue;
    *s.value = value == "1";
    return true;
  }
  if (name == "itemTimeSeconds") {
    float v = std::strtof(value.c_str(), nullptr);
    itemTimeSeconds = v < 0 ? 0 : v > 30 ? 30 : v;
    return true;
  }
  if (name == "score") {
    // A series that starts further on: the score as the points would have left it.
    int v = std::atoi(value.c_str());
    score = v < 0 ? 0 : v > 1000 ? 1000 : v;
    scoreText = std::to_string(score);
    return true;
  }
  if (name == "wordList") {
    setWordList(value);
    return true;
  }
  return false;
}
