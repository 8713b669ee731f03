// The options column's clicks: step buttons, grid cells, toggles and panels.
#pragma once

// A left click at (clickX, clickY) in the left column below gridTopY.
void handleGridClick();
// A left click in the left column above gridTopY.
void handleUpperPanelClick();
// The grid cell (0..58: consonants, then vowels) whose click area holds the
// point, or -1 (between rows and columns there is none; cells past the 59th do not exist).
int gridCellAt(int x, int y);
