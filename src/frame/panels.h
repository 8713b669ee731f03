// Pop-up panel and font-panel state, and the last click, kept by the input handler.
#pragma once

// The font panel's button shown pressed for one frame: one of its five buttons,
// or the folded panel's button, which unfolds it one frame later.
enum FontPanelButton {
  FONT_NONE = 0,
  FONT_SMALLER = 1,
  FONT_LARGER = 2,
  FONT_UPPER = 3,
  FONT_AS_WRITTEN = 4,
  FONT_LOWER = 5,
  FONT_UNFOLD = 7,       // the folded panel's button, pressed
  FONT_UNFOLDING = 8,    // the frame after FONT_UNFOLD: the panel opens
  FONT_PROJECTION = 9,   // the projection view's button under the unfolded panel
};

struct Panels {
  int modePanelOpen = 0;        // 0/1: the display mode panel is open
  int sourcePanelOpen = 0;      // 0/1: the item source panel is open
  int fontPanelOpen = 0;        // 0/1: the font panel is unfolded
  int fontPanelHover = 0;       // 0/1: the pointer is over the folded font panel
  int fontPanelPressed = FONT_NONE;  // a FontPanelButton
  int clickX = 0;               // the last left click, as the click tests read it
  int clickY = 0;
};
extern Panels panels;
