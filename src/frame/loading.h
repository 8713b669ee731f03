// The loading screen shown while the pictures are made.
#pragma once

// Five progress steps; between them the static parts of the screen are drawn
// once and grabbed into the off-screen pictures.
void showLoadingScreen();
void loadingStep(int barWidth);
// The same pictures drawn again at once, for a new window size or view.
void renderStaticPictures();
