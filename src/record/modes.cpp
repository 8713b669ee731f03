// Display modes by the names the mode panel gives them (the CSV's `mode` column).
#include "modes/modes.h"
#include "record/record.h"

const char* recordModeName(int mode) { return isDisplayMode(mode) ? modeTraits[mode].name : ""; }

int recordModeOfName(const std::string& name) {
  for (int m = 0; m < displayModeCount; m++)
    if (name == modeTraits[m].name) return m;
  return -1;
}
