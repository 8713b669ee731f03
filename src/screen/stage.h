// The exercise screen's fixed layers, the item's place on it, and the central button.
#pragma once
#include "analysis/text.h"

// The nine layers every exercise frame starts with; `typingFrame` is the typing
// figure's picture (0 or 1). With `previousNumberShown` the corner box shows
// itemNumber - 1 (during a lead-in the new number comes with the item).
void drawStage(int typingFrame, bool previousNumberShown = false);
// The item as it is shown (letter case applied), at its centred place; the ghost
// is the same at alpha 0.011.
void drawWholeItem();
void drawItemGhost();
// The central button of "défilé de mots": play (with its plate) while paused, else pause.
void drawPlayPauseButton();
// The plate of the central button with the replay picture on it.
void drawCentralPlate();
