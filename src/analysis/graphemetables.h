// The grapheme grid's labels, its selection flags and the selection lists derived from them.
#pragma once
#include <array>
#include "analysis/text.h"

constexpr int consonantLabelCount = 29;
constexpr int vowelLabelCount = 30;

// Grid order: the grid and the generator index these alike.
extern const std::array<Text, consonantLabelCount> consonantLabels;
extern const std::array<Text, vowelLabelCount> vowelLabels;

// One flag (0 or 1) per grid cell.
extern std::array<int, consonantLabelCount> consonantSelected;
extern std::array<int, vowelLabelCount> vowelSelected;

// Labels of the selected cells in grid order; entries past the count are stale.
extern std::array<Text, consonantLabelCount> selectedConsonants;
extern int selectedConsonantCount;
extern std::array<Text, vowelLabelCount> selectedVowels;
extern int selectedVowelCount;

// Index of a label in its table, or -1 when the grid has no such cell.
int consonantIndex(const Text& label);
int vowelIndex(const Text& label);

// Rebuilds both selection lists from the flags, then `possibleItemCount`.
void rebuildSelection();
