// The counters of the top-right corner: item number, score or chrono.
#pragma once
#include <string>

void drawHeader();
void drawCornerBox();
void drawItemNumberBox();
void drawScoreOrChrono();
// What the chrono box shows: "-" during an animation, whole seconds of the
// running series, else "0".
std::string chronoText();
