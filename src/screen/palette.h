// Every colour the program draws with, named for what it colours.
#pragma once
#include "platform/platform.h"

struct Colour {
  int r;
  int g;
  int b;
};

// The neutral tint: pictures drawn as they are, and the item's white text.
constexpr Colour PICTURE_TINT = {255, 255, 255};
// Captions, counters, labels and the selected grid cells' letters.
constexpr Colour LIGHT_TEXT = {240, 240, 240};
// The captions of the light long buttons: a light caption there would be hard to read.
constexpr Colour DARK_TEXT = {40, 20, 40};
// The letters of the unselected grid cells.
constexpr Colour CELL_TEXT = {50, 20, 50};
// The dark violet behind the right area, the loading screen and the hidden counters,
// and the pressed previous arrow's plate in the plain look.
constexpr Colour DARK_BACKGROUND = {30, 20, 50};
// The options column's background, also under a released "<<" or "<" step button.
constexpr Colour COLUMN_BACKGROUND = {80, 60, 80};
// The dark boxes under the option values and the plain counters, and the plain board.
constexpr Colour VALUE_BOX = {10, 30, 25};
// The pressed plate of the central button and the arrows, illustrated look.
constexpr Colour PRESSED_PLATE_DECORATED = {53, 35, 88};
// The pressed plate of the central button and the next arrow, plain look.
constexpr Colour PRESSED_PLATE_PLAIN = {30, 20, 59};
// The loading screen's texts: a light violet, readable on the dark background (6:1).
constexpr Colour LOADING_TEXT_COLOUR = {170, 140, 235};
// The loading bar's groove and its filling.
constexpr Colour LOADING_GROOVE = {20, 10, 20};
constexpr Colour LOADING_BAR = {255, 250, 166};
// The band behind the plain home screen's title (drawn faded).
constexpr Colour TITLE_BAND = {100, 30, 250};
// The dimmed tint of the exercise screen behind the results.
constexpr Colour LIGHTS_OUT_TINT = {40, 20, 60};
// A highlight drag: the dark veil over the strip, and the pink of the chosen part.
constexpr Colour HIGHLIGHT_VEIL = {0, 0, 0};
constexpr Colour HIGHLIGHT_PINK = {250, 0, 50};

inline void setColor(const Colour& c) { setColor(c.r, c.g, c.b); }
// The learner plate and the progress control beside it, and the control's bars.
constexpr Colour LEARNER_PLATE = {30, 20, 50};
constexpr Colour PROGRESS_BARS = {120, 200, 140};
// The two colours that alternate along an item's syllables: a coral red and a sky
// blue, as French classrooms print syllables, light enough for 4.5:1 on the board
// in both looks.
constexpr Colour SYLLABLE_FIRST = {255, 150, 120};
constexpr Colour SYLLABLE_SECOND = {120, 190, 255};
// The reading aids block under the font panel: its plate, a choice, the chosen one.
constexpr Colour AIDS_PLATE = {54, 40, 81};
constexpr Colour AIDS_CHOICE = {30, 20, 50};
constexpr Colour AIDS_CHOSEN = {100, 60, 200};
// The projection view's counter strip: muted, so the class reads the board, yet
// readable on the dark background for the teacher (5:1).
constexpr Colour STRIP_TEXT = {170, 160, 190};
// The projection view's button under the font panel, and its caption.
constexpr Colour PROJECTION_BUTTON = {60, 45, 95};
