// How many different pseudo-words the grapheme selection and the syllable shapes allow.
#pragma once
#include <array>
#include "analysis/graphemetables.h"

// The estimate for one selection: (consonants × vowels) to the power `syllables`, times
// 2 per complex shape, less the pairs that an inverted first syllable writes alike.
// At most 500; 0 or less when the inverted shape's assimilations leave nothing new.
int countPossibleItems(const std::array<int, consonantLabelCount>& consonantFlags,
                       const std::array<int, vowelLabelCount>& vowelFlags, int syllables,
                       bool complexR, bool complexL, bool inverted);
