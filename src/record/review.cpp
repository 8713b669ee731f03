// A generator set up as a recorded series was, and the review pseudo-words drawn from it with the learner's weights.
#include <random>

#include "analysis/pseudoword.h"
#include "record/record.h"

namespace {

// The toggles' order in the text: inverted, doubled, complex l, complex r.
bool* toggleFlags(PseudoWordShape& shape, int i) {
  bool* flags[] = {&shape.invertedSyllables, &shape.doubledConsonants, &shape.complexSyllablesL,
                   &shape.complexSyllablesR};
  return flags[i];
}

constexpr int TOGGLE_COUNT = 4;

}  // namespace

// Works on a copy because toggleFlags takes a non-const shape; one character per toggle, so
// inverted and complex r alone give "1001".
std::string recordTogglesOf(const PseudoWordShape& shape) {
  std::string text;
  PseudoWordShape copy = shape;
  for (int i = 0; i < TOGGLE_COUNT; i++) text += *toggleFlags(copy, i) ? '1' : '0';
  return text;
}

// Reads at most four characters: any character other than '1' clears its toggle, and toggles past
// the end of a shorter text keep their current value.
void recordApplyToggles(const std::string& toggles, PseudoWordShape& shape) {
  for (int i = 0; i < TOGGLE_COUNT && i < (int)toggles.size(); i++) *toggleFlags(shape, i) = toggles[i] == '1';
}

// Even weights give an empty list; otherwise one weight per consonant label, then one per vowel
// label, in the label tables' order.
std::vector<double> practiceCellWeights(const PracticeWeights& weights) {
  if (weights.even) return {};
  std::vector<double> cells;
  for (const Text& label : consonantLabels) cells.push_back(practiceWeightOf(weights, toUtf8(label)));
  for (const Text& label : vowelLabels) cells.push_back(practiceWeightOf(weights, toUtf8(label)));
  return cells;
}

// A label is ticked when any grapheme among the learner's practice weights spells it exactly; a
// text of just "|" comes back as an empty string.
std::string recordSelectionOfReadings(Record& record, long long learnerId) {
  PracticeWeights met = recordPracticeWeights(record, learnerId);
  GraphemeSelection selection;
  auto tick = [&](const auto& labels, auto& flags) {
    for (size_t i = 0; i < labels.size(); i++)
      for (const GraphemeWeight& w : met.graphemes)
        if (w.grapheme == toUtf8(labels[i])) flags[i] = 1;
  };
  tick(consonantLabels, selection.consonantSelected);
  tick(vowelLabels, selection.vowelSelected);
  std::string text = selectionToText(selection);
  return text == "|" ? "" : text;
}

std::vector<std::string> recordReviewWords(Record& record, long long learnerId, int count, uint32_t seed,
                                           int syllables) {
  SeriesSetup setup;
  recordLastSetup(record, learnerId, setup);
  PseudoWordGenerator g;
  // A count outside 1 to 8 falls back to the last series' set-up; if that is out of range too, the
  // generator keeps its own count.
  if (syllables < 1 || syllables > 8) syllables = setup.syllables;
  if (syllables >= 1 && syllables <= 8) g.shape.syllableCount = syllables;
  recordApplyToggles(setup.toggles, g.shape);
  selectionFromText(g.selection, setup.selection);
  tickDefaultGraphemes(g.selection);
  rebuildSelection(g);
  // Weights are set after rebuildSelection, so the rebuild cannot overwrite them.
  g.graphemeWeights = practiceCellWeights(recordPracticeWeights(record, learnerId));
  // A draw of its own: the same seed gives the same words whatever else runs.
  std::mt19937 random(seed);
  g.random = &random;
  clearLogatomeRecord(g, count + 1);
  std::vector<std::string> words;
  for (int i = 0; i < count; i++) {
    Text word = generatePseudoWord(g);
    recordLogatome(g, word);
    words.push_back(toUtf8(word));
  }
  return words;
}
