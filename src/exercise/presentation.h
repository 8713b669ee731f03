// The presentation of one item in the current display mode, and the wait for the reader.
#pragma once
#include "exercise/series_state.h"
#include "analysis/text.h"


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
