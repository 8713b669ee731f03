// Full screen and the classroom projection view: the window's size and view can
// change while the program runs, and everything sized from them follows.
#pragma once
#include <string>

struct ScreenMode {
  bool fullScreen = false;   // F11 or the window manager's maximise; F11 or Escape leave it
  bool projection = false;   // F10 or the font panel's button: no options column, a board for the class
  int windowedWidth = 0;     // the window's size before full screen, to go back to
  int windowedHeight = 0;
  int preferredColumns = 0;  // the grid columns as the preferences file asked (below 4: from the height)
};
extern ScreenMode screenMode;

// Remembers the size and columns the preferences asked for, once they are read.
void rememberPreferredScreen(int preferredColumns);
// Recomputes the geometry, the scaled fonts and pictures and every pre-rendered
// picture for the window's present size and view.
void applyScreenSize(int width, int height);
void enterFullScreen();
void leaveFullScreen();
void setProjectionView(bool on);
// F11, F10 and the window manager's maximise, read once per pass. Escape in full
// screen only leaves it: true when this pass's Escape was used so.
bool screenModeKeys();
// The driver's `set projection 0|1`; false for another name or value.
bool screenModeSetValue(const std::string& name, const std::string& value);
