// The layers of the exercise screen that the animations put together in their own orders.
#pragma once

#include "frame/layout.h"
#include "platform/platform.h"
#include "screen/palette.h"

// Cell `cell` of `image` at the top left of the rectangle named `look`.
void drawLook(ImageHandle image, Area look, int cell = 0);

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
// The row of lamps high on the wall as it lights up over a countdown from 200 to 4:
// one lamp, two, one, then none.
void drawButtonRowLit(int countdown);
// The cloth's picture at x is over the glass: there it rubs.
bool clothOverGlass(int x);
// The options column, in white.
void drawOptionsLayer();
