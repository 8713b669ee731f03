// The layers of the exercise screen that the animations put together in their own orders.
#pragma once

#include "screen/palette.h"

// The right area's picture, the board, the switch and the font panel, in `tint`
// (the results screen dims them); the colour is `tint` afterwards.
void drawRightAreaLayers(Colour tint);
// The same in white at full opacity.
void drawBackdrop();
void drawAntenna(Colour tint = PICTURE_TINT);
// The corner box, then the score or chrono box.
void drawCounters();
// Cell `cell` (0 or 1) of the typing figure at its desk.
void drawTypist(int cell);
// The options column, in white.
void drawOptionsLayer();
// The x of the typing figure: the walks end beside it.
int typistX();
