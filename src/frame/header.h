// The loading screen and the counters of the top-right corner.
#pragma once
#include <string>

// Five progress steps; between them the static parts of the screen are drawn
// once and grabbed into the off-screen pictures.
void showLoadingScreen();
void loadingStep(int barWidth);
// The same pictures drawn again at once, for a new window size or view.
void renderStaticPictures();
void drawHeader();
void drawCornerBox();
void drawItemNumberBox();
void drawScoreOrChrono();
// What the chrono box shows: "-" during an animation, whole seconds of the
// running series, else "0".
std::string chronoText();
