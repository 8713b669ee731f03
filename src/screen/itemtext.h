// The item as the reading aids draw it: letters and words spaced apart, syllables
// in two alternating colours.
#pragma once
#include <cstddef>
#include <vector>

#include "analysis/text.h"

// Which of the two syllable colours each character takes (0 or 1).
using SyllableShades = std::vector<unsigned char>;

// The shades of an item as stored: its syllables, as the grouper cuts them,
// alternate, and every word of a sentence starts again with the first colour.
const SyllableShades& syllableShades(const Text& item);
// The pixels added after character i of `shown` in the current item font: +0.1 em a
// spacing step between letters, three times that at each space between words.
int spacingAfter(const Text& shown, size_t i);
// The width of `shown` in the current item font, spaced.
int itemTextWidth(const Text& shown);
// Where character i of `shown` starts, from the left of the whole spaced text.
int itemCharX(const Text& shown, size_t i);
// Draws characters [from, to) of `shown` where they sit in the whole of `shown`
// laid out from x; `shades` (one per character) colour them when that aid is on.
void drawItemSpan(const Text& shown, const SyllableShades& shades, size_t from, size_t to, int x, int y);
// Renders what drawItemSpan will copy, so that a timed frame only copies.
void prepareItemSpan(const Text& shown, const SyllableShades& shades, size_t from, size_t to);
// The current item, in its letter case, spaced and coloured, at (x, y).
void drawShownItem(int x, int y);
// Renders what drawShownItem will copy.
void prepareShownItem();
