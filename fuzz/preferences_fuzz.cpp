// Fuzz target: the preferences reader on any bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/layout.h"
#include "frame/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  parsePreferences(std::string((const char*)data, size), true);
  normalisePreferences();
  computeLayout();
  // Whatever the file holds, the window and the grid stay within what can be drawn.
  if (preferences.windowWidth < 780 || preferences.windowHeight < 520 || preferences.gridColumns < 4 || preferences.gridColumns > 8 || preferences.frameSkip > 2) std::abort();
  if (preferences.editorCommand.empty()) std::abort();
  return 0;
}
