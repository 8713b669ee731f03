// The native windows and dialogs of the word lists, the report and the pseudo-word export.
#pragma once
#include <string>

// The open dialog, then the load of the chosen list (sets `wordListLoaded`).
void loadWordList();
// The list editor window: `create` false edits the loaded list, true starts a new one.
void editWordList(bool create);
// The results report window on the result lines recorded so far.
void showReport();
// Writes a batch of pseudo-words to a file and opens it in the user's editor.
void exportLogatomes();
// The save dialog of the editor and the export: the path chosen, its final
// ".0" turned into ".txt"; when that makes it name another file that exists,
// the user is asked again before it is replaced ("" when cancelled or declined).
std::string askSavePath(const char* title, const std::string& folder, const std::string& fileName);
