// Switching between the window and full screen, and in and out of the projection
// view, without a restart: the start-up geometry rules run again for the new size.
#include "frame/screenmode.h"

#include "frame/loading.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/startup.h"
#include "platform/platform.h"
#include "screen/assets.h"
#include "screen/confetti.h"

ScreenMode screenMode;

constexpr int KEY_F10 = 121, KEY_F11 = 122;

void rememberPreferredScreen(int preferredColumns) {
  screenMode.preferredColumns = preferredColumns;
  screenMode.windowedWidth = preferences.windowWidth;
  screenMode.windowedHeight = preferences.windowHeight;
}

void applyScreenSize(int width, int height) {
  preferences.windowWidth = width;
  preferences.windowHeight = height;
  preferences.gridColumns = screenMode.preferredColumns;
  normalisePreferences();
  computeLayout();
  computeButtonLayout();
  loadScaledFonts();
  loadScaledPictures();
  createOffscreenImages();
  renderStaticPictures();
  // The falling confetti cover the new width and land on the new floor.
  initConfetti();
  resetClip();
}

void enterFullScreen() {
  if (!setFullScreen(true)) return;
  screenMode.fullScreen = true;
  applyScreenSize(screenWidth(), screenHeight());
}

void leaveFullScreen() {
  setFullScreen(false);
  screenMode.fullScreen = false;
  applyScreenSize(screenMode.windowedWidth, screenMode.windowedHeight);
}

void setProjectionView(bool on) {
  screenMode.projection = on;
  // Their controls are hidden with the column.
  panels.modePanelOpen = 0;
  panels.sourcePanelOpen = 0;
  applyScreenSize(preferences.windowWidth, preferences.windowHeight);
}

bool screenModeKeys() {
  bool maximise = maximiseRequested();
  if (keyHit(KEY_F11) || maximise) {
    if (screenMode.fullScreen && !maximise) leaveFullScreen();
    else enterFullScreen();
  }
  if (keyHit(KEY_F10)) setProjectionView(!screenMode.projection);
  if (screenMode.fullScreen && keyHit(KEY_ESCAPE)) {
    leaveFullScreen();
    return true;
  }
  return false;
}

bool screenModeSetValue(const std::string& name, const std::string& value) {
  if (name != "projection" || (value != "0" && value != "1")) return false;
  setProjectionView(value == "1");
  return true;
}
