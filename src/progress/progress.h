// The learner record's GTK windows: "Suivi de lecture" (progress) and the learners window.
#pragma once
#include <string>

#include "record/record.h"
#include "schoolclient/read.h"

// Opens "Suivi de lecture" on the learner (0: the first one) and returns when
// it is closed. Needs GTK initialised; runs its own event loop. It shows `record`
// at once; with a school server, the school-wide copy `school.read` brings
// replaces it when ready, with a line above the charts saying where the figures
// come from ("serveur de l'école, 3 séries locales en attente"), and "serveur
// lent…" while it is awaited. A series given to a learner in the copy is moved in
// `record`, which sends it again.
void runProgressWindow(Record& record, long long learnerId, SchoolView& school);
// Opens the learners window (list, "nouvel élève", rename, delete) with the
// current learner selected. Returns the learner chosen with "Choisir", or
// `currentLearnerId` when the window is closed otherwise (0 if it was deleted).
// With a school server the school's learners are added when `school.read` brings
// them, and delete removes the learner there first, and nothing here when the
// server cannot.
long long runLearnersWindow(Record& record, long long currentLearnerId, SchoolView& school);
