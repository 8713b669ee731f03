// The results screen that closes a series in the decorated look.
#pragma once
#include "exercise/series_state.h"
#include <string>


// The share of items read correctly, in whole percent: rounded to the nearest,
// exactly one half going down; 100 when the score is above the count.
int successPercentOf(int score, int itemCount);
// A series' duration as the results show it: "59 s", "1 min 1 s".
std::string readingTimeText(int elapsedMs);
// Shows the figures of the series with the walk, the broom, the cloth and the
// lights going out. One click in the right area ends the whole sequence.
void showResults();
