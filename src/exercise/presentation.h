// The presentation of one item in the current display mode, and the wait for the reader.
#pragma once
#include "exercise/series_state.h"
#include "analysis/text.h"
#include "screen/itemtext.h"


// Shows `currentItemText` once in `displayMode`, drawing the stage on every pass.
// Returns after the last period, or at once when a command moves the series on.
void presentItem();
// The stage with the replay caption until a command of the reader ends the wait
// (at once in "défilé de mots").
void waitForReader();
// The hourly cuckoo of the decorated look.
void playCuckoo();
// Cuts the current item into the pieces its mode shows: letters, then graphemes
// or syllable units, then syllables; with `mirrored` the used pieces are reversed.
void cutItemForMode(int mode, bool mirrored);
// The number of periods (exposures) of the current item in `mode`, once cut.
int periodCount(int mode);
// Piece `i` of the current cut in `mode` (2 to 7).
const Text& pieceOf(int mode, int i);

// The pieces of the presentation in the order they are shown, laid end to end (the
// item itself, or its pieces last first when mirrored), so that each piece sits
// where it sits in that whole spaced text and keeps its syllable's colour.
struct PieceRow {
  Text joined;                 // the pieces joined, as stored
  Text shown;                  // the same in the letter case
  SyllableShades shades;       // the syllable colour of each of its characters
  std::vector<size_t> starts;  // where each piece starts in it; one more entry: the end
};
// The row of the current cut in `mode`, over its first `periods` pieces.
PieceRow layPieceRow(int mode, int periods);
