// The native windows and dialogs of the word lists, the report and the pseudo-word export.
#pragma once

// The open dialog, then the load of the chosen list (sets `wordListLoaded`).
void loadWordList();
// The list editor window: `create` false edits the loaded list, true starts a new one.
void editWordList(bool create);
// The results report window on the result lines recorded so far.
void showReport();
// Writes a batch of pseudo-words to a file and opens it in the user's editor.
void exportLogatomes();
