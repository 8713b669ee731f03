// The counters of the top-right corner: item number, score or chrono.
#pragma once
#include <string>

void drawHeader();
// The item number's label: a picture, or "mot n° :" in the plain look; none in the projection view.
void drawItemNumberLabel();
void drawCornerBox();
void drawItemNumberBox();
void drawScoreOrChrono();
// What the chrono box shows: "-" during an animation, whole seconds of the
// running series, else "0".
std::string chronoText();
