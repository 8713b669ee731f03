// A headless window for tests that draw, and reading back its pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/internal.h"
#include "platform/platform.h"

// An opaque ARGB8888 value, as pixelAt returns it; rgb(0, 254, 0) is 0xFF00FE00.
inline Uint32 rgb(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

inline Uint32 pixelAt(int x, int y) {
  Uint32 pixel = 0;
  SDL_Rect r = {x, y, 1, 1};
  // Reads one pixel from the renderer's current target.
  SDL_RenderReadPixels(platform.renderer, &r, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  // Alpha is forced to 255, so comparisons with rgb ignore the back buffer's alpha.
  return pixel | 0xFF000000u;
}

inline void fillScreen(int r, int g, int b) {
  // Clip and alpha are reset first, so the fill covers the whole screen. Drawing colour is left
  // white afterwards.
  resetClip();
  setColor(r, g, b);
  setAlpha(1);
  fillRect(0, 0, screenWidth(), screenHeight());
  setColor(255, 255, 255);
}

class HeadlessWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The static flag keeps platformInit and openWindow to one call per process, whatever suites
    // derive from this fixture.
    static bool open = false;
    if (!open) {
      platformInit();
      open = openWindow(960, 680);
    }
  }
  void SetUp() override {
    char pattern[] = "/tmp/pimaflo-test-XXXXXX";
    // Each test gets a fresh folder under /tmp; TearDown deletes it with rm -rf.
    folder = mkdtemp(pattern);
  }
  void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }
  std::string folder;
};
