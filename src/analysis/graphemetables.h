// The grapheme grid's labels, and a selection of them: the ticks and the lists drawn from.
#pragma once
#include <array>
#include <string>
#include "analysis/text.h"

constexpr int consonantLabelCount = 29;
constexpr int vowelLabelCount = 30;
// The grid's cells: consonants first, then vowels (cell consonantLabelCount + vowel index).
constexpr int gridCellCount = consonantLabelCount + vowelLabelCount;

// Grid order: the grid and the generator index these alike.
extern const std::array<Text, consonantLabelCount> consonantLabels;
extern const std::array<Text, vowelLabelCount> vowelLabels;

// The ticked graphemes. The lists follow the flags after `rebuildSelectionLists`.
struct GraphemeSelection {
  std::array<int, consonantLabelCount> consonantSelected{};  // one flag (0 or 1) per grid cell
  std::array<int, vowelLabelCount> vowelSelected{};
  // Labels of the ticked cells in grid order; entries past the count are stale.
  std::array<Text, consonantLabelCount> selectedConsonants;
  int selectedConsonantCount = 0;
  std::array<Text, vowelLabelCount> selectedVowels;
  int selectedVowelCount = 0;
};

// Index of a label in its table, or -1 when the grid has no such cell.
int consonantIndex(const Text& label);
int vowelIndex(const Text& label);

// Rebuilds both selection lists from the flags.
void rebuildSelectionLists(GraphemeSelection& selection);

// The ticked labels as text, consonants then vowels: "b,d|a,i".
std::string selectionToText(const GraphemeSelection& selection);
// Ticks exactly the labels of such a text (the lists are rebuilt too); false when
// a label names no cell, the others ticked all the same.
bool selectionFromText(GraphemeSelection& selection, const std::string& text);
// With no consonant (or no vowel) ticked, pseudo-words are made of b d f p t v
// (and a e i o u): ticks those and rebuilds the lists. True when it ticked any.
bool tickDefaultGraphemes(GraphemeSelection& selection);
