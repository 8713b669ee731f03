// The options column drawn: value boxes, grapheme grid, toggles, pop-up panels.
#pragma once

// The label of a display mode, as the mode panel shows it.
const char* modeLabel(int mode);
// The whole left column; called once per frame by every screen.
void drawOptionsPanel();
// The grid, the four shape toggles and the two bottom buttons.
void drawGraphemeGrid();
void drawTimeValue();
// The caption of step button `which` (StepButton order: "<<", "<", ">", ">>") on
// its picture at (x, y); a pressed button's caption sits a pixel lower.
void drawStepCaption(int which, int x, int y, bool pressed);
void drawItemCountValue();
void drawSyllableCountValue();
// The loaded list's name and item count, under the bottom buttons; nothing without a list.
void drawListName();
void drawModePanel();
void drawSourcePanel();
