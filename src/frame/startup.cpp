// Start-up: preferences, assets, window, geometry, tables, loading screen, home.
#include "frame/startup.h"

#include <cstdio>

#include "frame/aids.h"
#include "frame/loading.h"
#include "frame/home.h"
#include "frame/layout.h"
#include "frame/preferences.h"
#include "frame/screenmode.h"
#include "lists/samplelists.h"
#include "screen/assets.h"
#include "screen/confetti.h"
#include "screen/palette.h"
#include "learner/learner.h"

ChannelHandle soundChannel = 0;

// Opens the window at the preferred size, else at the default size.
static void openGraphicsWindow() {
  if (openWindow(preferences.windowWidth, preferences.windowHeight)) return;
  diagnostic("cannot open a " + std::to_string(preferences.windowWidth) + " x " + std::to_string(preferences.windowHeight) +
             " window; opening 960 x 680");
  preferences.windowWidth = 960;
  preferences.windowHeight = 680;
  if (!openWindow(preferences.windowWidth, preferences.windowHeight)) {
    std::fprintf(stderr, "pimaflo: cannot open the graphics window\n");
    platformExit(1);
  }
}

static int noDisplay() {
  std::fprintf(stderr, "pimaflo: no graphical display is available (is DISPLAY set?)\n");
  return 1;
}

int startUp() {
  keepFreedMemoryUntilReleased();
  if (!platformInit()) return noDisplay();
  setAppTitle("Pimaflo");
  diagnostic(documentsFolder());
  seedRandomFromClock();
  loadPreferences();
  int askedColumns = preferences.gridColumns;
  normalisePreferences();
  // Pictures and sounds decode beside the rest of the start-up; the loading
  // screen's pause gives the worker the time to finish the sounds.
  startDecodingAssets();
  learnerStartUp();
  // The first run makes the lists folder with sample lists, so that "charger liste
  // mots" offers something at once; an existing folder is left as it is.
  installSampleLists(documentsFolder() + "/Pimaflo/listes");
  loadFonts();
  loadAidsFromPreferences();
  openGraphicsWindow();
  rememberPreferredScreen(askedColumns);
  setColor(DARK_BACKGROUND);
  fillRect(0, 0, preferences.windowWidth, preferences.windowHeight);
  presentFrame(false);
  clearScreen();
  setBlendAlpha();
  setColor(PICTURE_TINT);
  computeLayout();
  // What needs no picture first, to give the decoding worker a head start.
  createOffscreenImages();
  createCellImages();
  loadScaledFonts();
  loadSharedPictures();
  loadVariantPictures();
  loadLatePictures();
  loadScaledPictures();
  assets.errorImageCount = countErrorImages();
  showLoadingScreen();
  // The full bar stays LOADING_PAUSE_MS; the dialogs' start runs meanwhile.
  int pauseEnd = clockMs() + LOADING_PAUSE_MS;
  if (!platformStartDialogs()) return noDisplay();
  sleepMs(pauseEnd - clockMs());
  // Without sounds every handle stays null, and playing one does nothing.
  if (preferences.soundsOn) loadSounds();
  finishDecoding();
  soundChannel = playSound(assets.introMusicSound);
  computeButtonLayout();
  initConfetti();
  // Escape unwinds every loop back here; the home screen is then entered afresh.
  while (true) runHomeScreen();
  return 0;
}
