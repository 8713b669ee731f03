// Display modes by the names the mode panel gives them (the CSV's `mode` column).
#include "record/record.h"

namespace {

const char* const modeNames[8] = {"défilé de mots",       "lecture flash",    "syllabe par syllabe",
                                  "graph. par graph.",    "lettre par lettre", "progressif par syll.",
                                  "progressif graph.",    "progressif lettres"};

}  // namespace

const char* recordModeName(int mode) { return mode >= 0 && mode < 8 ? modeNames[mode] : ""; }

int recordModeOfName(const std::string& name) {
  for (int m = 0; m < 8; m++)
    if (name == modeNames[m]) return m;
  return -1;
}
