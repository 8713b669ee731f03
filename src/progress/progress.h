// The learner record's GTK windows: "Suivi de lecture" (progress) and the learners window.
#pragma once
#include <string>

#include "record/record.h"
#include "server/server.h"

// Opens "Suivi de lecture" on the learner (0: the first one) and returns when
// it is closed. Needs GTK initialised; runs its own event loop. A `sourceLine`
// ("serveur de l'école, 3 séries locales en attente") is shown above the charts.
void runProgressWindow(Record& record, long long learnerId, const std::string& sourceLine = "");
// Opens the learners window (list, "nouvel élève", rename, delete) with the
// current learner selected. Returns the learner chosen with "Choisir", or
// `currentLearnerId` when the window is closed otherwise (0 if it was deleted).
// With a school server (`server.uri` set), delete removes the learner there first,
// and nothing here when the server cannot.
long long runLearnersWindow(Record& record, long long currentLearnerId, const ServerConfig& server);
