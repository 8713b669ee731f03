// The decorated introduction that opens every series.
#pragma once
#include "platform/platform.h"

extern ImageHandle errorPicture;  // the error card of the current intro, or 0
// Which error card an intro shows with `count` cards and the random integer `r`
// (1..count) added to `entropy`: one of the first count - 1, the only one when
// there is one, and -1 when there is none.
int errorPictureChoice(int count, int entropy, int r);
// The decorated introduction that opens every series.
void introAnimation();
// One typing gesture of the figure: half a second with the hands up, then on the keys.
void typingFigureTap();
