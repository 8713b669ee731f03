// Commands whose screens and windows arrive with later work: each does nothing yet,
// and each entry goes when its real body lands.
#include "exercise/presentation.h"
#include "exercise/series.h"
#include "lists/windows.h"

void loadWordList() {}        // the word-list windows: open dialog and load
void editWordList(bool) {}    // the word-list windows: list editor
void showReport() {}          // the word-list windows: results report
void exportLogatomes() {}     // the word-list windows: pseudo-word export
