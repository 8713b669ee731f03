// Targeted practice from the learner's record: the "révision" and "erreurs"
// rows of the source panel, and what a series takes from them.
#pragma once
#include <string>
#include <vector>

#include "analysis/text.h"
#include "frame/itemsource.h"
#include "record/record.h"

struct PracticeState {
  PracticeWeights weights;        // review: the weights of the current learner
  std::vector<Text> errorItems;   // errors: the misread items of the learner's last series
  bool stale = true;              // the two above are to be read again from the record
};
extern PracticeState practice;

// Every change of the item source goes through here, so that the generator draws
// with the learner's weights under "révision" and evenly under any other source.
void setItemSource(ItemSource source);
// The note after the name in its row: why it cannot be chosen ("pas d'élève",
// "aucune") or what it holds ("3 items", "tirage égal"); may be empty.
std::string practiceRowNote(ItemSource source);
// True when the row can be chosen now (a learner, and for "erreurs" some items).
bool practiceRowAvailable(ItemSource source);
// A click on the row: chooses the source, or leaves it when chosen already.
// Refused, with nothing changed, when the row is not available.
void practiceChoose(ItemSource source);
// Back to pseudo-words from a practice source (another learner); a usual source stays.
void practiceClear();
// The record changed (a series, another learner): read the rows again when next drawn.
void practiceRecordChanged();
// A series is about to start: true when it may. With "erreurs" and no misread
// item left, it says why on the home screen and the series does not start.
bool practiceReadyToStart();
// The item of this number in an "erreurs" series; false for the other sources.
bool practiceItem(int itemNumber, Text& item);
