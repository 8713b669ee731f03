// Word-list and report values by name, as the headless driver prints them.
#include "driver/inspect_lists.h"
#include "frame/settings.h"
#include "lists/report_window.h"
#include "lists/wordlist.h"

namespace {

// Each item in brackets, so that spaces at its ends show: "[chat][ le chien]".
std::string bracketedItems() {
  std::string out;
  for (const Text& item : wordListTexts()) {
    out += '[';
    out += toUtf8(item);
    out += ']';
  }
  return out;
}

}  // namespace

bool inspectListValue(const std::string& name, std::string& value) {
  if (name == "wordListSize") return value = std::to_string(wordListSize), true;
  if (name == "wordListLoaded") return value = std::string(wordListLoaded ? "1" : "0"), true;
  if (name == "wordListPosition") return value = std::to_string(wordListPosition), true;
  if (name == "wordRepeatWindow") return value = std::to_string(wordRepeatWindow), true;
  if (name == "wordList") return value = bracketedItems(), true;
  if (name == "recentLogatomeCount") return value = std::to_string(settings.pseudoWords.recentLogatomeCount), true;
  if (name == "report") return value = toUtf8(seriesReportText()), true;
  return false;
}
