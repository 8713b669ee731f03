// The learner's name plate, its progress control, and the windows they open.
#pragma once
#include <string>

// The plate and the progress control, in their layout rectangles.
void drawLearnerPlate();
// "élève : Léa": the plate's text, also in the report window's title.
std::string learnerPlateText();
// The learners window; the learner chosen there becomes current.
void openLearnersWindow();
// "Suivi de lecture" on the current learner.
void openProgressWindow();
