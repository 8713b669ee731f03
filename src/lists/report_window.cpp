// The results report window: the report text, a copy button and a close button.
#include "lists/report_window.h"

#include <vector>

#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/preferences.h"
#include "lists/reporttext.h"
#include "lists/windows.h"
#include "platform/platform.h"

namespace {

bool copyReport(const Text& text) {
  selectWindowText();
  setClipboardText(text);
  return false;
}

const WindowButton reportButtons[] = {
    {"Copier dans le presse-papiers", 220, 180, copyReport},
    {"Fermer", 400, 180, nullptr},
};

}  // namespace

Text seriesReportText() {
  // Said in the window, so that S is never a key that does nothing.
  if (recordedCount <= 0) return U"aucune lecture enregistrée\r\n";
  std::vector<Text> lines;
  size_t shown = recordedCount > 0 ? (size_t)recordedCount + 1 : 1;
  for (size_t n = 0; n < shown && n < itemResults.size(); n++) lines.push_back(fromUtf8(itemResults[n]));
  return buildReportText(lines, recordedCount, totalReadingTime, correctCount);
}

void showReport() {
  Text text = seriesReportText();
  diagnostic(toUtf8(formatDuration(totalReadingTime)));
  diagnostic(toUtf8(formatDuration(recordedCount > 0 ? totalReadingTime / recordedCount : 0)));
  // Reading the report is not reading the item: its time is left out, as a pause's.
  stopReadingClock();
  runTextWindow("Item / Temps de lecture / Réponse", 800, windowHeight, text, reportButtons, 2);
  restartReadingClock();
  // What was pressed on the graphics window meanwhile is not acted on.
  flushMouse();
  flushKeys();
}
