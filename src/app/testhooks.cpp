// TEMPORARY: program functions that the headless script reaches with `call`, until
// the input handler opens the native windows and the series records result lines.
#include "app/testhooks.h"

#include <cstdlib>
#include <sstream>

#include "analysis/graphemetables.h"
#include "exercise/series_state.h"
#include "lists/windows.h"

namespace {

// "b,d a,i": the grid cells to select, consonants then vowels.
void selectCells(const std::string& args) {
  std::istringstream words(args);
  std::string consonants, vowels;
  words >> consonants >> vowels;
  consonantSelected.fill(0);
  vowelSelected.fill(0);
  auto each = [](const std::string& list, auto select) {
    std::istringstream labels(list);
    for (std::string label; std::getline(labels, label, ',');) select(fromUtf8(label));
  };
  each(consonants, [](const Text& l) { if (int i = consonantIndex(l); i >= 0) consonantSelected[i] = 1; });
  each(vowels, [](const Text& l) { if (int i = vowelIndex(l); i >= 0) vowelSelected[i] = 1; });
  rebuildSelection();
}

// One more result line, as the series would record it.
void addResultLine(const std::string& line) {
  recordedCount++;
  if ((int)itemResults.size() <= recordedCount) itemResults.resize(recordedCount + 1);
  itemResults[recordedCount] = line;
}

}  // namespace

bool callTestHook(const std::string& name, const std::string& args) {
  if (name == "report") showReport();
  else if (name == "editor") editWordList(args == "create");
  else if (name == "load") loadWordList();
  else if (name == "export") exportLogatomes();
  else if (name == "select") selectCells(args);
  else if (name == "result") addResultLine(args);
  else if (name == "totals") {
    std::istringstream words(args);
    words >> totalReadingTime >> correctCount;
  } else return false;
  return true;
}
