// The preferences as the editor's form shows them: the file's values within the form's ranges.
#include "prefsformat.h"

#include <glib.h>

#include <algorithm>

PreferenceValues defaultPreferenceValues() { return PreferenceLines{}; }

PreferenceValues readPreferenceValues(const std::string& contents, bool found) {
  if (!found) return defaultPreferenceValues();
  PreferenceValues v = readPreferenceLines(contents);
  v.windowWidth = std::clamp(v.windowWidth, WIDTH_MIN, WIDTH_MAX);
  v.windowHeight = std::clamp(v.windowHeight, HEIGHT_MIN, HEIGHT_MAX);
  // The program's rule for too few columns: a short window gets a wider, lower grid.
  if (v.gridColumns < COLUMNS_MIN) v.gridColumns = v.windowHeight < 650 ? 6 : 4;
  v.gridColumns = std::min(v.gridColumns, COLUMNS_MAX);
  // A negative pacing acts like 0 in the program.
  v.frameSkip = std::clamp(v.frameSkip, FRAME_SKIP_MIN, FRAME_SKIP_MAX);
  return v;
}

std::string editorCommandForDisplay(const std::string& line) {
  if (g_utf8_validate(line.data(), (gssize)line.size(), nullptr)) return line;
  gchar* converted = g_convert(line.data(), (gssize)line.size(), "UTF-8", "ISO-8859-1", nullptr, nullptr, nullptr);
  std::string shown = converted ? converted : "";
  g_free(converted);
  return shown;
}
