// The headless driver's `set NAME VALUE`: puts a setting, a word list or a grid
// selection in place without going through the options column, so a scenario can
// start where it needs to. Values are taken as they are; the program's own limits
// still apply.
#include "driver/scriptset.h"
#include "frame/selection.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "exercise/milestone.h"
#include "exercise/series_state.h"
#include "frame/aids.h"
#include "frame/options_clicks.h"
#include "frame/screenmode.h"
#include "frame/settings.h"
#include "lists/textfile.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "learner/learner.h"
#include "learner/practice.h"

namespace {

struct IntSetting {
  const char* name;
  int* value;
  int lo, hi;
};

const IntSetting intSettings[] = {
    {"itemCount", &settings.itemCount, 1, 500},
    {"syllableCount", &settings.pseudoWords.shape.syllableCount, 1, 8}, {"wordFontSize", &settings.wordFontSize, 12, 80},
    {"letterCase", &settings.letterCase, 0, 2},
    {"knobSwitch", &settings.knobSwitch, 0, 1},
    {"errorImageCount", &assets.errorImageCount, 0, 1000},
    {"nextMilestoneFinale", &animationFigures.nextMilestoneFinale, -1, 3},
};

struct BoolSetting {
  const char* name;
  bool* value;
};

const BoolSetting boolSettings[] = {
    {"autoScore", &settings.autoScore},     {"countersHidden", &settings.countersHidden}, {"mirrorDisplay", &settings.mirrorDisplay},
    {"randomOrder", &settings.randomOrder}, {"scoreHidden", &settings.scoreHidden},       {"chronoShown", &settings.chronoShown},
};

// "a|b|c" becomes the loaded list, shown in list order.
void setWordList(const std::string& items) {
  std::string text;
  for (char c : items) text += c == '|' ? std::string("\r\n") : std::string(1, c);
  useEditorText(fromUtf8(text + "\r\n"));
  setItemSource(SOURCE_WORD_LIST);
  settings.randomOrder = false;
}

// A whole number, or a finite decimal one: NaN would pass every clamp below.
bool numberValue(const std::string& value, bool whole, double* out) {
  char* end = nullptr;
  *out = whole ? (double)std::strtoll(value.c_str(), &end, 10) : std::strtod(value.c_str(), &end);
  return !value.empty() && *end == 0 && std::isfinite(*out);
}

// The reading aids: `letterSpacing 0|1|2`, `syllableColours 0|1`,
// `itemFont andika|opendyslexic|liberation`. `known` is false for another name;
// the result is false for a value refused (an unknown font, a spacing not a number).
bool setAidValue(const std::string& name, const std::string& value, bool& known) {
  ReadingAids chosen = aids;
  double v = 0;
  known = true;
  if (name == "letterSpacing") {
    if (!numberValue(value, true, &v)) return false;
    chosen.letterSpacing = v < 0 ? (int)SPACING_NORMAL : v > 2 ? (int)SPACING_EXTRA_LARGE : (int)v;
  } else if (name == "syllableColours") {
    chosen.syllableColours = value == "1";
  } else if (name == "itemFont") {
    chosen.itemFace = itemFaceNamed(value);
    if (chosen.itemFace < 0) return false;
  } else {
    known = false;
    return false;
  }
  applyAids(chosen);
  return true;
}

}  // namespace

bool scriptSetValue(const std::string& name, const std::string& value) {
  if (name == "projection") return screenModeSetValue(name, value);
  double v = 0;
  for (const auto& s : intSettings) {
    if (name != s.name) continue;
    if (!numberValue(value, true, &v)) return false;
    *s.value = v < s.lo ? s.lo : v > s.hi ? s.hi : (int)v;
    return true;
  }
  for (const auto& s : boolSettings) {
    if (name != s.name) continue;
    *s.value = value == "1";
    return true;
  }
  // The two usual rows of the source panel, as 0 or 1 (clamped like the numbers
  // above). A flag set to the value it reads already changes nothing, so a
  // practice source stays.
  if (name == "useLogatomes" || name == "useWordList") {
    if (!numberValue(value, true, &v)) return false;
    bool logatomes = name == "useLogatomes", on = v >= 1;
    ItemSource source = settings.itemSource;
    const SourceTraits& traits = sourceTraitsOf(source);
    if (on == (logatomes ? traits.pseudoWords : traits.listWords)) return true;
    setItemSource(logatomes ? withPseudoWords(source, on) : withListWords(source, on));
    return true;
  }
  if (name == "displayMode") {
    if (!numberValue(value, true, &v)) return false;
    settings.displayMode = DisplayMode(v < 0 ? 0 : v >= displayModeCount ? displayModeCount - 1 : (int)v);
    return true;
  }
  if (name == "itemTimeSeconds") {
    if (!numberValue(value, false, &v)) return false;
    settings.itemTimeSeconds = v < 0 ? 0 : v > 30 ? 30 : (float)v;
    return true;
  }
  if (name == "score") {
    // A series that starts further on: the score as the points would have left it.
    if (!numberValue(value, true, &v)) return false;
    series.score = v < 0 ? 0 : v > 1000 ? 1000 : (int)v;
    series.scoreText = std::to_string(series.score);
    return true;
  }
  bool aid = false;
  bool aidSet = setAidValue(name, value, aid);
  if (aid) return aidSet;
  if (name == "learner") {
    if (!learnerChooseNamed(value))
      diagnostic("pimaflo-headless: no learner named '" + value + "' could be chosen" +
                 (recordNameProblem(value) == NAME_OK ? "" : std::string(": ") + recordNameRefusal(recordNameProblem(value))));
    return true;
  }
  // After a series: `errorType N TYPE[ : NOTE]` and `seriesNote TEXT`.
  if (name == "errorType") {
    size_t space = value.find(' ');
    double number = 0;
    return space != std::string::npos && numberValue(value.substr(0, space), true, &number) &&
           learnerSetErrorType((int)number, value.substr(space + 1));
  }
  if (name == "seriesNote") return learnerSetSeriesNote(value);
  if (name == "wordList") {
    setWordList(value);
    return true;
  }
  if (name == "selection") {
    if (!applySelectionText(value)) diagnostic("pimaflo-headless: a label of '" + value + "' names no grid cell");
    return true;
  }
  return false;
}
