// The loading screen shown while the pictures are made.
#pragma once

// Five progress steps; between them the static parts of the screen are drawn
// once and grabbed into the off-screen pictures.
void showLoadingScreen();
// How long the loading screen stays with its bar full before the home screen.
constexpr int LOADING_PAUSE_MS = 250;
void loadingStep(int barWidth);
// The same pictures drawn again at once, for a new window size or view.
void renderStaticPictures();
