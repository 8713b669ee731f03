// Targeted practice from the learner's record: the "révision" and "erreurs"
// rows of the source panel, and what a series takes from them.
#pragma once
#include <string>
#include <vector>

#include "analysis/text.h"
#include "record/record.h"

enum PracticeSource {
  PRACTICE_NONE = 0,   // the usual sources: pseudo-words and the word list
  PRACTICE_REVIEW,     // "révision": pseudo-words drawn with the learner's grapheme weights
  PRACTICE_ERRORS,     // "erreurs": the last series' misread items, in order
};

struct PracticeState {
  int source = PRACTICE_NONE;     // what the panel's two rows chose
  PracticeWeights weights;        // review: the weights of the current learner
  std::vector<Text> errorItems;   // errors: the misread items of the learner's last series
  bool stale = true;              // the two above are to be read again from the record
};
extern PracticeState practice;

// The source's name as its row, the bottom button and the record write it.
const char* practiceSourceLabel(int source);
// The note after the name in its row: why it cannot be chosen ("pas d'élève",
// "aucune") or what it holds ("3 items", "tirage égal"); may be empty.
std::string practiceRowNote(int source);
// True when the row can be chosen now (a learner, and for "erreurs" some items).
bool practiceRowAvailable(int source);
// A click on the row: chooses the source, or leaves it when chosen already.
// Refused, with nothing changed, when the row is not available.
void practiceChoose(int source);
// Back to the usual sources (another learner, or a usual row clicked).
void practiceClear();
// The record changed (a series, another learner): read the rows again when next drawn.
void practiceRecordChanged();
// A series is about to start: true when it may. With "erreurs" and no misread
// item left, it says why on the home screen and the series does not start.
bool practiceReadyToStart();
// The practice source's name for the record ("" for the usual sources).
std::string practiceSourceName();
// The item of this number in an "erreurs" series; false for the other sources.
bool practiceItem(int itemNumber, Text& item);
