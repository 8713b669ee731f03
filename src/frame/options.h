// The options column: value boxes, grapheme grid, toggles, pop-up panels, and its clicks.
#pragma once

// The label of a display mode, as the mode panel shows it.
const char* modeLabel(int mode);
// The whole left column; called once per frame by every screen.
void drawOptionsPanel();
// The grid, the four shape toggles and the two bottom buttons.
void drawGraphemeGrid();
void drawTimeValue();
void drawItemCountValue();
void drawSyllableCountValue();
// The loaded list's name and item count, under the bottom buttons; nothing without a list.
void drawListName();
void drawModePanel();
void drawSourcePanel();

// A left click at (clickX, clickY) in the left column below gridTopY.
void handleGridClick();
// A left click in the left column above gridTopY.
void handleUpperPanelClick();
// The grid cell (0..58: consonants, then vowels) whose click area holds the
// point, or -1 (between rows and columns there is none; cells past the 59th do not exist).
int gridCellAt(int x, int y);
