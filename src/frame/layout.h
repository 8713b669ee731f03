// Screen geometry derived once from the preferences; read-only afterwards.
#pragma once

extern int gridHeight;
extern int leftColumnWidth;
extern int leftColumnCenter;
extern int rowGap;
extern int timeRowY;
extern int itemsRowY;
extern int syllablesRowY;
extern int exportRowY;
extern int gridTopY;
extern int togglesRowY;
extern int bottomRowY;
extern int fontPanelX;
extern int fontPanelY;
extern int playButtonX;
extern int playButtonRight;
extern int nextArrowRight;
extern int prevArrowLeft;

// Rows of 26 px that the 59 grid cells need at 4 to 8 columns.
int gridHeightFor(int columns);
// The left column and its rows (before the loading screen).
void computeLayout();
// The font panel and the buttons of the right area (after the loading screen).
void computeButtonLayout();
