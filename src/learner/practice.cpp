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
  if (settings.itemSource == SOURCE_REVIEW) settings.pseudoWords.graphemeWeights = practiceCellWeights(practice.weights);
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

void setItemSource(ItemSource source) {
  if (source == settings.itemSource) return;
  if (source == SOURCE_REVIEW) refresh();
  settings.itemSource = source;
  applyWeights();
}

bool practiceRowAvailable(ItemSource source) {
  refresh();
  if (learner.learnerId == 0) return false;
  return source != SOURCE_ERRORS || !practice.errorItems.empty();
}

std::string practiceRowNote(ItemSource source) {
  refresh();
  if (learner.learnerId == 0) return "pas d'élève";
  if (source == SOURCE_REVIEW) return practice.weights.even ? "tirage égal" : "";
  size_t count = practice.errorItems.size();
  if (count == 0) return "aucune";
  return std::to_string(count) + (count > 1 ? " items" : " item");
}

void practiceChoose(ItemSource source) {
  if (!practiceRowAvailable(source)) return;
  if (settings.itemSource == source) {
    practiceClear();
    return;
  }
  // The practice source stands in for the usual rows, the word list included.
  setItemSource(source);
  if (source == SOURCE_ERRORS && !series.seriesActive) countErrorItems();
  if (source == SOURCE_REVIEW && practice.weights.even) learner.homeMessage = evenDrawMessage();
}

void practiceClear() {
  if (sourceTraitsOf(settings.itemSource).practice) setItemSource(SOURCE_PSEUDO_WORDS);
}

void practiceRecordChanged() { practice.stale = true; }

bool practiceReadyToStart() {
  if (!sourceTraitsOf(settings.itemSource).practice) return true;
  // Choosing a learner clears the source, so there is one here; what they read
  // since the row was chosen counts.
  practice.stale = true;
  refresh();
  applyWeights();
  if (settings.itemSource == SOURCE_ERRORS) {
    if (practice.errorItems.empty()) {
      learner.homeMessage = "Aucune erreur à la dernière série de " + learner.learnerName + " : rien à relire.";
      return false;
    }
    countErrorItems();
  }
  return true;
}

bool practiceItem(int itemNumber, Text& item) {
  if (settings.itemSource != SOURCE_ERRORS || practice.errorItems.empty() || itemNumber < 1) return false;
  item = practice.errorItems[(size_t)(itemNumber - 1) % practice.errorItems.size()];
  return true;
}
