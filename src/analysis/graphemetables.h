// The grid's graphemes, in grid order (temporary until the generator lands).
#pragma once
#include "analysis/text.h"

extern const Text consonantLabels[29];
extern const Text vowelLabels[30];
extern int consonantSelected[29];
extern int vowelSelected[30];
