// The presentation of one item in the current display mode, and the wait for the reader.
#pragma once
#include <vector>

#include "analysis/text.h"
#include "exercise/series_state.h"
#include "modes/modes.h"
#include "screen/itemtext.h"

// Shows `currentItemText` once in `displayMode`, drawing the stage on every pass.
// Returns after the last period, or at once when a command moves the series on.
void presentItem();
// The stage with the replay caption until a command of the reader ends the wait
// (at once in "défilé de mots").
void waitForReader();
// The stage as the wait for the reader shows it, with the item off the screen.
void drawReaderWaitFrame();
// The item's time on screen in its reading until `now` (ms), read from the
// presents that showed and removed it; -1 when its exposure was unlimited.
int itemShownMs(int now);
// A new reading of the item starts: its time on screen counts from zero.
void resetItemShownTime();
// The hourly cuckoo of the decorated look.
void playCuckoo();
// The pieces a display mode (2 to 7) shows of `item`, one per period: syllables,
// graphemes or letters.
std::vector<Text> piecesForMode(const Text& item, DisplayMode mode);
// Cuts the current item into `onScreen.itemPieces` for its mode (2 to 7; other modes
// keep the last cut); with `mirrored` the pieces are reversed.
void cutItemForMode(DisplayMode mode, bool mirrored);
// The number of periods (exposures) of the current item in `mode`, once cut.
int periodCount(DisplayMode mode);
// Piece `i` of the current cut; the empty text past its end.
const Text& pieceOf(int i);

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
PieceRow layPieceRow(DisplayMode mode, int periods);
