// The results report window: the report text, a copy button and a close button.
#include "lists/report_window.h"

#include <vector>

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
  std::vector<Text> lines;
  size_t shown = series.recordedCount > 0 ? (size_t)series.recordedCount + 1 : 1;
  for (size_t n = 0; n < shown && n < series.itemResults.size(); n++) lines.push_back(fromUtf8(series.itemResults[n]));
  return buildReportText(lines, series.recordedCount, series.totalReadingTime, series.correctCount);
}

void showReport() {
  Text text = seriesReportText();
  diagnostic(toUtf8(formatDuration(series.totalReadingTime)));
  diagnostic(toUtf8(formatDuration(series.recordedCount > 0 ? series.totalReadingTime / series.recordedCount : 0)));
  runTextWindow("Item / Temps de lecture / Réponse", 800, preferences.windowHeight, text, reportButtons, 2);
  // What was pressed on the graphics window meanwhile is not acted on.
  flushMouse();
  flushKeys();
}
