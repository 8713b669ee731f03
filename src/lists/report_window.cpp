// The results report window: the report text, a copy button and a close button.
#include "lists/report_window.h"

#include <vector>

#include "exercise/series_state.h"
#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "frame/options_panel.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "learner/plate.h"
#include "lists/reporttext.h"
#include "lists/wordlist_dialog.h"
#include "lists/wordlist.h"
#include "platform/platform.h"
#include "exercise/series.h"

namespace {

Text seriesHeader;  // the head of the report of the last series started

std::string exposureText() {
  if (settings.itemTimeSeconds == 0.0f) return "illimité";
  return itemTimeText(settings.itemTimeSeconds) + " s";
}

// The ticked graphemes in grid order, consonants first.
std::string tickedGraphemes() {
  const GraphemeSelection& selection = settings.pseudoWords.selection;
  std::string text;
  for (int i = 0; i < consonantLabelCount; i++)
    if (selection.consonantSelected[i]) text += (text.empty() ? "" : ", ") + toUtf8(consonantLabels[i]);
  for (int i = 0; i < vowelLabelCount; i++)
    if (selection.vowelSelected[i]) text += (text.empty() ? "" : ", ") + toUtf8(vowelLabels[i]);
  return text;
}

std::string sourceText() {
  std::string ticked = tickedGraphemes();
  if (settings.itemSource == SOURCE_ERRORS) return "erreurs de la série précédente";
  const SourceTraits& source = sourceTraitsOf(settings.itemSource);
  std::string logatomes = source.practice ? source.name : "logatomes";
  if (!ticked.empty()) logatomes += " (" + ticked + ")";
  std::string list = "liste " + (wordListName.empty() ? std::string("de l'éditeur") : "« " + wordListName + " »");
  if (source.pseudoWords && source.listWords) return logatomes + " et " + list;
  return source.listWords ? list : logatomes;
}

bool copyReport(const Text& text) {
  selectWindowText();
  setClipboardText(text);
  return false;
}

// The learner's progress over their series; the report stays open behind it.
bool openProgress(const Text&) {
  openProgressWindow();
  return false;
}

const WindowButton reportButtons[] = {
    {"Copier dans le presse-papiers", 220, 180, copyReport},
    {"Fermer", 400, 180, nullptr},
    {"Suivi de lecture", 580, 180, openProgress},
};

}  // namespace

void noteSeriesForReport() {
  std::string head = "Série du " + dateToday() + " à " + timeOfDay() + "\r\n" +
                     "Mode : " + modeLabel(settings.displayMode) + "\r\n" +
                     "Temps d'exposition : " + exposureText() + "\r\n" +
                     "Nombre de syllabes : " + std::to_string(settings.pseudoWords.shape.syllableCount) + "\r\n" +
                     "Source : " + sourceText() + "\r\n\r\n";
  seriesHeader = fromUtf8(head);
}

Text seriesReportText() {
  // Said in the window, so that S is never a key that does nothing.
  if (seriesLines.recordedCount <= 0) return U"aucune lecture enregistrée\r\n";
  std::vector<Text> lines;
  size_t shown = seriesLines.recordedCount > 0 ? (size_t)seriesLines.recordedCount + 1 : 1;
  for (size_t n = 0; n < shown && n < seriesLines.itemResults.size(); n++) lines.push_back(fromUtf8(seriesLines.itemResults[n]));
  return seriesHeader + buildReportText(lines, seriesLines.recordedCount, seriesLines.totalReadingTime, seriesLines.correctCount);
}

void showReport() {
  Text text = seriesReportText();
  diagnostic(toUtf8(formatDuration(seriesLines.totalReadingTime)));
  diagnostic(toUtf8(formatDuration(seriesLines.recordedCount > 0 ? seriesLines.totalReadingTime / seriesLines.recordedCount : 0)));
  // Reading the report is not reading the item: its time is left out, as a pause's.
  stopReadingClock();
  std::string title = "Item / Temps de lecture / Réponse - " + learnerPlateText();
  runTextWindow(title.c_str(), 800, preferences.windowHeight, text, reportButtons, 3);
  restartReadingClock();
  // What was pressed on the graphics window meanwhile is not acted on.
  flushMouse();
  flushKeys();
}
