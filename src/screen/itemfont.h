// Drawing conventions of the item: the fitted font, the letter case, the font panel.
#pragma once
#include "analysis/text.h"
#include "platform/platform.h"

extern FontHandle currentItemFont;
// Its size in points (an em of currentItemPoints pixels).
extern int currentItemPoints;

// `text` converted by letterCase (1 capitals, 2 small letters, else as written).
Text textInCase(const Text& text);
// Chooses the largest item font, from wordFontSize down to 12, at which the item
// fits; an item too wide even at 12 points is cut to its first 9 characters.
void fitItemFont();
// Chooses the item font and gives the top-left corner of `shown` centred in the
// item's frame of the layout.
void itemPosition(const Text& shown, int& x, int& y);
// No window is wide enough to show this many characters even at 12 points, so a
// longer item would only be cut by fitItemFont, after every pass had copied it whole.
constexpr size_t longestShowableItem = 10000;
// Cuts an item longer than that to its first 9 characters at once, as fitItemFont would.
void cutOverlongItem();
// Draws `text` in the letter case; draws nothing for an unknown case.
void drawTextInCase(const Text& text, int x, int y);
// The font-size and letter-case panel, and the idle item when nothing is presented.
void drawFontPanel();
// The projection button under the unfolded panel; drawn again with the aids block,
// over the pictures of the scene that reach up to it (the antenna).
void drawProjectionButton();
// The reading aids block of the unfolded panel (aidspanel.cpp), nothing while it
// is folded. It reaches over the antenna and the typist, so it comes last.
void drawAidsPanel();
