// The home screen: the title, the options column, and the start of a series.
#pragma once

// Direction of the decorated background's scroll, 0..7; kept between visits.
extern int backgroundDirection;
// Scroll offset (0..538) and the pass counter that moves it every third pass.
extern int backgroundScroll;
extern int backgroundPassCount;
// Passes run and frames drawn since the home screen was last entered.
extern int homePassCount;
extern int homeFramesDrawn;
// Series started since the program started.
extern int seriesStartCount;

// Runs the home loop until a start is requested, prepares the series and runs it;
// returns when the series returns, or at once on a home request (Escape).
void runHomeScreen();
