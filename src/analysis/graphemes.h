// Grapheme cutter: the item's letters and its units, cut one character at a time.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/text.h"

// The two rule sets of the cutter: graphemes for display, larger units for
// the syllable grouper.
enum RuleSet { graphemeRules = 0, syllableRules = 1 };

// The item's characters, one piece each.
std::vector<Text> cutLetters(const Text& item);

// Adds letters[cursor] to `units`, the units of letters[0 .. cursor - 1]: appends
// it as a unit, then may join it to the unit before or rearrange the last two or
// three units. The added letter is normalised in place (œ read one byte per
// character, a tab), as the later steps look back at it.
void graphemeStep(std::vector<Text>& letters, int cursor, std::vector<Text>& units, RuleSet rules);

// The item's units, in reading order: one graphemeStep per character.
std::vector<Text> cutGraphemes(const Text& item, RuleSet rules);

// Storage a caller keeps from one cut to the next, so that a long run of items
// (the text tool cuts whole dictionaries) allocates nothing once it has grown.
struct CutBuffers {
  std::vector<Text> letters;    // the item's characters, as the last grapheme cut normalised them
  std::vector<Text> units;      // the last cut's units
  std::vector<Text> syllables;  // the last syllable cut's syllables
  std::vector<unsigned char> unitClasses;  // the grouper's view of the units
  std::vector<std::uint64_t> unitKeys;
};

// cutGraphemes into `buffers.units`, which it returns.
const std::vector<Text>& cutGraphemes(const Text& item, RuleSet rules, CutBuffers& buffers);
