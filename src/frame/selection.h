// The grid selection as text: consonant labels, "|", vowel labels ("b,d|a,i").
#pragma once
#include <string>

// The selected grid labels, consonants then vowels.
std::string selectionText();
// Exactly these grid cells selected, the grid redrawn; false when a label names
// no cell, so that a mistyped label does not go unseen.
bool applySelectionText(const std::string& labels);
