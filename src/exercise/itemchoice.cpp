// Choosing each new item: the source, the defaults of an empty selection, the
// repeat records, list order.
#include "exercise/itemchoice.h"

#include <algorithm>

#include "analysis/graphemetables.h"
#include "analysis/itemcount.h"
#include "analysis/pseudoword.h"
#include "analysis/random.h"
#include "exercise/series_state.h"
#include "frame/settings.h"
#include "learner/practice.h"
#include "lists/wordlist.h"

std::vector<Text> recentWords;
int recentWordCount = 0;

namespace {

constexpr int WORD_DRAWS = 501;

// With nothing ticked, the default graphemes; the grid shows them ticked.
void fillDefaultSelection() {
  if (tickDefaultGraphemes(settings.pseudoWords.selection)) rebuildSelection(settings.pseudoWords);
}

bool recentWord(const Text& word) {
  for (int i = 0; i < recentWordCount && i < (int)recentWords.size(); i++)
    if (recentWords[i] == word) return true;
  return false;
}

void recordWord(const Text& word) {
  if (recentWordCount >= (int)recentWords.size()) recentWords.resize(recentWordCount + 1);
  recentWords[recentWordCount++] = word;
  if (recentWordCount >= wordRepeatWindow) clearWordRecord((int)recentWords.size());
}

void chooseListWord() {
  if (settings.randomOrder) {
    for (int draw = 0; draw < WORD_DRAWS; draw++) {
      onScreen.currentItemText = wordListItem(pick(settings.pseudoWords, wordListSize));
      if (!recentWord(onScreen.currentItemText)) break;
    }
    recordWord(onScreen.currentItemText);
    return;
  }
  if (wordListPosition < 0 || wordListPosition >= wordListSize) wordListPosition = 0;
  onScreen.currentItemText = wordListItem(wordListPosition);
  wordListPosition++;
  if (wordListPosition >= wordListSize) wordListPosition = 0;
}

void choosePseudoWord() {
  fillDefaultSelection();
  onScreen.currentItemText = generatePseudoWord(settings.pseudoWords);
  recordLogatome(settings.pseudoWords, onScreen.currentItemText);
}

}  // namespace

void clearWordRecord(int entries) {
  recentWords.assign(std::max(entries, 0), Text());
  recentWordCount = 0;
}

void chooseNextItem() {
  // A series needs a source: with none ticked, pseudo-words, from this item on.
  if (settings.itemSource == SOURCE_NONE) setItemSource(SOURCE_PSEUDO_WORDS);
  const SourceTraits& source = sourceTraitsOf(settings.itemSource);
  if (source.pseudoWords) fillDefaultSelection();
  // With both, a coin decides, tossed before the history is looked at: every item
  // takes one draw, so a seeded run gives the same items.
  bool listWord = source.listWords && (!source.pseudoWords || (int)randomReal(0, 2) == 0);
  if (series.itemNumber >= 0 && series.itemNumber < (int)series.itemHistory.size() && !series.itemHistory[series.itemNumber].empty()) {
    onScreen.currentItemText = series.itemHistory[series.itemNumber];
    return;
  }
  if (practiceItem(series.itemNumber, onScreen.currentItemText)) return;
  // An empty list cannot give a word: a pseudo-word takes its place.
  if (listWord && wordListSize > 0) chooseListWord();
  else choosePseudoWord();
}
