// Commands whose screens and windows arrive with later work: each does nothing yet,
// and each entry goes when its real body lands.
#include "exercise/milestone.h"
#include "exercise/results.h"
#include "exercise/presentation.h"
#include "exercise/series.h"
#include "screen/animations.h"

void showResults() {}         // the results screen
void scoreMilestone() {}      // the score celebration
void highlightDrag() {}       // the feedback animations: highlight drag
void introAnimation() {}      // the feedback animations: series intro
