// Pop-up panel and font-panel state, and the last click, kept by the input handler.
#pragma once

extern int modePanelOpen;
extern int sourcePanelOpen;
extern int fontPanelOpen;
extern int fontPanelHover;
extern int fontPanelPressed;  // 1 smaller, 2 larger, 3 upper, 4 as written, 5 lower, 7 unfold, 8 after 7
extern int clickX;
extern int clickY;
