// Targeted practice from the learner's record: choosing "révision" or "erreurs",
// and what a series takes from them.
#include "learner/practice.h"

#include <algorithm>

#include "exercise/series_state.h"
#include "frame/settings.h"
#include "learner/learner.h"

PracticeState practice;

namespace {

// Reads the weights and the misread items of the current learner again when the
// record may have changed since.
void refresh() {
  if (!practice.stale) return;
  practice.stale = false;
  practice.weights = recordPracticeWeights(learner.record, learner.learnerId);
  practice.errorItems.clear();
  if (learner.learnerId == 0) return;
  for (const std::string& item : recordLastSeriesErrors(learner.record, learner.learnerId))
    practice.errorItems.push_back(fromUtf8(item));
}

// The program's generator draws with the learner's weights while "révision" is
// chosen, and evenly otherwise (the export of pseudo-words included).
void applyWeights() {
  if (practice.source == PRACTICE_REVIEW) settings.pseudoWords.graphemeWeights = practiceCellWeights(practice.weights);
  else settings.pseudoWords.graphemeWeights.clear();
}

// An "erreurs" series is exactly the misread items, once each.
void countErrorItems() {
  settings.itemCount = std::clamp((int)practice.errorItems.size(), 1, MAX_ITEM_COUNT);
}

// Said once on the home screen when a review has nothing to weigh.
std::string evenDrawMessage() {
  std::string why = practice.weights.readings == 0 ? "Aucune lecture de " + learner.learnerName + " dans le suivi"
                                                   : "Aucune erreur de " + learner.learnerName + " dans ses dernières séries";
  return why + " : la révision tire tous les graphèmes à égalité.";
}

}  // namespace

bool practiceRowAvailable(int source) {
  refresh();
  if (learner.learnerId == 0) return false;
  return source != PRACTICE_ERRORS || !practice.errorItems.empty();
}

const char* practiceSourceLabel(int source) { return source == PRACTICE_REVIEW ? reviewSource : errorsSource; }

std::string practiceRowNote(int source) {
  refresh();
  if (learner.learnerId == 0) return "pas d'élève";
  if (source == PRACTICE_REVIEW) return practice.weights.even ? "tirage égal" : "";
  size_t count = practice.errorItems.size();
  if (count == 0) return "aucune";
  return std::to_string(count) + (count > 1 ? " items" : " item");
}

void practiceChoose(int source) {
  if (!practiceRowAvailable(source)) return;
  if (practice.source == source) {
    practiceClear();
    return;
  }
  practice.source = source;
  // Review items are pseudo-words; the word list waits until a usual row is chosen.
  settings.useLogatomes = 1;
  settings.useWordList = 0;
  if (source == PRACTICE_ERRORS && !series.seriesActive) countErrorItems();
  applyWeights();
  if (source == PRACTICE_REVIEW && practice.weights.even) learner.homeMessage = evenDrawMessage();
}

void practiceClear() {
  practice.source = PRACTICE_NONE;
  applyWeights();
}

void practiceRecordChanged() { practice.stale = true; }

bool practiceReadyToStart() {
  if (practice.source == PRACTICE_NONE) return true;
  // Choosing a learner clears the source, so there is one here; what they read
  // since the row was chosen counts.
  practice.stale = true;
  refresh();
  applyWeights();
  if (practice.source == PRACTICE_ERRORS) {
    if (practice.errorItems.empty()) {
      learner.homeMessage = "Aucune erreur à la dernière série de " + learner.learnerName + " : rien à relire.";
      return false;
    }
    countErrorItems();
  }
  return true;
}

std::string practiceSourceName() { return practice.source == PRACTICE_NONE ? "" : practiceSourceLabel(practice.source); }

bool practiceItem(int itemNumber, Text& item) {
  if (practice.source != PRACTICE_ERRORS || practice.errorItems.empty() || itemNumber < 1) return false;
  item = practice.errorItems[(size_t)(itemNumber - 1) % practice.errorItems.size()];
  return true;
}
