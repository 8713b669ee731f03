// Storage of the panel state.
#include "frame/panels.h"

int modePanelOpen = 0;
int sourcePanelOpen = 0;
int fontPanelOpen = 0;
int fontPanelHover = 0;
int fontPanelPressed = 0;
int clickX = 0;
int clickY = 0;
