// Grapheme cutter: the item's letters and its units, cut one character at a time.
#pragma once
#include <vector>

#include "analysis/text.h"

// The two rule sets of the cutter: graphemes for display, larger units for
// the syllable grouper.
enum RuleSet { graphemeRules = 0, syllableRules = 1 };

// Display modes 2 and 5 cut syllables; every other mode that cuts uses graphemes.
RuleSet ruleSetForDisplayMode(int displayMode);

// Piece tables shared with the syllable grouper and the presentation engine.
// They only grow, so an item of any length is cut whole; entries past the
// current counts hold leftovers of earlier items and are never read.
extern std::vector<Text> letterPieces;    // one character per entry
extern int lastLetterIndex;               // item length - 1; -1 for an empty item
extern int graphemeCursor;                // index in letterPieces of the character being added
extern std::vector<Text> graphemePieces;  // the units, in reading order
extern int graphemeCount;                 // during the cut: index of the current unit; after it: the count

// Fills letterPieces and lastLetterIndex with the item's characters.
void cutLetters(const Text& item);

// Adds letterPieces[graphemeCursor] to the units: appends it as a unit, then
// may join it to the unit before or rearrange the last two or three units.
// The caller adds 1 to graphemeCount after each step.
void graphemeStep(RuleSet rules);

// Cuts the item whole: letters, then one graphemeStep per character. The units
// are graphemePieces[0 .. graphemeCount - 1].
void cutGraphemes(const Text& item, RuleSet rules);
