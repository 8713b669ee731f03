// The learner record's GTK windows: "Suivi de lecture" (progress) and the learners window.
#pragma once
#include "record/record.h"

// Opens "Suivi de lecture" on the learner (0: the first one) and returns when
// it is closed. Needs GTK initialised; runs its own event loop.
void runProgressWindow(Record& record, long long learnerId);
// Opens the learners window (list, "nouvel élève", rename, delete) with the
// current learner selected. Returns the learner chosen with "Choisir", or
// `currentLearnerId` when the window is closed otherwise (0 if it was deleted).
long long runLearnersWindow(Record& record, long long currentLearnerId);
