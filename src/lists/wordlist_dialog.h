// The open dialog of the word lists.
#pragma once

// The open dialog, then the load of the chosen list (sets `wordListLoaded`).
void loadWordList();
