// Shared set-up of the frame tests: default geometry, default settings, no pending input.
#pragma once
#include <gtest/gtest.h>

#include "analysis/graphemetables.h"
#include "analysis/pseudoword.h"
#include "exercise/series.h"
#include "exercise/series_state.h"
#include "frame/input.h"
#include "frame/layout.h"
#include "frame/panels.h"
#include "frame/preferences.h"
#include "frame/settings.h"
#include "platform/internal.h"
#include "platform/platform.h"

// Geometry of a window and a column count, as start-up derives it.
inline void useGeometry(int width, int height, int columns) {
  preferences.windowWidth = width;
  preferences.windowHeight = height;
  preferences.gridColumns = columns;
  normalisePreferences();
  computeLayout();
  computeButtonLayout();
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useGeometry(960, 680, 4);
    preferences.decoratedMode = true;
    resetSettings();
    rebuildSelection(settings.pseudoWords);
    series = {};
    onScreen = {};
    seriesLines = {};
    animationFigures = {};
    clearStartRequest();
    clearSkipRequest();
    takeItemChange();
    panels = Panels{};
    homeRequested = false;
    for (int key : {KEY_LCTRL, KEY_RCTRL}) inputKeyReleased(key);
    inputMouseReleased(MOUSE_LEFT);
    flushKeys();
    flushMouse();
  }

 public:
  // One key hit before the next pass.
  static void hit(int key) {
    inputKeyPressed(key);
    inputKeyReleased(key);
  }
  static void click(int x, int y, int button = MOUSE_LEFT) {
    inputMouseMoved(x, y);
    inputMousePressed(button);
    inputMouseReleased(button);
  }
  // A left click handled by one pass of the input handler.
  static void clickPass(int x, int y) {
    click(x, y);
    handleFrameInput();
  }
  static void keyPass(int key) {
    hit(key);
    handleFrameInput();
  }
};
