// What a therapist adds in "Suivi de lecture": error types and the session's note, reference bands, the bilan.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "record/record.h"

// The series' items, each misread one with its error type (keys 1 to 7 set it
// on the selected item, 0 clears it; "autre" asks for its note) and the
// session's note under them. Read only when `editable` is false (the
// school-wide view: a series is annotated on the machine that holds it).
void runItemsDialog(GtkWidget* parent, Record& record, long long seriesId, bool editable);
// The learner's reference bands as one line, "40-60 CE1, fin d'année ; 70-90 CE2", edited and kept.
void editBands(GtkWidget* parent, Record& record, long long learnerId);
// Asks where to write the learner's bilan (the filter's period) and writes it.
void saveBilan(GtkWidget* parent, Record& record, long long learnerId, const std::string& learnerName,
               const SeriesFilter& period);
