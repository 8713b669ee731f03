// Syllable grouper: gathers the units of the syllable rule set into syllables.
#pragma once
#include <vector>

#include "analysis/text.h"

// The syllables, in reading order: syllablePieces[0 .. lastSyllableIndex].
// The table only grows; entries past lastSyllableIndex are leftovers.
extern std::vector<Text> syllablePieces;
extern int lastSyllableIndex;

// Groups graphemePieces[0 .. graphemeCount - 1], cut with the syllable rule
// set, into syllables. With fewer than two units the whole input is one
// syllable (the empty text when there is no unit).
void syllableStep();

// Cuts the item whole: units with the syllable rule set, then syllables.
void cutSyllables(const Text& item);
