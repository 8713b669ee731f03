// Syllable grouper: gathers the units of the syllable rule set into syllables.
#pragma once
#include <vector>

#include "analysis/graphemes.h"
#include "analysis/text.h"

// Groups `units`, cut with the syllable rule set, into syllables, in reading
// order. With fewer than two units the whole input is one syllable (the empty
// text when there is no unit): there is always at least one.
std::vector<Text> syllableStep(const std::vector<Text>& units);

// Cuts the item whole: units with the syllable rule set, then syllables.
std::vector<Text> cutSyllables(const Text& item);
// The same cut into `buffers.syllables`, which it returns.
const std::vector<Text>& cutSyllables(const Text& item, CutBuffers& buffers);
